// The console panel's lines however fast the keys come: 'r' prints the
// music's position as a number and a blank, which the panel puts on a line
// of its own; whatever else the program prints stays as it wrote it.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

const position = (n) => `Music position: ${n} (thousands of bytes of sound)\n`;

describe("the console panel", () => {
  // The keys pressed (before the program answers any), what the program
  // writes to its output, what the panel shows.
  const cases = [
    ["r, then t", 1, "259 Scene time elapsed: 7.13331\n", position(259) + "Scene time elapsed: 7.13331\n"],
    ["t and r together", 1, "Scene time elapsed: 7.13331\n259 ", "Scene time elapsed: 7.13331\n" + position(259)],
    ["t and r together, after the build's dots", 1, "... ... \nScene time elapsed: 12\n7 ",
     "... ... \nScene time elapsed: 12\n" + position(7)],
    ["r after the build's dots on their line", 1, "... ... 0 ", "... ... \n" + position(0)],
    ["r twice and t", 2, "Scene time elapsed: 3.5\n12 13 ", "Scene time elapsed: 3.5\n" + position(12) + position(13)],
    ["t, r and t", 1, "Scene time elapsed: 1\n44 Scene time elapsed: 2\n",
     "Scene time elapsed: 1\n" + position(44) + "Scene time elapsed: 2\n"],
    ["t before the show", 1, "Scene time elapsed: none yet, the show has not started\n5 ",
     "Scene time elapsed: none yet, the show has not started\n" + position(5)],
  ];

  test("a table of keys and what the program wrote: the panel's lines are the program's", async () => {
    const { page, close } = await browser.open("mode=3&fixed-step=10&until=0.1");
    try {
      await waitForState(page, "ended");
      for (const [name, asked, written, shown] of cases) {
        const result = await page.evaluate(async ([times, text]) => {
          const { createConsole } = await import("./page/console.js");
          const pre = document.createElement("pre");
          const panel = createConsole(pre, () => {});
          for (let i = 0; i < times; i++) panel.positionAsked();
          for (const byte of new TextEncoder().encode(text)) panel.byteFrom(1, byte);
          await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
          return { panel: pre.textContent, text: panel.text };
        }, [asked, written]);
        assert.equal(result.panel, shown, name);
        assert.equal(result.text, written, name);
      }
    } finally {
      await close();
    }
  });

  test("t and r pressed together in the show", async () => {
    const { page, errors, close } = await browser.open("mode=3");
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 2);
      // Both keys reach the page before the program takes the first.
      await page.evaluate(() => {
        for (const [key, code] of [["t", 84], ["r", 82]]) {
          window.dispatchEvent(new KeyboardEvent("keydown", { key, keyCode: code, which: code, bubbles: true }));
          window.dispatchEvent(new KeyboardEvent("keyup", { key, keyCode: code, which: code, bubbles: true }));
        }
      });
      await waitFor(page, () => /Music position: \d+ /.test(document.getElementById("console").textContent) &&
                                /Scene time elapsed: [\d.]+\n/.test(document.getElementById("console").textContent));
      const shown = await page.evaluate(() => document.getElementById("console").textContent);
      assert.match(shown, /Scene time elapsed: \d+(\.\d+)?\nMusic position: \d+ \(thousands of bytes of sound\)\n$/);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});
