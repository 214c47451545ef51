// The page installed and offline, in headless Chromium: the manifest names the app with its
// icons; the service worker caches this build, so a reload with the network offline still
// reaches Main; a new build served replaces the cache whole; a damaged .wasm or .data makes the
// page say it could not load and offer a reload, and nothing damaged is cached.
//   usage: node --experimental-websocket offline_test.mjs PAGE_DIR CMAKE PAGE_FILES_SCRIPT SOURCE_DIR
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, startBrowser } from './chromium.mjs';

const [pageDir, cmake, pageFiles, sourceDir] = process.argv.slice(2);
let served = pageDir;  // the build the server has now
let damaged = null;    // a file served damaged
let requests = 0;
const server = await serve(pageDir, (path) => {
  ++requests;
  const name = path.slice(1);
  if (name === damaged) {
    const body = readFileSync(join(served, name));
    for (let i = body.length >> 1; i < (body.length >> 1) + 64 && i < body.length; ++i) body[i] ^= 0x5a;
    return body;
  }
  return served === pageDir ? undefined : readFileSync(join(served, name === '' ? 'index.html' : name));
});
const base = `http://127.0.0.1:${server.address().port}/`;
const newBuild = mkdtempSync(join(tmpdir(), 'islet-page-'));
let browser;
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };
try {
  browser = await startBrowser(240_000);
  const { newPage, evaluate, until } = browser;
  const cacheNames = (page) => evaluate(page, 'caches.keys()');
  const build = () => JSON.parse(readFileSync(join(served, 'build.json'), 'utf8')).build;

  // The manifest: a standalone portrait app with its two icons.
  const page = await newPage();
  await page('Page.navigate', { url: base });
  await until('Main', page, 'document.body.dataset.state', (v) => v === 'Main');
  const manifest = await evaluate(page, `(async () => {
    const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    m.iconSizes = await Promise.all(m.icons.map(async (i) => {
      const b = new DataView(await (await fetch(i.src)).arrayBuffer());
      return b.getUint32(0) === 0x89504e47 ? b.getUint32(16) + 'x' + b.getUint32(20) : 'not a PNG';
    }));
    return m; })()`);
  check(manifest.name === 'islet' && manifest.short_name === 'islet' && manifest.display === 'standalone' &&
        manifest.orientation === 'portrait' && manifest.theme_color && manifest.background_color,
        `the manifest: ${JSON.stringify(manifest)}`);
  check(JSON.stringify(manifest.iconSizes) === JSON.stringify(['192x192', '512x512']) &&
        JSON.stringify(manifest.icons.map((i) => i.sizes)) === JSON.stringify(['192x192', '512x512']),
        `the icons: ${JSON.stringify(manifest.icons)} are ${JSON.stringify(manifest.iconSizes)}`);

  // Offline: once the worker has the build, a reload without the network reaches Main.
  await until('the service worker', page, 'navigator.serviceWorker.controller !== null', (v) => v === true);
  check(JSON.stringify(await cacheNames(page)) === JSON.stringify([`islet-${build()}`]),
        `the caches are ${JSON.stringify(await cacheNames(page))}`);
  await page('Network.enable');
  await page('Network.emulateNetworkConditions',
             { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const before = requests;
  await page('Page.reload');
  await until('Main offline', page, 'document.body.dataset.state', (v) => v === 'Main');
  check(requests === before, `offline, the page asked the server ${requests - before} time(s)`);
  await page('Network.emulateNetworkConditions',
             { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  // A new build: the worker caches it beside the old one, the next start takes it whole.
  cpSync(pageDir, newBuild, { recursive: true });
  writeFileSync(join(newBuild, 'index.html'), readFileSync(join(pageDir, 'index.html'), 'utf8') + '<!-- new build -->\n');
  execFileSync(cmake, [`-DPAGE_DIR=${newBuild}`, `-DSOURCE_DIR=${sourceDir}`, `-DICON_DIR=${join(pageDir, 'content/Atlas')}`,
                       '-P', pageFiles]);
  served = newBuild;
  await page('Page.reload');
  await until('Main on the old build', page, 'document.body.dataset.state', (v) => v === 'Main');
  await until('the new build installed', page,
              'navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)', (v) => v === true);
  await page('Page.reload');
  await until('the new build', page, "document.documentElement.innerHTML.includes('new build')", (v) => v === true);
  await until('Main on the new build', page, 'document.body.dataset.state', (v) => v === 'Main');
  check(JSON.stringify(await cacheNames(page)) === JSON.stringify([`islet-${build()}`]),
        `after the new build the caches are ${JSON.stringify(await cacheNames(page))}`);

  // A damaged download: the page says so and offers a reload; the worker caches nothing.
  for (const name of ['islet_page.wasm', 'islet_page.data']) {
    damaged = name;
    const p = await newPage();
    await p('Page.navigate', { url: base });
    await until(`the failure on a damaged ${name}`, p, 'document.body.dataset.page', (v) => v === 'failed');
    const shown = await evaluate(p, "document.getElementById('failed').innerText");
    check(shown.includes('islet could not load') && shown.includes('Reload'), `a damaged ${name}: the page says ${JSON.stringify(shown)}`);
    await evaluate(p, 'navigator.serviceWorker.getRegistration().then((r) => r && new Promise((ok) => { ' +
                      'const w = r.installing; if (!w) return ok(); w.onstatechange = () => w.state === "redundant" && ok(); }))');
    check(JSON.stringify(await cacheNames(p)) === '[]', `a damaged ${name} was cached: ${JSON.stringify(await cacheNames(p))}`);
  }
  damaged = null;
} catch (e) {
  failures.push(e.message);
} finally {
  await browser?.close();
  server.close();
  rmSync(newBuild, { recursive: true, force: true });
}
for (const f of failures) console.log(`FAIL: ${f}`);
if (failures.length && browser?.consoleLines.length)
  console.log(`the page's console:\n  ${browser.consoleLines.join('\n  ')}`);
process.exit(failures.length ? 1 : 0);
