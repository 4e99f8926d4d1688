// Measures the browser build beside the native window on the same machine:
//   1. start-up: page open (navigation start) to the first menu frame in headless
//      Chromium, on a first visit (nothing cached) and on a later one (the service
//      worker and the browser's cache); the native window's start to its first menu
//      frame under Xvfb (`quirk play --scene menu --frames 1`, whole run timed);
//   2. transfer: the page, script, wasm and data, raw and gzip-compressed (what a
//      static host that compresses sends);
//   3. game frames per second of level 31: in the page, the game's own frame count
//      between two presses of the back key, ten seconds apart (the trace gives each
//      press's frame), and the page's main-loop callbacks with their work time; the
//      native window as 600 frames of `quirk play --scene 31 --frames 600` over its
//      run time less the start-up.
//
// Usage: node bench/web_bench.mjs [RUNS]   (after tools/web.sh and tests/web/setup.sh;
// QUIRK_WEB_BUILD, QUIRK_NATIVE as for tests/web/browser.mjs). Prints a table.

import {spawn, spawnSync} from "node:child_process";
import {readFileSync} from "node:fs";
import os from "node:os";
import path from "node:path";
import {createInterface} from "node:readline";
import {fileURLToPath, pathToFileURL} from "node:url";
import {gzipSync} from "node:zlib";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const {chromium} = await import(pathToFileURL(path.join(root, "tests/web/node_modules/playwright-core/index.mjs")));
const buildDir = path.resolve(process.env.QUIRK_WEB_BUILD || path.join(root, "build-web"));
const nativeQuirk = path.resolve(process.env.QUIRK_NATIVE || path.join(root, "build/quirk"));
const levels = path.join(root, "levels");
const runs = Number(process.argv[2] || 5);
const FLAGS = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
const rows = [];
const row = (what, value, note = "") => {
  rows.push([what, value, note]);
  console.log(`${what}: ${value}${note ? `  (${note})` : ""}`);
};

// --- Transfer.
{
  let raw = 0;
  let gz = 0;
  for (const name of ["quirk.html", "quirk.js", "quirk.wasm", "quirk.data"]) {
    const bytes = readFileSync(path.join(buildDir, name));
    const packed = gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    gz += packed;
    row(`transfer ${name}`, `${(packed / 1e6).toFixed(2)} MB gzip`, `${(bytes.length / 1e6).toFixed(2)} MB raw`);
  }
  row("transfer, all four", `${(gz / 1e6).toFixed(2)} MB gzip`, `${(raw / 1e6).toFixed(2)} MB raw; goal under 6 MB`);
}

// --- The native window, under Xvfb.
function nativeTimes(args, count) {
  const loop = `for i in $(seq ${count}); do s=$(date +%s%N); "$@" >/dev/null 2>&1 || exit 1; e=$(date +%s%N); echo $(( (e - s) / 1000 )); done`;
  const run = spawnSync("xvfb-run", ["-a", "-s", "-screen 0 1080x1920x24", "bash", "-c", loop, "bash", nativeQuirk, "play",
    "--levels", levels, ...args], {encoding: "utf8"});
  if (run.status !== 0) throw new Error(`native window: ${run.stderr}`);
  return run.stdout.trim().split("\n").map((us) => Number(us) / 1000);
}
const nativeStart = median(nativeTimes(["--scene", "menu", "--frames", "1"], runs));
row("native window: start to first menu frame", `${nativeStart.toFixed(0)} ms`, `median of ${runs}, whole run under Xvfb`);
const native31 = median(nativeTimes(["--scene", "31", "--frames", "600"], Math.min(runs, 3)));
const nativeFps = 600 / ((native31 - nativeStart) / 1000);
row("native window: level 31 game frames per second", nativeFps.toFixed(1), `600 frames in ${native31.toFixed(0)} ms less start-up`);

// --- The page.
const server = spawn("python3", [path.join(root, "tools/web/serve.py"), buildDir, "0"], {stdio: ["ignore", "pipe", "inherit"]});
const first = await new Promise((resolve) => createInterface({input: server.stdout}).once("line", resolve));
const base = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(first)[1];
const browser = await chromium.launch({executablePath: "/usr/bin/chromium", headless: true, args: FLAGS});

// Each trace line's time on the page's clock (ms since navigation start), and the
// main loop's callbacks: when each began and how long its work took.
const watch = () => {
  window.__lines = [];
  window.__loop = [];
  const log = console.log.bind(console);
  console.log = (...args) => {
    window.__lines.push([performance.now(), String(args[0])]);
    log(...args);
  };
  let module;
  let began = 0;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (m) => {
      module = m;
      m.preMainLoop = () => {
        began = performance.now();
      };
      m.postMainLoop = () => window.__loop.push([began, performance.now() - began]);
    },
  });
};
const firstMenuFrame = async (page) => {
  await page.waitForFunction(() => window.__lines.some(([, l]) => /"event":"scene","name":"menu"/.test(l)), null,
                             {timeout: 60000});
  return page.evaluate(() => {
    const menu = window.__lines.find(([, l]) => /"event":"scene","name":"menu"/.test(l))[0];
    const drawn = window.__loop.find(([began, work]) => began + work >= menu);
    return drawn ? drawn[0] + drawn[1] : menu;
  });
};

{
  const cold = [];
  const warm = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({hasTouch: true, isMobile: true, viewport: {width: 360, height: 640},
                                              deviceScaleFactor: 3});
    await context.addInitScript(watch);
    const page = await context.newPage();
    await page.goto(`${base}quirk.html?trace&scene=menu`);
    cold.push(await firstMenuFrame(page));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.goto(`${base}quirk.html?trace&scene=menu`);
    warm.push(await firstMenuFrame(page));
    await context.close();
  }
  const ratio = (ms) => `${(ms / nativeStart).toFixed(2)}x native; goal 2x`;
  row("page: open to first menu frame, first visit", `${median(cold).toFixed(0)} ms`, ratio(median(cold)));
  row("page: open to first menu frame, later visit", `${median(warm).toFixed(0)} ms`, ratio(median(warm)));
}

// The control: how many animation frames the same browser gives a page that only
// clears a WebGL canvas of the game's size each frame.
{
  const page = await browser.newPage({viewport: {width: 360, height: 640}, deviceScaleFactor: 3});
  await page.setContent('<canvas id="c" width="1080" height="1920" style="width:360px;height:640px"></canvas>');
  const rate = await page.evaluate(async () => {
    const g = document.getElementById("c").getContext("webgl");
    let n = 0;
    const t0 = performance.now();
    await new Promise((done) => {
      const f = () => {
        n++;
        g.clearColor(n % 2, 0.5, 0.5, 1);
        g.clear(g.COLOR_BUFFER_BIT);
        if (performance.now() - t0 < 5000) requestAnimationFrame(f);
        else done();
      };
      requestAnimationFrame(f);
    });
    return n / ((performance.now() - t0) / 1000);
  });
  row("browser alone: animation frames per second, a cleared 1080 x 1920 WebGL canvas", rate.toFixed(1),
      "the page's ceiling here");
  await page.close();
}

// A phone-like canvas of 1080 x 1920 pixels, and one of 360 x 640: the browser's own
// drawing (here on the processor) grows with the pixels, the game's work does not.
for (const scale of [3, 1]) {
  const pixels = `canvas ${360 * scale} x ${640 * scale}`;
  const context = await browser.newContext({hasTouch: true, isMobile: true, viewport: {width: 360, height: 640},
                                            deviceScaleFactor: scale});
  await context.addInitScript(watch);
  const page = await context.newPage();
  await page.goto(`${base}quirk.html?trace&scene=31`);
  await page.waitForFunction(() => window.__lines.some(([, l]) => /"name":"31"/.test(l)), null, {timeout: 60000});
  await page.waitForTimeout(2000);
  // The dialog's Stay button, on the page: its place on the game's screen (a state
  // dump of the level run headless) mapped into the canvas.
  const dump = spawnSync(nativeQuirk, ["run", "--levels", levels, "--scene", "31", "--frames", "3", "--dump-at", "2",
    "--trace", "-"], {encoding: "utf8", maxBuffer: 1 << 28}).stdout.split("\n").filter(Boolean).map((l) => JSON.parse(l))
    .find((e) => e.event === "dump");
  const at = dump.objects.find((o) => o.path === "/Canvas/QuitDialog/Dialog/Card/Stay").position;
  const box = await page.locator("#canvas").boundingBox();
  const stay = {x: box.x + (at[0] / 1080) * box.width, y: box.y + (1 - at[1] / 1920) * box.height};
  const back = async () => {
    const before = await page.evaluate(() => window.__lines.length);
    await page.keyboard.press("Escape");
    await page.waitForFunction((n) => window.__lines.slice(n).some(([, l]) => /QuitDialog\/Dialog","value":true/.test(l)),
                               before, {timeout: 10000});
    const [at, line] = await page.evaluate((n) => window.__lines.slice(n).find(([, l]) =>
      /QuitDialog\/Dialog","value":true/.test(l)), before);
    await page.mouse.click(stay.x, stay.y); // Stay closes the dialog
    return {at, frame: JSON.parse(line).frame};
  };
  const start = await back();
  await page.waitForTimeout(10000);
  const end = await back();
  const fps = (end.frame - start.frame) / ((end.at - start.at) / 1000);
  const loop = await page.evaluate(([a, b]) => window.__loop.filter(([began]) => began >= a && began <= b), [start.at, end.at]);
  const work = loop.map(([, w]) => w);
  const rate = loop.length / ((end.at - start.at) / 1000);
  row(`page: level 31 game frames per second, ${pixels}`, fps.toFixed(1), `goal 60; native ${nativeFps.toFixed(1)}`);
  row(`page: level 31 main-loop callbacks per second, ${pixels}`, rate.toFixed(1),
      `work per callback median ${median(work).toFixed(2)} ms, 95th percentile ${quantile(work, 0.95).toFixed(2)} ms`);
  await context.close();
}

await browser.close();
server.kill();
const cpu = readFileSync("/proc/cpuinfo", "utf8").match(/model name\s*:\s*(.*)/)[1];
console.log(`\n| measure | value | note |\n|---|---|---|\n${rows.map((r) => `| ${r.join(" | ")} |`).join("\n")}`);
console.log(`\n${cpu}, ${os.cpus().length} cores, load average ${os.loadavg().map((l) => l.toFixed(1)).join(" ")} at the end;`);
console.log("chromium headless with --disable-gpu (WebGL on SwiftShader), the native window under Xvfb (no GPU either)");
