// Driving the page in Debian's headless Chromium by touch: the server, what the game lets a
// test look at (touchline_inspect: scenes, where named objects are, labels), taps and drags
// as touch events, the canvas's pixels, and the tutorial match played by drags. Shared by
// the browser test and the benchmark of bench/.
"use strict";
const { spawn } = require("child_process");
const path = require("path");
const puppeteer = require("puppeteer-core");

const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const PHONE_AGENT = "Mozilla/5.0 (Linux; Android 14; Phone) Mobile";

function launch(profile) {
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--no-first-run", "--disable-background-networking", "--disable-component-update",
           "--autoplay-policy=user-gesture-required"],
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Serves `webFolder` on 127.0.0.1 (`port` 0: any free one); `env` adds to the server's
// environment (TOUCHLINE_SERVE_LOG: a file that lists what was served).
function startServer(webFolder, port = 0, env = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [path.join(__dirname, "../../scripts/web-serve"), webFolder, "127.0.0.1", String(port)],
                        { stdio: ["ignore", "pipe", "inherit"], env: { ...process.env, ...env } });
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
async function labels(page) {
  return page.evaluate(() => JSON.parse(Module.ccall("touchline_inspect", "string", ["string"], ["labels"])).labels || []);
}

// The tutorial match, by drags: each set piece shot at the goal from the pitch's grass,
// crosses started by a tap, the result card tapped away, until the transfers.
async function playMatch(page, onKick = async () => {}) {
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
    await onKick(kicks);
    lastKick = Date.now();
  }
}


module.exports = { PHONE, PHONE_AGENT, launch, sleep, startServer, inspect, ratio, where, tapAt, tap, drag,
                   scene, waitFor, waitForScene, started, pixels, near, labels, playMatch };
