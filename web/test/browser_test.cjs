// The page in Debian's headless Chromium on a phone-sized screen with touch emulation,
// played by touch events only (and typing), through puppeteer-core with Debian's browser:
// the main menu drawn (read from the canvas's pixels), a new career made, the tutorial match
// played with drags until the transfers, a club signed, the hub; the page reloaded and
// "Continue" leading to the same player; the page started again with the server gone (the
// service worker's copy); the career exported and read by the desktop game's --dump-save;
// a damaged career refused on import with the career kept.
//
// Usage: node browser_test.cjs OUT_WEB TOUCHLINE_BINARY [--pictures DIR] [--keep]
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const args = process.argv.slice(2);
const webFolder = args[0];
const touchline = args[1];
const picturesAt = args.indexOf("--pictures");
const pictures = picturesAt >= 0 ? args[picturesAt + 1] : null;
if (!webFolder || !touchline) {
  console.error("usage: browser_test.cjs OUT_WEB TOUCHLINE_BINARY [--pictures DIR]");
  process.exit(2);
}

const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const PLAYER = "Ada Lovelace";
const work = fs.mkdtempSync(path.join(os.tmpdir(), "touchline-web-test-"));
let server = null, browser = null, step = "starting";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function say(text) { console.log("web test: " + text); }

function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [path.join(__dirname, "../../scripts/web-serve"), webFolder, "127.0.0.1", "0"],
                        { stdio: ["ignore", "pipe", "inherit"] });
    let text = "";
    child.stdout.on("data", (d) => {
      text += d;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ child, url: m[0] });
    });
    child.on("exit", (code) => reject(new Error("the server ended (" + code + ")")));
  });
}

async function inspect(page, names) {
  const text = await page.evaluate((n) => Module.ccall("touchline_inspect", "string", ["string"], [n]), names);
  return JSON.parse(text);
}
// Screen pixels of the game (the canvas's backing pixels) to the page's points.
async function ratio(page) {
  return page.evaluate(() => canvas.width / canvas.clientWidth);
}
async function where(page, name) {
  const r = await inspect(page, name);
  const o = r.objects[name];
  if (!o) return null;
  const k = await ratio(page);
  return { x: o.x / k, y: o.y / k, o };
}
async function tapAt(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await sleep(60);
  await page.touchscreen.touchEnd();
  await sleep(60);
}
async function tap(page, name) {
  const at = await where(page, name);
  if (!at) throw new Error("nothing named " + name + " to tap");
  await tapAt(page, at.x, at.y);
}
async function drag(page, points) {
  await page.touchscreen.touchStart(points[0].x, points[0].y);
  await sleep(40);
  for (const p of points.slice(1)) {
    await page.touchscreen.touchMove(p.x, p.y);
    await sleep(40);
  }
  await page.touchscreen.touchEnd();
  await sleep(40);
}
async function scene(page) { return (await inspect(page, "")).scene; }
async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error("waited " + seconds + " s for " + what);
    await sleep(100);
  }
}
async function waitForScene(page, name, seconds = 30) {
  await waitFor("the scene " + name, async () => (await scene(page)) === name, seconds);
}
async function started(page, url) {
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame, { timeout: 60000 });
}
// The canvas's pixels as the screen shows them, read in the page from a screenshot.
async function pixels(page, points) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (data, pts) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width; c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const k = img.width / window.innerWidth;
    return pts.map((p) => Array.from(g.getImageData(Math.round(p.x * k), Math.round(p.y * k), 1, 1).data.slice(0, 3)));
  }, png, points);
}
const near = (a, b, tolerance = 24) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
async function picture(page, name) {
  if (!pictures) return;
  fs.mkdirSync(pictures, { recursive: true });
  await page.screenshot({ path: path.join(pictures, name) });
  say("picture " + path.join(pictures, name));
}
async function labels(page) {
  return page.evaluate(() => JSON.parse(Module.ccall("touchline_inspect", "string", ["string"], ["labels"])).labels || []);
}

// The tutorial match, by drags: each set piece shot at the goal from the pitch's grass,
// crosses started by a tap, the result card tapped away, until the transfers.
async function playMatch(page) {
  const goal = { x: 0, y: 5.2 };
  let kicks = 0, lastKick = 0;
  const end = Date.now() + 240000;
  for (;;) {
    const r = await inspect(page, "world:Ball(Clone),ResultPanel,point:0:0.5,point:0:1.5");
    if (r.scene !== "MatchScene") return { kicks, scene: r.scene };
    if (Date.now() > end) throw new Error("the match did not end after " + kicks + " kicks");
    const k = await ratio(page);
    const o = r.objects;
    if (o.ResultPanel) {
      await tapAt(page, o.ResultPanel.x / k, o.ResultPanel.y / k);
      await sleep(400);
      continue;
    }
    const ball = o["world:Ball(Clone)"];
    if (!ball || ball.phase > 4 || ball.touches >= ball.touchLimit || Date.now() - lastKick < 700) {
      await sleep(100);
      continue;
    }
    const spot = o["point:0:0.5"], above = o["point:0:1.5"];
    const cross = ball.phase === 2 || ball.phase === 4;
    if (cross && ball.touches === 0) {
      await tapAt(page, spot.x / k, spot.y / k);
      lastKick = Date.now();
      continue;
    }
    if (ball.speed > 0.3 && !cross) {
      await sleep(80);
      continue;
    }
    // The ball flies the way the finger is pulled back from: pull away from the goal.
    const scale = Math.abs(above.y - spot.y) / k;  // page points per world unit
    const sx = spot.x / k, sy = spot.y / k;
    const bx = (ball.x / k - sx) / scale, by = 0.5 - (ball.y / k - sy) / scale;
    let dx = goal.x - bx, dy = goal.y - by;
    const length = Math.hypot(dx, dy) || 1;
    const pull = 1.6;  // world units of drag
    dx = (dx / length) * pull; dy = (dy / length) * pull;
    const from = { x: sx, y: sy };
    const to = { x: sx - dx * scale, y: sy + dy * scale };
    const mid = { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 };
    await drag(page, [from, mid, to]);
    kicks += 1;
    if (kicks === 2) {
      await sleep(250);  // the ball on its way
      await picture(page, "web-match.png");
    }
    lastKick = Date.now();
  }
}

async function main() {
  step = "serving the page";
  const served = await startServer();
  server = served.child;
  const url = served.url;
  say("serving " + url);
  browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    userDataDir: path.join(work, "profile"),
    args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--no-first-run", "--disable-background-networking", "--disable-component-update",
           "--autoplay-policy=user-gesture-required"],
  });
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  page.on("console", (m) => {
    if (/Content Security Policy|Refused to/.test(m.text())) problems.push("policy: " + m.text());
  });
  page.on("request", (r) => {
    if (!r.url().startsWith(url) && !r.url().startsWith("data:") && !r.url().startsWith("blob:"))
      problems.push("a request to another origin: " + r.url());
  });
  await page.emulate({ viewport: PHONE, userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) Mobile" });
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: work }).catch(() =>
    cdp.send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: work }));

  step = "the main menu";
  await started(page, url);
  await waitForScene(page, "MainMenu");
  await sleep(500);
  const gold = [255, 196, 0], navy = [12, 22, 40];
  const newGame = await where(page, "NewGame");
  const [onButton, corner] = await pixels(page, [{ x: newGame.x, y: newGame.y + 18 }, { x: 8, y: PHONE.height / 2 }]);
  if (!near(onButton, gold)) throw new Error("the main menu's New career button is not drawn: " + onButton);
  const canvasCss = await page.evaluate(() => [canvas.clientWidth, canvas.clientHeight, canvas.width, canvas.height]);
  if (canvasCss[0] !== PHONE.width || canvasCss[1] !== PHONE.height || canvasCss[2] !== PHONE.width * 2)
    throw new Error("the canvas does not fill the viewport at the pixel ratio: " + canvasCss);
  say("main menu drawn (button " + onButton + ", side " + corner + ")");
  await picture(page, "web-menu.png");

  step = "a new career";
  await tap(page, "NewGame");
  await waitForScene(page, "NewGameStart");
  await sleep(300);
  await tap(page, "PlayerName");
  await page.keyboard.type(PLAYER, { delay: 20 });
  await tap(page, "UniformNumber");
  await page.keyboard.type("9", { delay: 20 });
  await sleep(300);
  const typed = await inspect(page, "Text,UniText");
  if (!typed.objects.Text || typed.objects.Text.text !== PLAYER)
    throw new Error("the name typed shows as " + JSON.stringify(typed.objects.Text));
  await tap(page, "NextButton");
  await waitForScene(page, "MatchScene", 60);
  say("career made; the tutorial match begins");

  step = "the tutorial match";
  const played = await playMatch(page);
  say("the match ended after " + played.kicks + " drags; now " + played.scene);

  step = "the transfers";
  await waitFor("an offer to sign", async () => {
    const r = await inspect(page, "Sign1,Sign2,Sign3,Sign4,Sign5");
    return Object.keys(r.objects).length > 0;
  }, 30);
  const offers = await inspect(page, "Sign1,Sign2,Sign3,Sign4,Sign5");
  await tap(page, Object.keys(offers.objects)[0]);
  await waitForScene(page, "Hub", 60);
  await sleep(800);
  const hubLabels = await labels(page);
  if (!hubLabels.some((t) => t.includes(PLAYER))) throw new Error("the hub does not show " + PLAYER);
  say("club signed; the hub shows " + PLAYER);
  await picture(page, "web-hub.png");

  step = "reload and continue";
  // The save reaches the browser's storage before the page goes.
  await waitFor("the career in the browser's storage", () => page.evaluate(() =>
    new Promise((resolve) => {
      const open = indexedDB.open("/home/web_user/touchline");
      open.onsuccess = () => {
        const db = open.result;
        const names = Array.from(db.objectStoreNames);
        if (!names.length) return resolve(false);
        const req = db.transaction(names[0]).objectStore(names[0]).getAllKeys();
        req.onsuccess = () => resolve(req.result.some((k) => String(k).endsWith("/player.mrd")));
        req.onerror = () => resolve(false);
      };
      open.onerror = () => resolve(false);
    })), 20);
  await started(page, url);
  await waitForScene(page, "MainMenu");
  await sleep(300);
  await tap(page, "Continue");
  await waitForScene(page, "Hub", 60);
  await sleep(500);
  if (!(await labels(page)).some((t) => t.includes(PLAYER))) throw new Error("Continue did not lead to " + PLAYER);
  say("reloaded; Continue leads to " + PLAYER);

  step = "the career exported";
  const saved = Buffer.from(await page.evaluate(() => Array.from(FS.readFile("/home/web_user/touchline/player.mrd"))));
  await started(page, url);
  await waitForScene(page, "MainMenu");
  await sleep(300);
  await tap(page, "OptionsButton");
  await sleep(500);
  const exported = path.join(work, "player.mrd");
  await tap(page, "ExportCareer");
  await waitFor("the downloaded player.mrd", () => fs.existsSync(exported) && fs.statSync(exported).size > 0, 20);
  await sleep(300);
  const bytes = fs.readFileSync(exported);
  if (!bytes.equals(saved)) throw new Error("the exported file is not the saved file");
  const dump = execFileSync(touchline, ["--dump-save", exported], { encoding: "utf8" });
  if (!dump.includes('"' + PLAYER + '"')) throw new Error("--dump-save does not read the player:\n" + dump);
  const savedCopy = path.join(work, "saved.mrd");
  fs.writeFileSync(savedCopy, saved);
  if (execFileSync(touchline, ["--dump-save", savedCopy], { encoding: "utf8" }) !== dump)
    throw new Error("the exported record differs from the saved one");
  say("exported player.mrd (" + bytes.length + " bytes) reads with --dump-save as the same record");

  step = "a damaged import refused";
  const damaged = path.join(work, "damaged.mrd");
  const broken = Buffer.from(bytes);
  for (let i = Math.floor(broken.length / 3); i < broken.length; i += 7) broken[i] ^= 0x5a;
  fs.writeFileSync(damaged, broken.subarray(0, Math.floor(broken.length * 0.8)));
  await waitFor("the career file buttons again", async () => !!(await where(page, "ImportCareer")), 10);
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), tap(page, "ImportCareer")]);
  await chooser.accept([damaged]);
  await waitFor("the refusal", async () => (await labels(page)).some((t) => /Not a sound career file/.test(t)), 10);
  const after = Buffer.from(await page.evaluate(() => Array.from(FS.readFile("/home/web_user/touchline/player.mrd"))));
  if (!after.equals(saved)) throw new Error("the refused import changed the career");
  say("the damaged file was refused and the career kept");

  step = "offline";
  await waitFor("the service worker", () => page.evaluate(() =>
    navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active))), 30);
  await started(page, url);
  await waitForScene(page, "MainMenu");
  await sleep(500);
  const probe = [{ x: newGame.x, y: newGame.y + 18 }, { x: PHONE.width / 2, y: PHONE.height * 0.3 }];
  const online = await pixels(page, probe);
  server.kill();
  server = null;
  await sleep(300);
  await started(page, url);
  await waitForScene(page, "MainMenu");
  await sleep(500);
  const offline = await pixels(page, probe);
  if (online.some((p) => near(p, [0, 0, 0], 4)) || !online.every((p, i) => near(p, offline[i], 8)))
    throw new Error("the menu offline (" + offline.join(" ") + ") is not the menu online (" + online.join(" ") + ")");
  say("with the server gone the page still starts and draws the menu");

  if (problems.length) throw new Error(problems.join("\n"));
}

main()
  .then(() => { say("passed"); })
  .catch((e) => { console.error("web test: failed at " + step + ": " + (e && e.stack || e)); process.exitCode = 1; })
  .finally(async () => {
    if (browser) await browser.close().catch(() => {});
    if (server) server.kill();
    if (!args.includes("--keep")) fs.rmSync(work, { recursive: true, force: true });
  });
