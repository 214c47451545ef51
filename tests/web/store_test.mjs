// The page's store in headless Chromium: one game per browser (a second tab of the same browser
// is refused, boots nothing and writes nothing while the first plays, and takes over once the
// first has closed).
//   usage: node --experimental-websocket store_test.mjs PAGE_DIR
import { serve, sleep, startBrowser, stateExpr } from './chromium.mjs';

const pageDir = process.argv[2];
const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/`;
let browser;
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };
try {
  browser = await startBrowser(240_000);
  const { send, newPage, evaluate, until } = browser;
  const synced = (page) => evaluate(page, 'Number(document.body.dataset.synced || 0)');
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
  // goes on saving.
  await evaluate(second, "document.getElementById('take-over').click()");
  await first('Page.bringToFront');
  const before = await synced(first);
  await sleep(1500);
  check(await evaluate(second, 'document.body.dataset.page') === 'refused', 'the button took over from a playing tab');
  check(!(await booted(second)), 'the refused tab loaded the game after its button');
  check(await synced(first) > before, 'the first tab stopped saving when the second opened');

  // Once the first tab has closed, the button takes over, with the first tab's game.
  await send('Target.closeTarget', { targetId: first.targetId });
  await sleep(500);
  await evaluate(second, "document.getElementById('take-over').click()");
  await until('Main in the second tab', second, 'document.body.dataset.state', (v) => v === 'Main');
  const after = await evaluate(second, stateExpr);
  check(after.current_task === claimed || (after.schedule || []).includes(claimed),
        `the first tab's claim ${claimed} is not in the game the second tab took over`);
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
