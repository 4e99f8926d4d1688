// Plays the browser build of Quirk in Debian's chromium as a phone would: a touch
// screen, a portrait viewport of 360 x 640 at three device pixels per pixel (so the
// canvas has the game's own 1080 x 1920 pixels), the page served on the loopback
// address by tools/web/serve.py.
//
// The page is opened with ?trace, so the game prints its trace to the console; the
// checks read it there and look at the canvas. Where to tap comes from the same
// scenes run headless (the node build, or the native one), whose state dumps hold
// every object's place on the game's screen.
//
// Usage: node tests/web/browser.mjs   (after tests/web/setup.sh and tools/web.sh)
// QUIRK_WEB_BUILD (default build-web), QUIRK_NATIVE (default build/quirk),
// QUIRK_WEB_SHOTS (default build-web/test-shots: screenshots of each step).
// Ends with one line "N passed, N failed" and exits 1 when something failed.

import {spawn, spawnSync} from "node:child_process";
import http from "node:http";
import {existsSync, mkdirSync, readFileSync, writeFileSync} from "node:fs";
import path from "node:path";
import {createInterface} from "node:readline";
import {fileURLToPath} from "node:url";
import {chromium} from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const buildDir = path.resolve(process.env.QUIRK_WEB_BUILD || path.join(root, "build-web"));
const nativeQuirk = path.resolve(process.env.QUIRK_NATIVE || path.join(root, "build/quirk"));
const nodeQuirk = path.join(buildDir, "quirk-node.js");
const shotsDir = path.resolve(process.env.QUIRK_WEB_SHOTS || path.join(buildDir, "test-shots"));
const levels = path.join(root, "levels");

// Screen of the game: logical pixels, origin bottom left, y up.
const SCREEN = {w: 1080, h: 1920};
// The menu frame beside `quirk shot` of it: a pixel differs when one of its
// channels is off by more than PIXEL_STEP (of 255); at most SHOT_SHARE of the
// pixels may differ (text edges and the scaled banner are drawn by other code).
const PIXEL_STEP = 40;
const SHOT_SHARE = 0.02;
const WAIT = 20000; // ms for any one thing the game should do

const CHROMIUM_FLAGS = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];

// --- Headless layout: where the objects of a scene are on the game's screen.

function headless(args) {
  const [cmd, pre] = existsSync(nodeQuirk) ? [process.execPath, [nodeQuirk]] : [nativeQuirk, []];
  const run = spawnSync(cmd, [...pre, "run", "--levels", levels, ...args], {encoding: "utf8", maxBuffer: 1 << 28});
  if (run.status !== 0) throw new Error(`headless run ${args.join(" ")}: exit ${run.status}: ${run.stderr}`);
  return run.stdout.split("\n").filter(Boolean).map((l) => JSON.parse(l));
}

// Every object's screen point after `frames` frames of `scene` (optionally after
// input lines): a user-interface element by its centre, a world object through the
// main camera (orthographic, as every scene of the game has).
function layout(scene, frames = 3, input = "") {
  const args = ["--scene", scene, "--frames", String(frames + 1), "--dump-at", String(frames), "--trace", "-"];
  let inputFile = null;
  if (input) {
    inputFile = path.join(shotsDir, `input-${scene}.txt`);
    writeFileSync(inputFile, input);
    args.push("--input", inputFile);
  }
  const dump = headless(args).find((e) => e.event === "dump");
  if (!dump) throw new Error(`no dump of ${scene}`);
  const byPath = new Map(dump.objects.map((o) => [o.path, o]));
  const camera = byPath.get("/Camera").components.find((c) => c.type === "Camera");
  const [cx, cy] = byPath.get("/Camera").position;
  const unit = SCREEN.h / 2 / camera.size;
  const inCanvas = (p) => {
    for (let at = p; at; at = at.slice(0, at.lastIndexOf("/"))) {
      const o = byPath.get(at);
      if (o && o.components.some((c) => c.type === "Canvas")) return true;
    }
    return false;
  };
  const points = new Map();
  for (const o of dump.objects) {
    const [x, y] = o.position;
    points.set(o.path, inCanvas(o.path) ? {x, y}
                                        : {x: SCREEN.w / 2 + (x - cx) * unit, y: SCREEN.h / 2 + (y - cy) * unit});
  }
  points.children = (parent) => dump.objects.filter((o) => o.path.startsWith(parent + "/") &&
                                                        !o.path.slice(parent.length + 1).includes("/"))
                                    .map((o) => o.path);
  return points;
}

// --- The page and the game in it.

class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.events = [];
    this.logs = [];
    this.errors = [];
    page.on("console", (m) => {
      const text = m.text();
      this.logs.push(`${m.type()}: ${text}`);
      if (text.startsWith("{")) {
        try {
          const e = JSON.parse(text);
          if (e && typeof e.event === "string") this.events.push(e);
        } catch {
          // not a trace line
        }
      }
    });
    page.on("pageerror", (e) => this.errors.push(e.message));
  }

  mark() {
    return this.events.length;
  }

  // The first trace event from `from` on that matches, waiting for it.
  async event(what, match, from = 0, timeout = WAIT) {
    const end = Date.now() + timeout;
    for (;;) {
      const found = this.events.slice(from).find(match);
      if (found) return found;
      if (Date.now() > end) {
        const seen = this.events.slice(from).slice(-8).map((e) => JSON.stringify(e)).join("\n    ");
        throw new Error(`no ${what} within ${timeout} ms; last events:\n    ${seen || "(none)"}`);
      }
      await this.page.waitForTimeout(25);
    }
  }

  scene(name, from) {
    return this.event(`scene "${name}"`, (e) => e.event === "scene" && e.name === name, from);
  }

  async open(url) {
    const from = this.mark();
    await this.page.goto(url);
    return from;
  }

  async canvasBox() {
    const box = await this.page.locator("#canvas").boundingBox();
    if (!box) throw new Error("the canvas is not on the page");
    return box;
  }

  // A point of the game's screen in the page's CSS pixels.
  async toPage(point) {
    const box = await this.canvasBox();
    return {x: box.x + (point.x / SCREEN.w) * box.width, y: box.y + (1 - point.y / SCREEN.h) * box.height};
  }

  // A finger down and, a few frames later, up again, at a point of the game's screen.
  async tap(point) {
    const p = await this.toPage(point);
    await this.cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x: p.x, y: p.y}]});
    await this.page.waitForTimeout(60);
    await this.cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await this.page.waitForTimeout(40);
  }

  async click(point) {
    const p = await this.toPage(point);
    await this.page.mouse.click(p.x, p.y, {delay: 60});
    await this.page.waitForTimeout(40);
  }

  // The canvas as the player sees it, a PNG.
  async shot(name) {
    const file = path.join(shotsDir, `${name}.png`);
    // The canvas box is a whole number of device pixels (plus a hair, so that it is not
    // read back short of it): the clip is that box, rounded.
    const box = await this.canvasBox();
    const clip = {x: Math.round(box.x), y: Math.round(box.y), width: Math.round(box.width),
                  height: Math.round(box.height)};
    return this.page.screenshot({path: file, clip});
  }
}

// Pixel statistics of PNG pictures, worked out in a blank page of the browser.
async function pictureStats(browser, pngs) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async ({pngs, step}) => {
      const decode = async (b64) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
        const c = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = c.getContext("2d");
        g.drawImage(bitmap, 0, 0);
        return g.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const pictures = await Promise.all(pngs.map(decode));
      const colours = (im) => {
        const seen = new Set();
        for (let i = 0; i < im.data.length; i += 4 * 7) seen.add((im.data[i] << 16) | (im.data[i + 1] << 8) | im.data[i + 2]);
        return seen.size;
      };
      const result = {sizes: pictures.map((p) => [p.width, p.height]), colours: pictures.map(colours)};
      if (pictures.length === 2) {
        const [a, b] = pictures;
        if (a.width !== b.width || a.height !== b.height) return result;
        let differ = 0;
        let sum = 0;
        for (let i = 0; i < a.data.length; i += 4) {
          let worst = 0;
          for (let k = 0; k < 3; k++) {
            const d = Math.abs(a.data[i + k] - b.data[i + k]);
            sum += d;
            worst = Math.max(worst, d);
          }
          if (worst > step) differ++;
        }
        const n = a.width * a.height;
        result.share = differ / n;
        result.mean = sum / (3 * n);
      }
      return result;
    }, {pngs: pngs.map((p) => p.toString("base64")), step: PIXEL_STEP});
  } finally {
    await page.close();
  }
}

// --- The server.

async function serve() {
  const server = spawn("python3", [path.join(root, "tools/web/serve.py"), buildDir, "0"],
                       {stdio: ["ignore", "pipe", "inherit"]});
  const first = await new Promise((resolve, reject) => {
    server.once("exit", (code) => reject(new Error(`serve.py ended with ${code}`)));
    createInterface({input: server.stdout}).once("line", resolve);
  });
  const found = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(first);
  if (!found) throw new Error(`serve.py said: ${first}`);
  return {server, base: found[1]};
}

// --- The checks, in the order a player meets them. Each one is a step; a step
// that fails is reported and the run goes on with the next.

const results = [];
async function step(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    results.push(false);
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

async function main() {
  for (const need of ["quirk.html", "quirk.js", "quirk.wasm", "quirk.data", "sw.js", "manifest.webmanifest"]) {
    if (!existsSync(path.join(buildDir, need))) {
      console.log(`FAIL the build: ${path.join(buildDir, need)} is missing (run tools/web.sh)`);
      console.log("0 passed, 1 failed");
      process.exit(1);
    }
  }
  mkdirSync(shotsDir, {recursive: true});
  const {server, base} = await serve();
  const browser = await chromium.launch({executablePath: "/usr/bin/chromium", headless: true, args: CHROMIUM_FLAGS});
  const context = await browser.newContext({
    hasTouch: true,
    isMobile: true,
    viewport: {width: 360, height: 640},
    deviceScaleFactor: 3,
  });
  // The loading bar's widths, as the page sets them.
  await context.addInitScript(() => {
    window.__barWidths = [];
    document.addEventListener("DOMContentLoaded", () => {
      const fill = document.getElementById("fill");
      if (!fill) return;
      new MutationObserver(() => window.__barWidths.push(fill.style.width)).observe(fill, {attributes: true});
    });
  });
  const page = await context.newPage();
  const game = new Game(page, await context.newCDPSession(page));
  const url = `${base}quirk.html?trace`;

  await step("the server sends each file with its type, and nothing from outside its folder", async () => {
    // [path as sent, status, content type (start)]
    const cases = [
      ["/quirk.html", 200, "text/html"],
      ["/quirk.js", 200, "text/javascript"],
      ["/quirk.wasm", 200, "application/wasm"],
      ["/quirk.data", 200, "application/octet-stream"],
      ["/manifest.webmanifest", 200, "application/manifest+json"],
      ["/sw.js", 200, "text/javascript"],
      ["/quirk.html?trace", 200, "text/html"],
      ["/no-such-file.js", 404, ""],
      ["/test-shots/", 404, ""], // a folder is never listed
      ["/../tools/web/serve.py", 404, ""],
      ["/%2e%2e/%2e%2e/etc/passwd", 404, ""],
      ["/..%2f..%2fetc%2fpasswd", 404, ""],
    ];
    const wrong = [];
    for (const [where, status, type] of cases) {
      const answer = await new Promise((resolve, reject) => {
        const request = http.get({host: "127.0.0.1", port: new URL(base).port, path: where}, (r) => {
          r.resume();
          r.on("end", () => resolve(r));
        });
        request.on("error", reject);
      });
      const got = answer.headers["content-type"] || "";
      if (answer.statusCode !== status || (type && !got.startsWith(type)))
        wrong.push(`${where}: ${answer.statusCode} ${got} (want ${status} ${type})`);
    }
    expect(wrong.length === 0, wrong.join("; "));
  });

  const menuLayout = layout("menu");
  const selectLayout = layout("123");

  let menuFrom = 0;
  await step("the page loads, shows its loading bar to the end and then the menu", async () => {
    menuFrom = await game.open(url);
    await game.scene("splash", menuFrom);
    await game.scene("menu", menuFrom);
    await page.waitForFunction(() => document.getElementById("loader").hidden, null, {timeout: WAIT});
    const widths = await page.evaluate(() => window.__barWidths);
    const percents = widths.map((w) => parseFloat(w));
    expect(percents.length > 0 && percents[percents.length - 1] === 100 &&
           percents.every((p, i) => i === 0 || p >= percents[i - 1]), `loading bar went ${widths.join(", ")}`);
    expect(game.errors.length === 0, `page errors: ${game.errors.join("; ")}`);
  });

  await step("the canvas is 9:16 with the game's pixels, and not blank", async () => {
    const box = await game.canvasBox();
    const pixels = await page.evaluate(() => { const c = document.getElementById("canvas"); return [c.width, c.height]; });
    expect(Math.abs(box.width / box.height - 9 / 16) < 0.01, `canvas box ${box.width} x ${box.height}`);
    expect(Math.abs(pixels[0] - box.width * 3) <= 3 && Math.abs(pixels[1] - box.height * 3) <= 3,
           `canvas has ${pixels} pixels for a box of ${box.width} x ${box.height}`);
    expect(pixels[0] * 16 === pixels[1] * 9, `canvas pixels ${pixels} are not 9:16`);
    await page.waitForTimeout(500);
    const stats = await pictureStats(browser, [await game.shot("menu")]);
    expect(stats.colours[0] > 50, `the menu shows only ${stats.colours[0]} colours`);
  });

  await step("no browser gesture takes a touch", async () => {
    const found = await page.evaluate(() => {
      const style = getComputedStyle(document.body);
      const canvasStyle = getComputedStyle(document.getElementById("canvas"));
      const prevented = (type, Kind = Event) => {
        const e = new Kind(type, {bubbles: true, cancelable: true});
        document.getElementById("canvas").dispatchEvent(e);
        return e.defaultPrevented;
      };
      return {
        "body touch-action": style.touchAction,
        "canvas touch-action": canvasStyle.touchAction,
        "overscroll-behavior": style.overscrollBehaviorY,
        "user-select": style.userSelect || style.webkitUserSelect,
        "context menu": prevented("contextmenu", MouseEvent) ? "prevented" : "shown",
        "double-tap zoom": prevented("dblclick", MouseEvent) ? "prevented" : "allowed",
        "viewport": /user-scalable=no/.test(document.querySelector("meta[name=viewport]").content) ? "fixed" : "zoomable",
      };
    });
    const want = {
      "body touch-action": "none",
      "canvas touch-action": "none",
      "overscroll-behavior": "none",
      "user-select": "none",
      "context menu": "prevented",
      "double-tap zoom": "prevented",
      "viewport": "fixed",
    };
    const wrong = Object.keys(want).filter((k) => found[k] !== want[k]).map((k) => `${k}: ${found[k]}`);
    expect(wrong.length === 0, wrong.join(", "));
  });

  await step(`the menu matches quirk shot of the same frame (at most ${SHOT_SHARE * 100} % of pixels off by more than ${PIXEL_STEP})`, async () => {
    expect(existsSync(nativeQuirk), `${nativeQuirk} is missing (build the native game)`);
    const frames = 150;
    const file = path.join(shotsDir, "menu-native.png");
    const run = spawnSync(nativeQuirk, ["shot", "--levels", levels, "--frames", String(frames), "--out", file],
                          {encoding: "utf8"});
    expect(run.status === 0, `quirk shot: ${run.stderr}`);
    const menu = await game.event("menu", (e) => e.event === "scene" && e.name === "menu", menuFrom);
    // The menu stands still from well before frame `frames` on; the page is given the
    // time of those frames at half speed, for a loaded machine.
    await page.waitForTimeout(Math.max(0, ((frames - menu.frame) / 30) * 1000));
    const stats = await pictureStats(browser, [await game.shot("menu-page"), readFileSync(file)]);
    expect(stats.share !== undefined, `sizes differ: page ${stats.sizes[0]}, quirk shot ${stats.sizes[1]}`);
    console.log(`     ${(stats.share * 100).toFixed(2)} % of pixels differ, mean difference ${stats.mean.toFixed(2)}`);
    expect(stats.share <= SHOT_SHARE, `${(stats.share * 100).toFixed(2)} % of pixels differ`);
  });

  await step("sound waits for the first touch, and a touch tap on Play opens the level select", async () => {
    const before = await page.evaluate(() => window.quirkPage.audioStates());
    expect(before.length > 0, "the game made no audio context");
    const from = game.mark();
    await game.tap(menuLayout.get("/Canvas/Play"));
    await game.scene("123", from);
    const after = await page.evaluate(() => window.quirkPage.audioStates());
    expect(after.every((s) => s === "running"), `audio after the tap: ${after} (before: ${before})`);
    console.log(`     audio before the first touch: ${before}; after: ${after}`);
    await game.shot("level-select");
  });

  await step("the browser's back button is the game's back key, and the page stays", async () => {
    const dialog = "/Canvas/QuitDialog/Dialog";
    for (let round = 1; round <= 2; round++) {
      let from = game.mark();
      await page.goBack({waitUntil: "commit"}).catch(() => {});
      await game.event(`the quit dialog (back ${round})`, (e) => e.event === "active" && e.path === dialog && e.value, from);
      expect(page.url() === url, `the page went to ${page.url()}`);
      if (round === 1) await game.shot("quit-dialog");
      from = game.mark();
      await game.tap(selectLayout.get(`${dialog}/Card/Stay`));
      await game.event("the dialog closed by Stay", (e) => e.event === "active" && e.path === dialog && !e.value, from);
    }
  });

  await step("level 1 is played to its win panel by taps, and Next reaches level 2", async () => {
    let from = game.mark();
    await game.tap(selectLayout.get("/Canvas/Grid/Level1"));
    await game.scene("1", from);
    const levelLayout = layout("1");
    const solution = readFileSync(path.join(root, "tests/data/solutions/1.txt"), "utf8");
    from = game.mark();
    let shotTaken = false;
    for (const line of solution.split("\n")) {
      const words = line.replace(/#.*/, "").trim().split(/\s+/);
      if (words.length !== 3 || words[1] !== "tap-on") continue;
      const point = levelLayout.get(words[2]);
      expect(point, `the solution taps ${words[2]}, which the level does not have`);
      // Each button taps as it is pressed: its sound says the game has seen this tap,
      // so that two taps never fall into one frame of a slow machine.
      const tapAt = game.mark();
      await game.tap(point);
      await game.event(`the tap on ${words[2]}`, (e) => e.event === "sound" && e.path === words[2], tapAt);
      if (!shotTaken) {
        await game.shot("level-1");
        shotTaken = true;
      }
    }
    await game.event("the win panel", (e) => e.event === "active" && e.path === "/Canvas/WinPanel" && e.value, from);
    await page.waitForTimeout(500);
    await game.shot("level-1-won");
    from = game.mark();
    await game.tap(layout("1", 60, solution).get("/Canvas/WinPanel/Next"));
    await game.event("level 2 written to the store", (e) => e.event === "pref" && e.key === "2" && e.int === 1, from);
    await game.scene("2", from);
  });

  await step("after a reload the level select shows level 2 reached (Play clicked with the mouse)", async () => {
    await page.waitForTimeout(1000); // the store is written back to IndexedDB
    const from = await game.open(url);
    await game.scene("menu", from);
    await game.click(menuLayout.get("/Canvas/Play"));
    await game.scene("123", from);
    await game.event("level 2's star", (e) => e.event === "active" && e.path === "/Canvas/Grid/Level2/Star" && e.value, from);
    await page.waitForTimeout(400);
    await game.shot("level-select-reached");
  });

  await step("turned to landscape the canvas stays 9:16 in the middle, and a tap still lands", async () => {
    await page.setViewportSize({width: 640, height: 360});
    await page.waitForTimeout(400);
    const box = await game.canvasBox();
    const pixels = await page.evaluate(() => { const c = document.getElementById("canvas"); return [c.width, c.height]; });
    expect(box.height <= 360 && box.height > 354 && Math.abs(box.width / box.height - 9 / 16) < 0.01,
           `canvas box ${box.width} x ${box.height} in 640 x 360`);
    expect(Math.abs(box.x + box.width / 2 - 320) < 1, `canvas box starts at ${box.x}`);
    expect(Math.abs(pixels[1] - box.height * 3) <= 3, `canvas has ${pixels} pixels for ${box.width} x ${box.height}`);
    expect(pixels[0] * 16 === pixels[1] * 9, `canvas pixels ${pixels} are not 9:16 (a sliver of letterbox)`);
    await page.screenshot({path: path.join(shotsDir, "landscape-level-select.png")});
    const from = game.mark();
    await game.tap(selectLayout.get("/Canvas/Grid/Level2"));
    await game.scene("2", from);
    await page.waitForTimeout(400);
    await page.screenshot({path: path.join(shotsDir, "landscape-level-2.png")});
    await page.setViewportSize({width: 360, height: 640});
    await page.waitForTimeout(400);
  });

  await step("the pictures scene speaks a picture's name inside the page", async () => {
    const from = await game.open(`${url}&scene=pictures`);
    await game.scene("pictures", from);
    const pictures = layout("pictures");
    const first = pictures.children("/Pictures")[0];
    await page.waitForTimeout(300);
    const tapAt = game.mark();
    await game.tap(pictures.get(first));
    const request = await game.event("a speech request",
                                     (e) => e.event === "http" && e.method === "GET" && /translate_tts/.test(e.url), tapAt);
    const name = new URL(request.url).searchParams.get("q");
    const after = game.events.indexOf(request) + 1;
    const finished = await game.event("the speech request's end", (e) => e.event === "http-done" &&
                                      e.url === request.url, after);
    expect(finished.result === "ok", `the speech request ended ${JSON.stringify(finished)}`);
    await game.event(`the sound of "${name}"`, (e) => e.event === "sound" && e.clip === name, after);
    await game.shot("pictures");
  });

  await step("offline after the first visit, the menu still comes up", async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: WAIT})
        .catch(() => { throw new Error("no service worker controls the page"); });
    await context.setOffline(true);
    try {
      const from = await game.open(url);
      await game.scene("menu", from);
      await page.waitForTimeout(300);
      const stats = await pictureStats(browser, [await game.shot("menu-offline")]);
      expect(stats.colours[0] > 50, `the offline menu shows only ${stats.colours[0]} colours`);
    } finally {
      await context.setOffline(false);
    }
  });

  await step("the game's Quit goes back to where the player came from, and asks nothing", async () => {
    // A tab that came from another page, then opened the game.
    const tab = await context.newPage();
    const inTab = new Game(tab, await context.newCDPSession(tab));
    const asked = [];
    tab.on("dialog", (d) => {
      asked.push(d.type());
      d.dismiss().catch(() => {});
    });
    await tab.goto(`${base}manifest.webmanifest`);
    const from = await inTab.open(url);
    await inTab.scene("menu", from);
    await inTab.tap(menuLayout.get("/Canvas/Leave"));
    await inTab.event("the quit dialog", (e) => e.event === "active" && e.path === "/Canvas/QuitDialog/Dialog" && e.value, from);
    await tab.waitForTimeout(300);
    await inTab.tap(menuLayout.get("/Canvas/QuitDialog/Dialog/Card/Quit"));
    await inTab.event("quit", (e) => e.event === "quit", from);
    await tab.waitForURL(`${base}manifest.webmanifest`, {timeout: WAIT}).catch(() => {
      throw new Error(`the tab stayed at ${tab.url()}`);
    });
    expect(asked.length === 0, `the browser asked: ${asked.join(", ")}`);
    await tab.close();
  });

  if (results.includes(false)) {
    const file = path.join(shotsDir, "console.txt");
    writeFileSync(file, game.logs.join("\n") + "\n");
    console.log(`     the page's console: ${file}`);
  }
  await browser.close();
  server.kill();
}

try {
  await main();
} catch (error) {
  results.push(false);
  console.log(`FAIL ${error.stack || error}`);
}
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(results.includes(false) ? 1 : 0);
