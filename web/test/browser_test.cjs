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
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {
  PHONE, PHONE_AGENT, launch, sleep, startServer, inspect, where, tapAt, tap, waitFor, waitForScene, started,
  pixels, near, labels, playMatch,
} = require("./page_driver.cjs");

const args = process.argv.slice(2);
const webFolder = args[0];
const touchline = args[1];
const picturesAt = args.indexOf("--pictures");
const pictures = picturesAt >= 0 ? args[picturesAt + 1] : null;
if (!webFolder || !touchline) {
  console.error("usage: browser_test.cjs OUT_WEB TOUCHLINE_BINARY [--pictures DIR]");
  process.exit(2);
}

// The last letter is not in DejaVu Sans: typing it has the page fetch the fallback fonts.
const PLAYER = "Ada Lovelace 李";
const work = fs.mkdtempSync(path.join(os.tmpdir(), "touchline-web-test-"));
let server = null, browser = null, step = "starting";
function say(text) { console.log("web test: " + text); }

async function picture(page, name) {
  if (!pictures) return;
  fs.mkdirSync(pictures, { recursive: true });
  await page.screenshot({ path: path.join(pictures, name) });
  say("picture " + path.join(pictures, name));
}
async function main() {
  step = "serving the page";
  const served = await startServer(webFolder);
  server = served.child;
  const url = served.url;
  say("serving " + url);
  browser = await launch(path.join(work, "profile"));
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  page.on("console", (m) => {
    if (/Content Security Policy|Refused to/.test(m.text())) problems.push("policy: " + m.text());
  });
  const fontRequests = [];
  page.on("request", (r) => {
    if (r.url().includes("/fonts/")) fontRequests.push(r.url());
    if (!r.url().startsWith(url) && !r.url().startsWith("data:") && !r.url().startsWith("blob:"))
      problems.push("a request to another origin: " + r.url());
  });
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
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
  // No sound before a gesture; the first touch starts it (the browser's audio running).
  if (await page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext)))
    throw new Error("the page made sound before the first touch");
  await tap(page, "NewGame");
  await waitFor("the sound to start at the first touch", () => page.evaluate(() =>
    !!(Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running")), 10);
  await waitForScene(page, "NewGameStart");
  await sleep(450);  // the screen settles (0.3 s) before a press acts
  await tap(page, "PlayerName");
  // The field's focus opens the phone's keyboard: the page's text box has the focus.
  await waitFor("the page's text box to have the focus", () =>
    page.evaluate(() => document.activeElement && document.activeElement.id === "typing"), 5);
  if (fontRequests.length) throw new Error("fallback fonts fetched before a letter needed them");
  await page.keyboard.type(PLAYER + "x", { delay: 20 });
  await page.keyboard.press("Backspace");
  await tap(page, "UniformNumber");
  await page.keyboard.type("9", { delay: 20 });
  await sleep(450);  // the screen settles (0.3 s) before a press acts
  const typed = await inspect(page, "Text,UniText");
  if (!typed.objects.Text || typed.objects.Text.text !== PLAYER)
    throw new Error("the name typed shows as " + JSON.stringify(typed.objects.Text));
  if (!typed.objects.UniText || typed.objects.UniText.text !== "9")
    throw new Error("the number typed shows as " + JSON.stringify(typed.objects.UniText));
  await waitFor("the fallback fonts", () => fontRequests.length === 2, 20);
  await picture(page, "web-new-career.png");
  await tap(page, "NextButton");
  await waitForScene(page, "MatchScene", 60);
  say("career made; the tutorial match begins");

  step = "the tutorial match";
  const played = await playMatch(page, async (kicks) => {
    if (kicks !== 2) return;
    await sleep(250);  // the ball on its way
    await picture(page, "web-match.png");
  });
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
  if (hubLabels.includes("Career not saved")) throw new Error("the browser's storage refused the save");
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
  await sleep(450);  // the screen settles (0.3 s) before a press acts
  await tap(page, "Continue");
  await waitForScene(page, "Hub", 60);
  await sleep(500);
  if (!(await labels(page)).some((t) => t.includes(PLAYER))) throw new Error("Continue did not lead to " + PLAYER);
  say("reloaded; Continue leads to " + PLAYER);

  step = "the career exported";
  const saved = Buffer.from(await page.evaluate(() => Array.from(FS.readFile("/home/web_user/touchline/player.mrd"))));
  await started(page, url);
  await waitForScene(page, "MainMenu");
  await sleep(450);  // the screen settles (0.3 s) before a press acts
  await tap(page, "OptionsButton");
  await sleep(500);
  await picture(page, "web-options.png");
  const exported = path.join(work, "player.mrd");
  await tap(page, "ExportCareer");
  await waitFor("the downloaded player.mrd", () => fs.existsSync(exported) && fs.statSync(exported).size > 0, 20);
  await sleep(450);  // the screen settles (0.3 s) before a press acts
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

  step = "installable";
  // The browser's own verdict on installing the page to the home screen (manifest, icons,
  // service worker).
  const manifest = await cdp.send("Page.getAppManifest");
  if (!manifest.url || (manifest.errors && manifest.errors.length))
    throw new Error("the manifest: " + JSON.stringify(manifest.errors));
  const installable = await cdp.send("Page.getInstallabilityErrors");
  if (installable.installabilityErrors.length)
    throw new Error("not installable: " + JSON.stringify(installable.installabilityErrors));
  say("the browser finds the page installable");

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
  await sleep(450);  // the screen settles (0.3 s) before a press acts
  await started(page, url);
  await waitForScene(page, "MainMenu");
  await sleep(500);
  const offline = await pixels(page, probe);
  if (online.some((p) => near(p, [0, 0, 0], 4)) || !online.every((p, i) => near(p, offline[i], 8)))
    throw new Error("the menu offline (" + offline.join(" ") + ") is not the menu online (" + online.join(" ") + ")");
  say("with the server gone the page still starts and draws the menu");

  step = "a new build";
  // The next build on the same address: the visit after it runs the new files (the service
  // worker replaced the old ones) and the career is still there.
  const next = path.join(work, "next-build");
  fs.cpSync(webFolder, next, { recursive: true });
  fs.appendFileSync(path.join(next, "page.js"), '\nwindow.touchlineBuild = "next";\n');
  const worker = fs.readFileSync(path.join(next, "sw.js"), "utf8");
  fs.writeFileSync(path.join(next, "sw.js"), worker.replace(/touchline-[0-9a-f]+/, "touchline-0123456789abcdef"));
  server = (await startServer(next, Number(new URL(url).port))).child;
  await started(page, url);  // the old files, while the new worker installs
  await waitFor("the new build to take over", async () => {
    await started(page, url);
    return page.evaluate(() => window.touchlineBuild === "next");
  }, 30);
  // The old build's cache goes once the new worker has taken over.
  await waitFor("only the new build's cache", async () => {
    const kept = await page.evaluate(() => caches.keys());
    return kept.length === 1 && kept[0] === "touchline-0123456789abcdef";
  }, 20);
  await waitForScene(page, "MainMenu");
  await sleep(450);  // the screen settles (0.3 s) before a press acts
  await tap(page, "Continue");
  await waitForScene(page, "Hub", 60);
  await sleep(500);
  if (!(await labels(page)).some((t) => t.includes(PLAYER))) throw new Error("the new build lost the career");
  say("a new build replaced the old files at the next visit and the career is kept");
  server.kill();
  server = null;

  step = "storage refused";
  // A browser that refuses the page its storage (as some private windows do): the game tells
  // "Career not saved" as for a full disk at its first save and plays on. The server is back
  // for a fresh context without the service worker.
  const again = await startServer(webFolder);
  server = again.child;
  const context = await browser.createBrowserContext();
  const refused = await context.newPage();
  await refused.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  await refused.evaluateOnNewDocument(() => {
    indexedDB.open = () => { throw new DOMException("The user denied permission to access the database.", "SecurityError"); };
  });
  await started(refused, again.url);
  await waitForScene(refused, "MainMenu");
  await waitFor("the banner", async () => (await labels(refused)).includes("Career not saved"), 10);
  await sleep(500);  // a press before the screen has settled acts on nothing
  await tap(refused, "NewGame");
  await waitForScene(refused, "NewGameStart");
  say("storage refused: the banner shows and the game plays on");
  await context.close();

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
