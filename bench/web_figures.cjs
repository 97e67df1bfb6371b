// The web build's figures in Debian's headless Chromium (bench/web_figures runs it):
//  - the bytes a first visit transfers (every answer of the server, the service worker's
//    included), as served and as gzip -9 would send them;
//  - navigation to the first drawn main-menu frame, against the bare SDL2 page built the
//    same way that clears and presents once (bench/ of out/web), alternating, each visit in a
//    fresh browser context (no service worker, nothing cached);
//  - main-thread CPU per frame while the match's ball moves (Chromium's TaskDuration over
//    the frames the page drew).
// Usage: node web_figures.cjs OUT_WEB [RUNS]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const driver = require("../web/test/page_driver.cjs");

const webFolder = path.resolve(process.argv[2] || "out/web");
const runs = Number(process.argv[3] || 7);
const work = fs.mkdtempSync(path.join(os.tmpdir(), "touchline-web-figures-"));
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const MB = (n) => (n / 1e6).toFixed(2) + " MB";

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: driver.PHONE, userAgent: driver.PHONE_AGENT });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame, { timeout: 60000 });
  const ms = Number(await page.evaluate(() => document.documentElement.dataset.firstFrame));
  await context.close();
  return ms;
}

async function main() {
  const log = path.join(work, "served.log");
  const { child, url } = await driver.startServer(webFolder, 0, { TOUCHLINE_SERVE_LOG: log });
  const browser = await driver.launch(path.join(work, "profile"));
  try {
    // 1. The first visit, until the service worker has kept every file.
    fs.writeFileSync(log, "");
    const page = await browser.newPage();
    await page.emulate({ viewport: driver.PHONE, userAgent: driver.PHONE_AGENT });
    await driver.started(page, url);
    await driver.waitFor("the service worker", () => page.evaluate(() =>
      navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active))), 60);
    await driver.sleep(1500);
    let served = 0, gzipped = 0, fallback = 0;
    const files = new Map();
    for (const line of fs.readFileSync(log, "utf8").split("\n").filter(Boolean)) {
      const [where, status, bytes] = line.split(" ");
      served += Number(bytes);
      if (status !== "200") continue;
      const name = decodeURIComponent(where.split("?")[0]).replace(/^\//, "") || "index.html";
      const file = path.join(webFolder, name);
      if (!fs.existsSync(file) || fs.statSync(file).isDirectory()) continue;
      const size = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
      gzipped += size;
      files.set(name, (files.get(name) || 0) + 1);
      if (/fallback|fonts\//.test(name)) fallback += size;
    }
    console.log(`first visit: ${MB(served)} served (${[...files.keys()].length} files, ` +
                `${[...files.values()].reduce((a, b) => a + b, 0)} answers with a body), ` +
                `${MB(gzipped)} compressed with gzip -9 (target: at most 3 MB without fallback fonts; ` +
                `fallback fonts fetched: ${MB(fallback)})`);

    // 2. Navigation to the first drawn frame, the game against the bare page, alternating.
    const game = [], bare = [];
    await firstFrame(browser, url);  // the browser's own first start is not counted
    for (let i = 0; i < runs; ++i) {
      game.push(await firstFrame(browser, url));
      bare.push(await firstFrame(browser, url + "bench/"));
    }
    console.log(`first drawn frame: game ${median(game).toFixed(0)} ms, bare SDL2 page ` +
                `${median(bare).toFixed(0)} ms (medians of ${runs}), ratio ` +
                `${(median(game) / median(bare)).toFixed(2)} (target: at most 1.5)`);

    // 3. CPU per frame while the match moves.
    await driver.tap(page, "NewGame");
    await driver.waitForScene(page, "NewGameStart");
    await driver.sleep(300);
    await driver.tap(page, "PlayerName");
    await page.keyboard.type("Bench Mark", { delay: 10 });
    await driver.tap(page, "UniformNumber");
    await page.keyboard.type("7", { delay: 10 });
    await driver.tap(page, "NextButton");
    await driver.waitForScene(page, "MatchScene", 60);
    const cdp = await page.createCDPSession();
    await cdp.send("Performance.enable");
    await page.evaluate(() => {
      window.benchFrames = 0;
      const count = () => { window.benchFrames += 1; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    });
    const perFrame = [];
    await driver.playMatch(page, async () => {
      if (perFrame.length >= 5) return;
      const metric = async () => {
        const m = (await cdp.send("Performance.getMetrics")).metrics;
        return m.find((x) => x.name === "TaskDuration").value;
      };
      const t0 = await metric(), f0 = await page.evaluate(() => window.benchFrames);
      await driver.sleep(1000);  // the ball runs
      const t1 = await metric(), f1 = await page.evaluate(() => window.benchFrames);
      if (f1 > f0) perFrame.push(((t1 - t0) * 1000) / (f1 - f0));
    });
    console.log(`match: ${median(perFrame).toFixed(2)} ms of main-thread CPU per frame while the ` +
                `ball moves (median of ${perFrame.length} one-second spans after kicks)`);
  } finally {
    await browser.close().catch(() => {});
    child.kill();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((e) => { console.error("web figures: " + (e && e.stack || e)); process.exitCode = 1; });
