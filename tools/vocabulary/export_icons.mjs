#!/usr/bin/env node
// Exports the vocabulary's pictures from the icon sets to levels/resources/zz/NAME.svg.
//
// icons.tsv names, per vocabulary name, the icon set and icon that depict it. Names the
// game draws itself (tools/art/vocabulary.py) are left out here: those the
// table marks none or poor, and those whose icon another name already shows (a child
// could not tell the two pictures apart), and those whose icon is in another set.
//
// Usage (from the repository root):
//   npm install --prefix tools/vocabulary
//   node tools/vocabulary/export_icons.mjs
import { readFileSync, writeFileSync, mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..", "..");
const out = join(root, "levels", "resources", "zz");
const require = createRequire(join(here, "package.json"));
const sets = {
  "fluent-emoji-flat": require("@iconify-json/fluent-emoji-flat/icons.json"),
  noto: require("@iconify-json/noto/icons.json"),
};

// Names drawn by the project although the table gives them an icon: the icon is
// already another name's picture.
const drawnInstead = new Set([
  "Alligator", "Anaconda", "Chameleon", "Clam", "Cock", "Crow", "Raven", "Hawk", "Jacket",
  "Piegon", "Reindeer", "Sealion", "Skincare",
]);

const SIZE = 256; // drawn size in the pictures scene, in pixels

function icon(set, id) {
  const data = sets[set];
  if (!data) throw new Error(`unknown icon set ${set}`);
  let name = id;
  for (let hops = 0; !data.icons[name] && data.aliases?.[name] && hops < 8; ++hops)
    name = data.aliases[name].parent;
  const found = data.icons[name];
  if (!found) throw new Error(`no icon ${set}:${id}`);
  return { body: found.body, width: found.width ?? data.width ?? 16, height: found.height ?? data.height ?? 16 };
}

const rows = readFileSync(join(here, "icons.tsv"), "utf8").trim().split("\n").slice(1).map((l) => l.split("\t"));
mkdirSync(out, { recursive: true });
let written = 0;
const skipped = [];
for (const [name, set, id, quality] of rows) {
  if (!(set in sets) || quality === "none" || quality === "poor" || drawnInstead.has(name)) {
    skipped.push(name);
    continue;
  }
  const { body, width, height } = icon(set, id);
  // The longer side is drawn at SIZE pixels; the other keeps the icon's proportions.
  const w = Math.round((SIZE * width) / Math.max(width, height));
  const h = Math.round((SIZE * height) / Math.max(width, height));
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${width} ${height}">` +
    `<!-- ${set}:${id} -->${body}</svg>\n`;
  writeFileSync(join(out, `${name}.svg`), svg);
  ++written;
}
console.log(`export_icons: ${written} written to ${out}; drawn by the project: ${skipped.join(", ")}`);
