// The browser page in Debian's headless Chromium on a phone-sized portrait screen, served from
// a loopback server: the page loads and the game reaches Main (the page's ready signal); it
// neither scrolls nor zooms nor opens a long-press menu and keeps to the safe area; the
// picture shows the HUD's build button in its colour and the island in the sea; a click on the
// build button opens the build list; a task the autoplayer claimed is still claimed after a
// reload (the store came back from IndexedDB); there, two spreading fingers zoom in and a tap
// on the build button opens the build list.
//   usage: node --experimental-websocket page_test.mjs PAGE_DIR [SCREENSHOT.png]
// Prints the time to Main and the page's download size, part by part; fails when the download,
// gzip-compressed, is over its budget.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { claimKept, serve, sleep, startBrowser, stateExpr } from './chromium.mjs';

const pageDir = process.argv[2];
const screenshotFile = process.argv[3];
const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/`;
let browser;
let failed = false;
try {
  browser = await startBrowser(240_000);
  const { newPage, evaluate, until } = browser;
  const stateOf = (page) => evaluate(page, stateExpr);
  let page = await newPage();

  const t0 = Date.now();
  await page('Page.navigate', { url: base });
  await until('Main', page, 'document.body.dataset.state', (v) => v === 'Main');
  console.log(`time to Main: ${Date.now() - t0} ms`);
  const fresh = await stateOf(page);
  if (fresh.current_task !== null) throw new Error(`a new game has a claimed task: ${fresh.current_task}`);
  await sleep(1000);  // the windows' opening animations

  // A phone's page: no scrolling or zooming of the page, no long-press menu, and the game
  // inside the safe area.
  const phone = await evaluate(page, `(() => {
    const body = getComputedStyle(document.body), html = getComputedStyle(document.documentElement);
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.getElementById('canvas').dispatchEvent(menu);
    window.scrollTo(0, 500);
    return { viewport: document.querySelector('meta[name=viewport]').content, touch: html.touchAction,
             overflow: body.overflow, menu: menu.defaultPrevented, scrolled: window.scrollY,
             insetRule: [...document.styleSheets[0].cssRules].some((r) => r.cssText.includes('safe-area-inset-bottom')) };
  })()`);
  if (!(phone.viewport.includes('user-scalable=no') && phone.viewport.includes('viewport-fit=cover') &&
        phone.touch === 'none' && phone.overflow === 'hidden' && phone.menu && phone.scrolled === 0 && phone.insetRule))
    throw new Error(`not a phone's page: ${JSON.stringify(phone)}`);

  if (screenshotFile) {
    const shot = await page('Page.captureScreenshot', { format: 'png' });
    writeFileSync(screenshotFile, Buffer.from(shot.data, 'base64'));
  }
  // The canvas's pixels at points given in its own pixels, origin at the bottom left.
  const pixels = (points) => evaluate(page, `(() => {
    const c = document.getElementById('canvas');
    const d = document.createElement('canvas');
    d.width = c.width; d.height = c.height;
    const g = d.getContext('2d');
    g.drawImage(c, 0, 0);
    return ${JSON.stringify(points)}.map(([x, y]) =>
      Array.from(g.getImageData(Math.floor(x), c.height - 1 - Math.floor(y), 1, 1).data.slice(0, 3)));
  })()`);
  const buildButton = async () => JSON.parse(await evaluate(page,
    "Module.ccall('islet_web_ui', 'string', ['string', 'string'], ['MainWindow', 'Root/Button/BtnFac/Btn'])"));
  // The middle of the build button in the page's CSS pixels.
  const buttonCentre = async () => {
    const b = await buildButton();
    const r = await evaluate(page, "(() => { const r = document.getElementById('canvas').getBoundingClientRect(); " +
                                   'return [r.left, r.top]; })()');
    return [r[0] + ((b.x0 + b.x1) / 2) * (b.cssWidth / b.width),
            r[1] + (b.height - (b.y0 + b.y1) / 2) * (b.cssHeight / b.height)];
  };
  const button = await buildButton();
  if (!button) throw new Error('the build button is not drawn');
  if (button.width !== 450 || button.height !== 800) throw new Error(`the canvas is ${button.width}x${button.height}`);
  // The HUD: the build button's own colour somewhere along its edges, where its label is not.
  const edge = [];
  for (const fy of [0.08, 0.92])
    for (let fx = 0.1; fx < 0.95; fx += 0.05)
      edge.push([button.x0 + (button.x1 - button.x0) * fx, button.y0 + (button.y1 - button.y0) * fy]);
  const want = button.color.slice(0, 3).map((c) => c * 255);
  const near = (got, rgb, tolerance) => got.every((v, i) => Math.abs(v - rgb[i]) <= tolerance);
  if (!(await pixels(edge)).some((px) => near(px, want, 3)))
    throw new Error(`the build button's colour ${want} is nowhere on it`);
  // The island in the sea: the top of the screen is sea (blue over red), the middle is not all sea.
  const [sea] = await pixels([[225, 770]]);
  if (!(sea[2] > sea[0] + 40)) throw new Error(`the top of the screen is not sea: ${sea}`);
  const middle = await pixels([[150, 400], [225, 400], [300, 400], [225, 350], [225, 450]]);
  if (middle.every((px) => near(px, sea, 12))) throw new Error('no island in the middle of the screen');

  // A wheel notch up over the island pinches the fingers apart: the camera zooms in, and the
  // island covers more of a row.
  const row = [];
  for (let x = 0; x < 450; x += 3) row.push([x, 430]);
  // Land is warm (sand, wood, leaves: more red than blue); the sea moves and shades, but stays blue.
  const islandWidth = async () => (await pixels(row)).filter((px) => px[0] > px[2] + 20).length;
  const widthBefore = await islandWidth();
  await page('Input.dispatchMouseEvent', { type: 'mouseWheel', x: 225, y: 370, deltaX: 0, deltaY: -120 });
  await sleep(1500);
  const widthAfter = await islandWidth();
  console.log(`island across a row: ${widthBefore} samples, ${widthAfter} after a wheel notch`);
  if (!(widthAfter > widthBefore)) throw new Error('a wheel notch up did not zoom in');

  // A click where the build button is drawn opens the build list.
  console.log(`audio before the first click: ${await evaluate(page, 'window.isletAudioState()')}`);
  const [cx, cy] = await buttonCentre();
  for (const type of ['mousePressed', 'mouseReleased'])
    await page('Input.dispatchMouseEvent', { type, x: cx, y: cy, button: 'left', clickCount: 1 });
  await until('the build list', page, "JSON.parse(Module.ccall('islet_web_state', 'string')).windows_open",
              (v) => Array.isArray(v) && v.includes('FacilityWindow'));
  // That click also let the page's sound start (browsers hold it until a gesture).
  await until('the audio context running', page, 'window.isletAudioState()', (v) => v === 'running');

  // The autoplayer claims the first building; the claim is copied out to IndexedDB.
  page = await newPage();
  await page('Page.navigate', { url: `${base}?autoplay=1&speed=30` });
  await until('Main', page, 'document.body.dataset.state', (v) => v === 'Main');
  const claimed = await until('a claimed task', page,
                              "JSON.parse(Module.ccall('islet_web_state', 'string')).current_task",
                              (v) => v !== null && v !== undefined);
  const synced = Number(await evaluate(page, 'document.body.dataset.synced || 0'));
  await until('the copy out', page, 'Number(document.body.dataset.synced || 0)', (v) => v >= synced + 2);

  await page('Page.navigate', { url: base });
  await until('Main after the reload', page, 'document.body.dataset.state', (v) => v === 'Main');
  const after = await stateOf(page);
  const kept = claimKept(after, claimed);
  console.log(`claimed task ${claimed}; after the reload: current ${after.current_task}, ` +
              `schedule ${JSON.stringify(after.schedule)}`);
  if (!kept) { console.log('FAIL: the claimed task was lost in the reload'); failed = true; }

  // Fingers: two spreading apart pinch the camera in (the island covers more of a row), and a
  // tap on the build button opens the build list.
  await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const touch = (type, points) => page('Input.dispatchTouchEvent',
    { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  const beforePinch = await islandWidth();
  await touch('touchStart', [[195, 370], [255, 370]]);
  for (let step = 1; step <= 6; ++step) {
    await touch('touchMove', [[195 - step * 10, 370], [255 + step * 10, 370]]);
    await sleep(50);
  }
  await touch('touchEnd', []);
  await sleep(1000);
  const afterPinch = await islandWidth();
  console.log(`island across a row: ${beforePinch} samples, ${afterPinch} after a two-finger pinch`);
  if (!(afterPinch > beforePinch)) { console.log('FAIL: spreading two fingers did not zoom in'); failed = true; }
  await touch('touchStart', [await buttonCentre()]);
  await sleep(100);
  await touch('touchEnd', []);
  await until('the build list after a tap', page,
              "JSON.parse(Module.ccall('islet_web_state', 'string')).windows_open",
              (v) => Array.isArray(v) && v.includes('FacilityWindow'));
} catch (e) {
  console.log(`FAIL: ${e.message}`);
  failed = true;
} finally {
  if (failed && browser?.consoleLines.length)
    console.log(`the page's console:\n  ${browser.consoleLines.join('\n  ')}`);
  await browser?.close();
  server.close();
}

// The download, part by part, and the .data's parts (as the loader lists its files), each
// compressed alone. Over the budget the test fails.
const kBudget = 1_500_000;
const gz = (bytes) => gzipSync(bytes, { level: 9 }).length;
let raw = 0, packed = 0;
for (const f of ['islet_page.wasm', 'islet_page.js', 'islet_page.data', 'index.html', 'sw.js',
                 'manifest.webmanifest', 'build.json']) {
  const bytes = readFileSync(join(pageDir, f));
  raw += bytes.length;
  packed += gz(bytes);
  console.log(`  ${f}: ${bytes.length} bytes, ${gz(bytes)} gzip-compressed`);
}
const data = readFileSync(join(pageDir, 'islet_page.data'));
const listed = readFileSync(join(pageDir, 'islet_page.js'), 'utf8').match(/loadPackage\(\{"files":(\[[^\]]*\])/);
const parts = new Map();
for (const { filename, start, end } of listed ? JSON.parse(listed[1]) : []) {
  const part = filename.split('/').slice(0, filename.startsWith('/content/') ? 3 : 2).join('/');
  parts.set(part, [...(parts.get(part) || []), data.subarray(start, end)]);
}
for (const [part, pieces] of [...parts].sort()) {
  const bytes = Buffer.concat(pieces);
  console.log(`    of the .data, ${part}: ${pieces.length} files, ${bytes.length} bytes, ${gz(bytes)} gzip-compressed`);
}
console.log(`download: ${raw} bytes, ${packed} bytes gzip-compressed (the icons, fetched on installing, aside); ` +
            `the budget is ${kBudget}`);
if (parts.size === 0) {
  console.log("FAIL: islet_page.js does not list the .data's files");
  failed = true;
}
if (packed > kBudget) {
  console.log(`FAIL: the download is ${packed - kBudget} bytes over its budget`);
  failed = true;
}
process.exit(failed ? 1 : 0);
