// The browser page in Debian's headless Chromium, served from a loopback server: the page
// loads and the game reaches Main (the page's ready signal), and a task the autoplayer claimed
// is still claimed after a reload (the store came back from IndexedDB).
//   usage: node --experimental-websocket page_test.mjs PAGE_DIR
// Prints the time to Main and the page's download size.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const pageDir = process.argv[2];
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const deadline = Date.now() + 240_000;  // the whole test stops by itself

function serve() {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = join(pageDir, path === '/' ? 'index.html' : path);
    if (!file.startsWith(pageDir)) { res.writeHead(404).end(); return; }
    try {
      const body = readFileSync(file);
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' }).end(body);
    } catch { res.writeHead(404).end(); }
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

function launchChromium(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank'];
  if (process.geteuid() === 0) args.unshift('--no-sandbox');
  // Its own process group, so that its helper processes end with it.
  const proc = spawn('/usr/bin/chromium', args, { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  return new Promise((ok, fail) => {
    let text = '';
    proc.stderr.on('data', (d) => {
      text += d;
      const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (m) ok({ proc, url: m[1] });
    });
    proc.on('exit', (code) => fail(new Error(`chromium exited (${code}): ${text}`)));
  });
}

// A minimal DevTools protocol client over one page session.
async function connect(url) {
  const ws = new WebSocket(url);
  await new Promise((ok, fail) => { ws.onopen = ok; ws.onerror = fail; });
  let next = 1;
  const waiting = new Map();
  ws.onmessage = (e) => {
    const msg = JSON.parse(e.data);
    const w = waiting.get(msg.id);
    if (!w) return;
    waiting.delete(msg.id);
    if (msg.error) w.fail(new Error(JSON.stringify(msg.error))); else w.ok(msg.result);
  };
  const send = (method, params = {}, sessionId) => new Promise((ok, fail) => {
    const id = next++;
    waiting.set(id, { ok, fail });
    ws.send(JSON.stringify({ id, method, params, sessionId }));
  });
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const page = (method, params) => send(method, params, sessionId);
  await page('Page.enable');
  await page('Runtime.enable');
  return { ws, page };
}

async function evaluate(page, expression) {
  const r = await page('Runtime.evaluate', { expression, returnByValue: true });
  if (r.exceptionDetails) return undefined;
  return r.result.value;
}

async function until(what, page, expression, test) {
  for (;;) {
    const v = await evaluate(page, expression);
    if (test(v)) return v;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what} (last: ${JSON.stringify(v)})`);
    await new Promise((ok) => setTimeout(ok, 100));
  }
}

const stateOf = (page) => evaluate(page, "JSON.parse(Module.ccall('islet_web_state', 'string'))");

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'islet-chromium-'));
let chromium;
let failed = false;
try {
  chromium = await launchChromium(profile);
  const { ws, page } = await connect(chromium.url);

  const t0 = Date.now();
  await page('Page.navigate', { url: base });
  await until('Main', page, 'document.body.dataset.state', (v) => v === 'Main');
  console.log(`time to Main: ${Date.now() - t0} ms`);
  const fresh = await stateOf(page);
  if (fresh.current_task !== null) throw new Error(`a new game has a claimed task: ${fresh.current_task}`);

  // The autoplayer claims the first building; the claim is copied out to IndexedDB.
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
  const kept = after.current_task === claimed || (after.schedule || []).includes(claimed);
  console.log(`claimed task ${claimed}; after the reload: current ${after.current_task}, ` +
              `schedule ${JSON.stringify(after.schedule)}`);
  if (!kept) { console.log('FAIL: the claimed task was lost in the reload'); failed = true; }
  ws.close();
} catch (e) {
  console.log(`FAIL: ${e.message}`);
  failed = true;
} finally {
  if (chromium) {
    const exited = new Promise((ok) => chromium.proc.on('exit', ok));
    process.kill(-chromium.proc.pid, 'SIGTERM');
    await exited;
  }
  server.close();
  rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
}

let raw = 0, packed = 0;
for (const f of ['islet_page.wasm', 'islet_page.js', 'islet_page.data', 'index.html']) {
  raw += statSync(join(pageDir, f)).size;
  packed += gzipSync(readFileSync(join(pageDir, f)), { level: 9 }).length;
}
console.log(`download: ${raw} bytes, ${packed} bytes gzip-compressed`);
process.exit(failed ? 1 : 0);
