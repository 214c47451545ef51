// The page's store in headless Chromium: one game per browser (a second tab of the same browser
// is refused, boots nothing and writes nothing while the first plays, and takes over once the
// first has closed); without IndexedDB, over the quota or with a saved copy it cannot read, the
// page plays in memory, says in one line that progress will not be saved, and leaves the saved
// copy as it was; what was claimed before the page went away (pagehide) is there after a
// reload; a page killed while it copies the store out leaves a complete store.
//   usage: node --experimental-websocket store_test.mjs PAGE_DIR
import { claimKept, serve, sleep, startBrowser, stateExpr } from './chromium.mjs';

const pageDir = process.argv[2];
// blank.html: a page of the same origin without the game, to read and change its saved copy.
const server = await serve(pageDir, (path) => (path === '/blank.html' ? '<!doctype html><title>blank</title>' : undefined));
const base = `http://127.0.0.1:${server.address().port}/`;
let browser;
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };
try {
  browser = await startBrowser(240_000);
  const { send, newContext, newPage, evaluate, until } = browser;
  const notice = (page) => evaluate(page, "document.getElementById('notice').textContent");
  // The page's saved copy: its IndexedDB table, read from a page of the same origin.
  const withTable = (mode, body) => `new Promise((ok, fail) => {
    const r = indexedDB.open('/data');
    r.onsuccess = () => { const x = r.result.transaction(['FILE_DATA'], '${mode}');
      const t = x.objectStore('FILE_DATA'); const out = (() => { ${body} })();
      x.oncomplete = () => { r.result.close(); ok(out); }; x.onabort = () => fail(x.error); };
    r.onerror = () => fail(r.error); })`;
  const records = (page) => evaluate(page, withTable('readonly', `const all = {};
    const c = t.openCursor(); c.onsuccess = () => { const k = c.result; if (!k) return;
      all[k.key] = [k.value.mode, k.value.timestamp.getTime(), k.value.contents ? Array.from(k.value.contents).join() : null];
      k.continue(); };
    return all;`));
  const booted = (page) => evaluate(page,
    "typeof Module.ccall === 'function' || performance.getEntriesByType('resource')" +
    ".some((e) => /islet_page\\.(js|wasm|data)/.test(e.name))");

  // The first tab plays and saves.
  const first = await newPage();
  await first('Page.navigate', { url: `${base}?autoplay=1&speed=30` });
  await until('Main in the first tab', first, 'document.body.dataset.state', (v) => v === 'Main');
  const claimed = await until('a claimed task', first, `${stateExpr}.current_task`, (v) => v != null);

  // A second tab of the same browser is refused: it says why and loads nothing of the game.
  const second = await newPage(first.context);
  await second('Page.navigate', { url: base });
  await until('the refusal', second, 'document.body.dataset.page', (v) => v === 'refused');
  const text = await evaluate(second, "document.getElementById('refused').innerText");
  check(text.includes('islet is already open in another tab'), `the second tab says ${JSON.stringify(text)}`);
  check(!(await booted(second)), 'the refused tab loaded the game');
  // Its button does not take over while the first tab plays; the first tab, in front again,
  // goes on playing.
  await evaluate(second, "document.getElementById('take-over').click()");
  await first('Page.bringToFront');
  const before = (await evaluate(first, stateExpr)).frames;
  await sleep(1500);
  check(await evaluate(second, 'document.body.dataset.page') === 'refused', 'the button took over from a playing tab');
  check(!(await booted(second)), 'the refused tab loaded the game after its button');
  check((await evaluate(first, stateExpr)).frames > before, 'the first tab stopped when the second opened');

  // Once the first tab has closed, the button takes over, with the first tab's game.
  await send('Target.closeTarget', { targetId: first.targetId });
  await sleep(500);
  await evaluate(second, "document.getElementById('take-over').click()");
  await until('Main in the second tab', second, 'document.body.dataset.state', (v) => v === 'Main');
  const after = await evaluate(second, stateExpr);
  check(claimKept(after, claimed),
        `the first tab's claim ${claimed} is not in the game the second tab took over`);

  // No IndexedDB (a private window, storage turned off): the page plays and says so.
  const blockers = {
    'no indexedDB': "Object.defineProperty(window, 'indexedDB', { get: () => undefined });",
    'indexedDB refused': "Object.defineProperty(window, 'indexedDB', { get: () => ({ open() { " +
                         "throw new DOMException('access denied', 'SecurityError'); } }) });",
  };
  for (const [name, script] of Object.entries(blockers)) {
    const page = await newPage();
    await page('Page.addScriptToEvaluateOnNewDocument', { source: script });
    await page('Page.navigate', { url: `${base}?autoplay=1&speed=30` });
    await until(`Main with ${name}`, page, 'document.body.dataset.state', (v) => v === 'Main');
    await until(`a claim with ${name}`, page, `${stateExpr}.current_task`, (v) => v != null);
    check(await notice(page) === "progress will not be saved: this browser does not let the page keep it " +
          '(a private window, or storage turned off)', `${name}: the page says ${JSON.stringify(await notice(page))}`);
  }

  // Over the quota: the page says so and plays on; once there is room again the next copy out
  // lands, and the line goes. What was claimed meanwhile is copied out as the page goes away.
  {
    const page = await newPage();
    await page('Page.navigate', { url: base });
    await until('Main', page, 'document.body.dataset.state', (v) => v === 'Main');
    await page('Storage.overrideQuotaForOrigin', { origin: base.slice(0, -1), quotaSize: 1 });
    await page('Page.navigate', { url: `${base}?autoplay=1&speed=30` });
    await until('the full quota', page, 'document.body.dataset.storage', (v) => v === 'full');
    check(await notice(page) === "progress will not be saved: the browser's storage for this page is full",
          `over the quota the page says ${JSON.stringify(await notice(page))}`);
    const claim = await until('a claim over the quota', page, `${stateExpr}.current_task`, (v) => v != null);
    await page('Storage.overrideQuotaForOrigin', { origin: base.slice(0, -1) });
    await page('Page.navigate', { url: base });
    await until('Main after the reload', page, 'document.body.dataset.state', (v) => v === 'Main');
    const after = await evaluate(page, stateExpr);
    check(claimKept(after, claim),
          `the claim ${claim} made before the page went away is lost (now ${after.current_task})`);
    check(await notice(page) === '', 'the line stays once there is room');
  }

  // A saved copy the page cannot read is left as it was while the game plays in memory.
  {
    const page = await newPage();
    await page('Page.navigate', { url: `${base}?autoplay=1&speed=30` });
    await until('Main', page, 'document.body.dataset.state', (v) => v === 'Main');
    await until('a claim', page, `${stateExpr}.current_task`, (v) => v != null);
    await page('Page.navigate', { url: `${base}blank.html` });  // the same origin, without the game
    const saved = await records(page);
    check(Object.keys(saved).length > 0, 'nothing was saved');
    await evaluate(page, withTable('readwrite', "t.put({ timestamp: new Date(), mode: 33188 }, '/data/stray')"));
    await page('Page.navigate', { url: `${base}?autoplay=1&speed=30` });
    await until('Main on an unreadable copy', page, 'document.body.dataset.state', (v) => v === 'Main');
    check(await notice(page) === 'progress will not be saved: the saved game could not be read, and it is kept as it is',
          `on an unreadable copy the page says ${JSON.stringify(await notice(page))}`);
    await until('a claim in memory', page, `${stateExpr}.current_task`, (v) => v != null);
    await sleep(1500);
    await page('Page.navigate', { url: `${base}blank.html` });
    const kept = await records(page);
    delete kept['/data/stray'];
    check(JSON.stringify(kept) === JSON.stringify(saved), 'the unreadable copy was written over');
  }

  // A page killed while it copies the store out: the next one opens a complete store.
  {
    const context = await newContext();
    let page = await newPage(context);
    await page('Page.navigate', { url: `${base}?autoplay=1&speed=30` });
    await until('Main', page, 'document.body.dataset.state', (v) => v === 'Main');
    const claim = await until('a claim', page, `${stateExpr}.current_task`, (v) => v != null);
    const copies = Number(await evaluate(page, 'document.body.dataset.synced'));
    await until('the claim copied out', page, 'Number(document.body.dataset.synced)', (v) => v >= copies + 2);
    // A large file beside the store makes each copy long enough to be caught under way.
    await evaluate(page, "FS.writeFile('/data/ballast', new Uint8Array(16 << 20).fill(7))");
    await until('a copy under way', page, 'Number(document.body.dataset.pending)', (v) => v > 0);
    page('Page.crash').catch(() => {});  // answered by no one: the page is gone
    await sleep(500);
    page = await newPage(context);
    await page('Page.navigate', { url: base });
    await until('Main after the kill', page, 'document.body.dataset.state', (v) => v === 'Main');
    const after = await evaluate(page, stateExpr);
    check(claimKept(after, claim),
          `after the kill the claim ${claim} is lost (now ${after.current_task})`);
    check(!browser.consoleLines.some((l) => l.includes('not a readable store')), 'the store was set aside after the kill');
    check(await notice(page) === '', 'after the kill the page says progress will not be saved');
  }
} catch (e) {
  failures.push(e.message);
} finally {
  await browser?.close();
  server.close();
}
for (const f of failures) console.log(`FAIL: ${f}`);
if (failures.length && browser?.consoleLines.length)
  console.log(`the page's console:\n  ${browser.consoleLines.join('\n  ')}`);
process.exit(failures.length ? 1 : 0);
