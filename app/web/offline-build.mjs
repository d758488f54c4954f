// Writes the page's service worker (sw.js) into a built site: the worker of app/web/sw.js with
// this build's version and the SHA-256 of every file the game needs to start offline. The
// version is a hash of those hashes, so any changed file makes a new version, and an unchanged
// build keeps its version (and the players' caches).
// Usage: node app/web/offline-build.mjs SITE_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const template = path.join(path.dirname(fileURLToPath(import.meta.url)), 'sw.js');
// What a page of the site may load: its page, scripts, module, packed content, manifest, pictures.
const kept = /\.(html|js|wasm|data|webmanifest|json|png|css)$/;
const folders = ['', 'icons/'];

export function siteFiles(site) {
  const names = [];
  for (const folder of folders) {
    const dir = path.join(site, folder);
    if (!fs.existsSync(dir)) continue;
    for (const entry of fs.readdirSync(dir, { withFileTypes: true }))
      if (entry.isFile() && kept.test(entry.name) && !(folder === '' && entry.name === 'sw.js'))
        names.push(folder + entry.name);
  }
  return names.sort();
}

export function writeServiceWorker(site) {
  const files = {};
  for (const name of siteFiles(site))
    files[name] = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, name))).digest('hex');
  const all = crypto.createHash('sha256');
  for (const [name, hash] of Object.entries(files)) all.update(`${name} ${hash}\n`);
  const version = all.digest('hex').slice(0, 16);
  const source = fs.readFileSync(template, 'utf8');
  const marker = /\/\* BUILD \*\/ \{[^\n]*\}/;
  if (!marker.test(source)) throw new Error(`${template}: no /* BUILD */ line to fill`);
  const build = JSON.stringify({ version, files }, null, 2);
  fs.writeFileSync(path.join(site, 'sw.js'), source.replace(marker, () => `/* BUILD */ ${build}`));
  return { version, files };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const site = path.resolve(process.argv[2] || 'build/web/app');
  const { version, files } = writeServiceWorker(site);
  console.log(`offline: version ${version}, ${Object.keys(files).length} files in ${path.join(site, 'sw.js')}`);
}
