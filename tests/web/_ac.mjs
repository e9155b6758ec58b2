import { launchEngine } from './engines.mjs';
import { startSite, TABLET } from './harness.mjs';
const site = await startSite();
for (let i = 0; i < 3; i++) {
  const b = await launchEngine('webkit');
  const ctx = await b.newContext(TABLET);
  const page = await ctx.newPage();
  await page.goto(site.url + 'manifest.webmanifest');
  console.log(await page.evaluate(async () => { const t = performance.now(); const c = new AudioContext(); const t1 = performance.now(); const r = c.sampleRate; const t2 = performance.now(); await new Promise((r) => setTimeout(r, 300)); return [t1 - t, t2 - t1, c.state, c.baseLatency]; }));
  await b.close();
}
await site.close();
