// The page without a usable IndexedDB: a browser that has none (some private windows)
// and one whose database cannot be opened (damaged). Each still plays from a fresh store:
// the menu comes up, the game's log has exactly one line saying so and why, and the page
// throws nothing.
//
// Usage: node tests/web/store_fallback.mjs   (after tests/web/setup.sh and tools/web.sh)
// QUIRK_WEB_BUILD (default build-web). Ends with "N passed, N failed"; exits 1 on a failure.

import {spawn} from "node:child_process";
import {existsSync} from "node:fs";
import path from "node:path";
import {createInterface} from "node:readline";
import {fileURLToPath} from "node:url";
import {chromium} from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const buildDir = path.resolve(process.env.QUIRK_WEB_BUILD || path.join(root, "build-web"));
const WAIT = 20000;

// How each case spoils the browser's database before the page's own script runs.
const cases = [
  {name: "no IndexedDB at all", spoil: "missing", says: "the browser has no IndexedDB"},
  {name: "an IndexedDB that cannot be opened", spoil: "damaged", says: "the database is damaged"},
];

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

async function main() {
  if (!existsSync(path.join(buildDir, "quirk.html"))) {
    console.log(`FAIL the build: ${buildDir}/quirk.html is missing (run tools/web.sh)`);
    console.log("0 passed, 1 failed");
    process.exit(1);
  }
  const {server, base} = await serve();
  const browser = await chromium.launch({executablePath: "/usr/bin/chromium", headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking"]});
  let passed = 0, failed = 0;
  for (const c of cases) {
    const context = await browser.newContext({viewport: {width: 360, height: 640}});
    await context.addInitScript((spoil) => {
      const broken = {open: () => { throw new Error("the database is damaged"); }};
      Object.defineProperty(window, "indexedDB", {get: () => (spoil === "missing" ? undefined : broken)});
    }, c.spoil);
    const page = await context.newPage();
    const events = [], errors = [];
    page.on("console", (m) => {
      const text = m.text();
      if (text.startsWith("{")) {
        try { events.push(JSON.parse(text)); } catch { /* not a trace line */ }
      }
    });
    page.on("pageerror", (e) => errors.push(e.message));
    try {
      await page.goto(`${base}quirk.html?trace`);
      const until = Date.now() + WAIT;
      while (!events.some((e) => e.event === "scene" && e.name === "menu") && Date.now() < until)
        await page.waitForTimeout(100);
      if (!events.some((e) => e.event === "scene" && e.name === "menu")) throw new Error("the menu never came up");
      const logs = events.filter((e) => e.event === "log").map((e) => e.text);
      const told = logs.filter((t) => t.includes("saved progress cannot be read"));
      if (told.length !== 1) throw new Error(`told ${told.length} times: ${JSON.stringify(logs)}`);
      if (!told[0].includes(c.says)) throw new Error(`the line does not say why: ${told[0]}`);
      if (errors.length) throw new Error(`page errors: ${errors.join("; ")}`);
      passed++;
      console.log(`ok   ${c.name}: the menu comes up and one line says "${told[0]}"`);
    } catch (error) {
      failed++;
      console.log(`FAIL ${c.name}: ${error.message}`);
    }
    await context.close();
  }
  await browser.close();
  server.kill();
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAIL ${error.stack || error}`);
  console.log("0 passed, 1 failed");
  process.exit(1);
});
