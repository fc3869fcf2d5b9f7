// The way to the first frame: nothing waits for what it does not need. The
// program compiles while the data is still on its way, the program's script
// is fetched meanwhile, and each file is asked for once; the drawing context
// is open before the program has arrived.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

// Runs before the page's own scripts: notes when a compile of the program
// has finished, whichever way the page compiles it.
function noteCompiles() {
  window.programCompiled = false;
  for (const name of ["compile", "compileStreaming", "instantiate", "instantiateStreaming"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      const result = original.apply(this, args);
      result.then(() => { window.programCompiled = true; }, () => {});
      return result;
    };
  }
}

describe("loading", () => {
  test("while the data is held back, the program compiles and its script arrives; each file is asked for once", async () => {
    const asked = [];
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    const holdData = async (page) => {
      page.on("request", (request) => asked.push(new URL(request.url()).pathname.slice(1)));
      await page.addInitScript(noteCompiles);
      await page.route("**/velmorante.data", async (route) => {
        await released;
        await route.continue();
      });
    };
    const { page, errors, close } = await browser.open("mode=3", holdData);
    try {
      await waitFor(page, () => window.programCompiled);
      await waitFor(page, () => performance.getEntriesByType("resource").some((e) => e.name.endsWith("/velmorante.js")));
      assert.equal(await page.evaluate(() => window.velmorante.state), "loading");
      release();
      await waitForState(page, "playing");
      const count = (name) => asked.filter((path) => path === name).length;
      assert.deepEqual(["velmorante.wasm", "velmorante.data", "velmorante.js"].map(count), [1, 1, 1], asked.join(" "));
      assert.deepEqual(errors, []);
    } finally {
      release();
      await close();
    }
  });

  test("the context is open at the mode's size before the program arrives, and the program draws with it", async () => {
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    const holdProgram = (page) => page.route("**/velmorante.wasm", async (route) => {
      await released;
      await route.continue();
    });
    const { page, errors, close } = await browser.open("mode=3", holdProgram);
    try {
      await waitFor(page, () => window.velmoranteContext);
      assert.deepEqual(await page.evaluate(() => {
        const canvas = document.getElementById("canvas");
        return [window.velmorante.state, canvas.width, canvas.height];
      }), ["loading", 640, 480]);
      release();
      await waitFor(page, () => window.velmorante.frameCount > 0);
      assert.equal(await page.evaluate(() => Module.ctx === window.velmoranteContext), true);
      assert.deepEqual(errors, []);
    } finally {
      release();
      await close();
    }
  });
});
