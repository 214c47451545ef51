// The frame's own work in the page (the game's steps and its draw list, not the GPU's), with
// Chromium's CPU slowed down as a phone's would be (4x) and at full speed. It prints the
// percentiles of the page's last frames; it measures, it does not judge.
//   usage: node --experimental-websocket frame_test.mjs PAGE_DIR
import { serve, sleep, startBrowser } from './chromium.mjs';

const server = await serve(process.argv[2]);
const base = `http://127.0.0.1:${server.address().port}/`;
let browser;
let failed = false;
try {
  browser = await startBrowser(120_000);
  const { newPage, evaluate, until } = browser;
  for (const rate of [1, 4]) {
    const page = await newPage();
    await page('Emulation.setCPUThrottlingRate', { rate });
    await page('Page.navigate', { url: `${base}?autoplay=1` });
    await until('Main', page, 'document.body.dataset.state', (v) => v === 'Main');
    await sleep(12_000);  // more than the 600 frames the page keeps
    const work = JSON.parse(await evaluate(page, "Module.ccall('islet_web_frame_work', 'string')"));
    console.log(`frame work, CPU ${rate}x slower: mean ${work.mean.toFixed(2)} ms, p50 ${work.p50.toFixed(2)} ms, p95 ${work.p95.toFixed(2)} ms, ` +
                `max ${work.max.toFixed(2)} ms over ${work.frames} frames`);
    console.log(`  its parts: a game step mean ${work.step.mean.toFixed(2)} ms, p50 ${work.step.p50.toFixed(2)} ms, p95 ${work.step.p95.toFixed(2)} ms ` +
                `(${work.steps_per_frame.toFixed(1)} a frame); the draw list mean ${work.build.mean.toFixed(2)} ms, p50 ${work.build.p50.toFixed(2)} ms, ` +
                `p95 ${work.build.p95.toFixed(2)} ms`);
    if (!(work.frames > 100)) { console.log(`FAIL: only ${work.frames} frames`); failed = true; }
  }
} catch (e) {
  console.log(`FAIL: ${e.message}`);
  failed = true;
} finally {
  await browser?.close();
  server.close();
}
process.exit(failed ? 1 : 0);
