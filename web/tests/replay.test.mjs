// "Play again", five times without a reload: the program keeps what it had
// after the first show and no more. Each show plays a few frames of the
// opening, then goes to its last moments; so every scene is built, and
// thrown away at the end, five times.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

// Counts the WebGL objects the page makes and deletes, by kind; runs before
// the page's own scripts.
function countGlObjects() {
  const live = {};
  let programsMade = 0;
  window.glObjectsLive = live;
  window.glProgramsMade = () => programsMade;
  const deleted = new WeakSet();
  const made = new WeakSet();
  const proto = WebGL2RenderingContext.prototype;
  for (const kind of ["Buffer", "Framebuffer", "Program", "Query", "Renderbuffer", "Sampler", "Shader", "Texture",
                      "TransformFeedback", "VertexArray"]) {
    const create = proto["create" + kind];
    const remove = proto["delete" + kind];
    live[kind] = 0;
    proto["create" + kind] = function (...args) {
      const object = create.apply(this, args);
      if (object) {
        made.add(object);
        live[kind]++;
        if (kind === "Program") programsMade++;
      }
      return object;
    };
    proto["delete" + kind] = function (object) {
      if (object && made.has(object) && !deleted.has(object)) {
        deleted.add(object);
        live[kind]--;
      }
      return remove.call(this, object);
    };
  }
}

// What the page holds once a show has ended: WebGL objects by kind, the
// program's heap in use, and the page's JavaScript heap after a collection.
async function holdings(page, cdp) {
  // More than one collection: what one frees can let the next free more.
  for (let i = 0; i < 3; i++) await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = await cdp.send("Runtime.getHeapUsage");
  const inside = await page.evaluate(() => ({ gl: { ...window.glObjectsLive }, programsMade: window.glProgramsMade(),
                                              heap: Module._velmoranteHeapInUse() }));
  return { ...inside, js: usedSize };
}

// One show from its start: a few frames of the opening, then its last
// half second, to its end.
async function playToEnd(page) {
  await waitForState(page, "playing");
  const from = await page.evaluate(() => window.velmorante.frameCount);
  await waitFor(page, (n) => window.velmorante.frameCount > n + 5, from);
  await page.evaluate(() => window.velmorante.seek(window.velmorante.length - 0.5));
  await waitForState(page, "ended");
  assert.equal(await page.evaluate(() => window.velmorante.exitStatus), 0);
}

describe("play again", () => {
  test("five shows in a row: the WebGL objects and the program's heap stay as after the first, the page's heap as after the second", async () => {
    const { page, errors, close } = await browser.open("mode=3", (p) => p.addInitScript(countGlObjects));
    try {
      const cdp = await page.context().newCDPSession(page);
      await playToEnd(page);
      const first = await holdings(page, cdp);
      let last = first;
      let second = null;
      for (let show = 2; show <= 5; show++) {
        // A click from the page itself: Playwright's own click would bring
        // its injected script into the heap being measured.
        await page.evaluate(() => document.getElementById("again").click());
        await playToEnd(page);
        last = await holdings(page, cdp);
        if (show === 2) second = last;
      }
      // Every show builds its scenes (and their programs) again, as many as
      // the second did (the first count also holds the page's own warm-up
      // program, made before the program arrived).
      const perShow = second.programsMade - first.programsMade;
      assert.ok(perShow > 0 && last.programsMade - first.programsMade === 4 * perShow,
                `programs made: ${first.programsMade}, ${second.programsMade}, ${last.programsMade} after shows 1, 2 and 5`);
      assert.deepEqual(last.gl, first.gl, "WebGL objects alive after show 1 and show 5");
      assert.ok(last.heap <= first.heap * 1.05, `program heap in use: ${first.heap} after show 1, ${last.heap} after show 5`);
      // The page's heap from the second show on: it grows by a few kB a show
      // while the browser compiles more of the code it runs and the
      // runtime's WebGL tables number each new object afresh (about 1 % a
      // show here, so 5 % from the first is too close); a show that kept
      // what it made would add far more.
      assert.ok(last.js <= second.js * 1.05,
                `page's JavaScript heap: ${first.js} after show 1, ${second.js} after show 2, ${last.js} after show 5`);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});
