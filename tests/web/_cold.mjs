import { launchEngine } from './_engines_x.mjs';
import { openGame, startSite, TABLET } from './harness.mjs';
const site = await startSite();
for (let i = 0; i < Number(process.argv[2] || 4); i++) {
  const t0 = Date.now();
  const b = await launchEngine('webkit');
  const ctx = await b.newContext(TABLET);
  const t1 = Date.now();
  const game = await openGame(b, site.url, { context: ctx });
  let s;
  for (let k = 0; k < 400; k++) {
    s = await game.probe(() => ({ ff: llStats.firstFrameMs, fp: llStats.firstPictureMs, frames: llStats.frames, label: llProbe.label(), ready: llProbe.ready(), vis: document.visibilityState, w: innerWidth, h: innerHeight, rt: llStats.runtimeMs, st: llStats.startedMs, wasm: performance.getEntriesByType("resource").filter((e) => e.name.endsWith(".wasm")).map((e) => Math.round(e.responseEnd)).join(" ") }));
    if (s.label) break;
    await new Promise((r) => setTimeout(r, 50));
  }
  console.log(i, 'browser', t1 - t0, 'page', Date.now() - t1, JSON.stringify(s));
  await b.close();
}
await site.close();
