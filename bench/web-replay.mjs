// "Play again" several times without a reload: what the page holds after
// each show (WebGL objects alive, the program's heap in use, the page's
// JavaScript heap after a collection, the program's memory) and how long
// the opening's frames take in each show (the main thread's work per
// animation frame, and the time between frames; medians, milliseconds).
// Each show plays the opening for a few seconds, then its last moments.
//
//   node bench/web-replay.mjs [SITE] [SHOWS]     (make web-bench)
import { resolve } from "node:path";

const site = resolve(process.argv[2] || "build/web");
const shows = Number(process.argv[3] || 5);
process.env.VELMORANTE_WEB_BUILD = site;
const { start, waitFor, waitForState } = await import("../web/tests/harness.mjs");

// Runs in the page before its own scripts: live WebGL objects, and each
// animation frame's work and start.
function watch() {
  let live = 0;
  const gone = new WeakSet();
  const proto = WebGL2RenderingContext.prototype;
  for (const kind of ["Buffer", "Framebuffer", "Program", "Renderbuffer", "Shader", "Texture", "VertexArray"]) {
    const create = proto["create" + kind];
    const remove = proto["delete" + kind];
    proto["create" + kind] = function (...args) {
      const object = create.apply(this, args);
      if (object) live++;
      return object;
    };
    proto["delete" + kind] = function (object) {
      if (object && !gone.has(object)) {
        gone.add(object);
        live--;
      }
      return remove.call(this, object);
    };
  }
  const frames = { work: [], starts: [] };
  window.benchFrames = frames;
  window.benchGlLive = () => live;
  const request = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => request((time) => {
    const begun = performance.now();
    try {
      callback(time);
    } finally {
      frames.work.push(performance.now() - begun);
      frames.starts.push(time);
    }
  });
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  if (v.length === 0) return NaN;
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

const browser = await start();
const rows = [];
try {
  const { page, close } = await browser.open("mode=3", (p) => p.addInitScript(watch));
  const cdp = await page.context().newCDPSession(page);
  try {
    for (let show = 1; show <= shows; show++) {
      // A click from the page itself: Playwright's own click would bring
      // its injected script into the heap being measured.
      if (show > 1) await page.evaluate(() => document.getElementById("again").click());
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.time > 1);
      // The opening's frames from its first second on: the callbacks of the
      // program's frame loop only (the page's own are far shorter).
      await page.evaluate(() => { window.benchFrames.work.length = 0; window.benchFrames.starts.length = 0; });
      await waitFor(page, () => window.velmorante.time > 4);
      const frames = await page.evaluate(() => window.benchFrames);
      await page.evaluate(() => window.velmorante.seek(window.velmorante.length - 0.5));
      await waitForState(page, "ended");
      for (let i = 0; i < 3; i++) await cdp.send("HeapProfiler.collectGarbage");
      const { usedSize } = await cdp.send("Runtime.getHeapUsage");
      const inside = await page.evaluate(() => ({
        gl: window.benchGlLive(),
        heap: Module._velmoranteHeapInUse ? Module._velmoranteHeapInUse() : NaN,
        memory: Module.HEAP8.length,
      }));
      const work = frames.work.filter((ms) => ms > 1);
      const gaps = frames.starts.slice(1).map((t, i) => t - frames.starts[i]).filter((ms) => ms > 0);
      rows.push({ show, ...inside, js: usedSize, work: median(work), gap: median(gaps) });
    }
  } finally {
    await close();
  }
} finally {
  await browser.stop();
}

console.log(`${site}: ${shows} shows in a row (mode 3)`);
console.log("show  WebGL objects  program heap B  program memory B  JS heap B  frame work ms  between frames ms");
for (const r of rows) {
  console.log(`${String(r.show).padStart(4)}  ${String(r.gl).padStart(13)}  ${String(r.heap).padStart(14)}  ` +
              `${String(r.memory).padStart(16)}  ${String(r.js).padStart(9)}  ${r.work.toFixed(2).padStart(13)}  ` +
              `${r.gap.toFixed(2).padStart(17)}`);
}
const [a, b] = [rows[0], rows[rows.length - 1]];
console.log(`show ${b.show} against show 1: WebGL objects ${b.gl - a.gl >= 0 ? "+" : ""}${b.gl - a.gl}, ` +
            `program heap ${(100 * (b.heap / a.heap - 1)).toFixed(1)} %, JS heap ${(100 * (b.js / a.js - 1)).toFixed(1)} %, ` +
            `frame work x${(b.work / a.work).toFixed(2)}, between frames x${(b.gap / a.gap).toFixed(2)}`);
