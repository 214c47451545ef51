// What the page tests share: a loopback server of the page's folder, Debian's headless Chromium
// and a minimal DevTools protocol client over it.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.json': 'application/json',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// Serves `pageDir`; `override(path)` may return a body of its own for a path (a damaged file).
export function serve(pageDir, override = () => undefined) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = join(pageDir, path === '/' ? 'index.html' : path);
    if (!file.startsWith(pageDir)) { res.writeHead(404).end(); return; }
    try {
      const body = override(path) ?? readFileSync(file);
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' }).end(body);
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

// Starts Chromium in a fresh profile. newPage() opens a tab in a browser context of its own
// (its own IndexedDB), or in `context` when given (tabs of one browser); each page's warnings
// and errors are kept in `consoleLines`. close() ends Chromium and removes the profile.
export async function startBrowser(deadlineMs) {
  const deadline = Date.now() + deadlineMs;
  const profile = mkdtempSync(join(tmpdir(), 'islet-chromium-'));
  const chromium = await launchChromium(profile);
  // A test stopped from outside (ctest's timeout) takes its Chromium with it.
  const endChromium = () => { try { process.kill(-chromium.proc.pid, 'SIGKILL'); } catch {} };
  process.on('exit', endChromium);
  process.on('SIGTERM', () => process.exit(1));
  const ws = new WebSocket(chromium.url);
  await new Promise((ok, fail) => { ws.onopen = ok; ws.onerror = fail; });
  let next = 1;
  const waiting = new Map();
  const consoleLines = [];
  ws.onmessage = (e) => {
    const msg = JSON.parse(e.data);
    if (msg.method === 'Runtime.consoleAPICalled' && ['error', 'warning'].includes(msg.params.type))
      consoleLines.push(msg.params.args.map((a) => a.value ?? a.description).join(' '));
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
  const newContext = async () => (await send('Target.createBrowserContext')).browserContextId;
  const newPage = async (context) => {
    const browserContextId = context ?? await newContext();
    const { targetId } = await send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
    const page = (method, params) => send(method, params, sessionId);
    page.targetId = targetId;
    page.context = browserContextId;
    await page('Page.enable');
    await page('Runtime.enable');
    await page('Emulation.setDeviceMetricsOverride', { width: 450, height: 800, deviceScaleFactor: 1, mobile: true });
    return page;
  };
  const evaluate = async (page, expression) => {
    const r = await page('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) return undefined;
    return r.result.value;
  };
  // Polls `expression` until `test` holds; fails past the test's deadline.
  const until = async (what, page, expression, test) => {
    for (;;) {
      const v = await evaluate(page, expression);
      if (test(v)) return v;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what} (last: ${JSON.stringify(v)})`);
      await new Promise((ok) => setTimeout(ok, 100));
    }
  };
  const close = async () => {
    ws.close();
    const exited = new Promise((ok) => chromium.proc.on('exit', ok));
    process.kill(-chromium.proc.pid, 'SIGTERM');
    await exited;
    rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  };
  return { send, newContext, newPage, evaluate, until, close, consoleLines };
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
export const stateExpr = "JSON.parse(Module.ccall('islet_web_state', 'string'))";
// Whether a game state still has task `id` claimed, or has gone on with it since.
export const claimKept = (state, id) => state.current_task === id || (state.schedule || []).includes(id) ||
  !['None', 'Unclaim', undefined].includes(state.tasks?.[id]?.state);
