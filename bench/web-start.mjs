// From opening the page's link to the show's first frame, and where that
// time goes: the site's files arriving, the program's compile, its start,
// the build of the scenes and the first frame. The built site on 127.0.0.1
// in the browser cases' headless Chromium, display mode 2 from the address,
// several fresh loads; each figure is the median of the loads, in
// milliseconds from the link being opened (the page's navigation start).
//
//   node bench/web-start.mjs [SITE] [LOADS]     (make web-bench)
import { resolve } from "node:path";

const site = resolve(process.argv[2] || "build/web");
const loads = Number(process.argv[3] || 5);
process.env.VELMORANTE_WEB_BUILD = site;
const { start, waitFor } = await import("../web/tests/harness.mjs");

// Runs in the page before its own scripts: stamps the moments the page and
// the program pass, read from the outside so that any version of the page
// can be timed the same way.
function stamps() {
  const t = {};
  window.velmoranteStamps = t;
  const stamp = (name) => { if (!(name in t)) t[name] = performance.now(); };
  for (const name of ["compile", "compileStreaming", "instantiate", "instantiateStreaming"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      stamp("compileStart");
      const result = original.apply(this, args);
      result.then(() => stamp("compiled"), () => {});
      return result;
    };
  }
  // The page hands the program its Module object: its callbacks say when
  // the program starts and when its state changes.
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (value) => {
      if (value && value !== module && !value.velmoranteStamped) {
        value.velmoranteStamped = true;
        const ready = value.onRuntimeInitialized;
        value.onRuntimeInitialized = (...args) => { stamp("main"); return ready && ready(...args); };
        const state = value.onShowState;
        value.onShowState = (name, ...args) => { stamp(name); return state && state(name, ...args); };
      }
      module = value;
    },
  });
  const watch = () => {
    if (window.velmorante && window.velmorante.frameCount > 0) stamp("firstFrame");
    else requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
}

function median(values) {
  const v = values.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  if (v.length === 0) return NaN;
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

const browser = await start();
const rows = [];
try {
  for (let i = 0; i < loads; i++) {
    const { page, close } = await browser.open("mode=2", (p) => p.addInitScript(stamps));
    try {
      await waitFor(page, () => window.velmoranteStamps && "firstFrame" in window.velmoranteStamps);
      const { t, files } = await page.evaluate(() => {
        const files = {};
        for (const entry of performance.getEntriesByType("resource")) {
          const name = entry.name.replace(/[?#].*$/, "").replace(/^.*\//, "");
          if (!(name in files)) files[name] = { start: entry.startTime, end: entry.responseEnd };
        }
        return { t: window.velmoranteStamps, files };
      });
      const file = (name) => files[name] || { start: NaN, end: NaN };
      const fetched = ["velmorante.wasm", "velmorante.data", "velmorante.js"].map(file);
      rows.push({
        "page.js arrived": file("page.js").end,
        "wasm arrived": file("velmorante.wasm").end,
        "data arrived": file("velmorante.data").end,
        "velmorante.js asked": file("velmorante.js").start,
        "velmorante.js arrived": file("velmorante.js").end,
        "all files arrived": Math.max(...fetched.map((f) => f.end)),
        "compile start": t.compileStart,
        "compiled": t.compiled,
        "main": t.main,
        "building": t.building,
        "playing": t.playing,
        "first frame": t.firstFrame,
        "  download (first ask to last file)": Math.max(...fetched.map((f) => f.end)) - Math.min(...fetched.map((f) => f.start)),
        "  compile": t.compiled - t.compileStart,
        "  main to building (window)": t.building - t.main,
        "  build of the scenes": t.playing - t.building,
        "  playing to first frame": t.firstFrame - t.playing,
        "  program: main to first frame": t.firstFrame - t.main,
      });
    } finally {
      await close();
    }
  }
} finally {
  await browser.stop();
}

console.log(`${site}, ${loads} loads of ?mode=2; medians, ms (from the link opened; indented: durations)`);
for (const name of Object.keys(rows[0])) {
  const values = rows.map((r) => r[name]);
  console.log(`${name.padEnd(38)} ${median(values).toFixed(0).padStart(6)}   [${values.map((v) => v.toFixed(0)).join(" ")}]`);
}
