// The keyboard and screen readers: keys go to the show while it plays and
// to a control that has the focus; the page never scrolls under the show;
// at the end the focus is on "Play again" and nothing moves.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

const focused = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);

describe("keys and names", () => {
  test("Tab reaches the controls during the show and space presses the one focused", async () => {
    const { page, errors, close } = await browser.open("mode=3", async () => {}, { width: 1366, height: 768 });
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 2);
      const reached = [];
      for (let i = 0; i < 8; i++) {
        await page.keyboard.press("Tab");
        reached.push(await focused(page));
      }
      assert.ok(reached.includes("play") && reached.includes("mute") && reached.includes("full"), reached.join(" "));
      await page.locator("#mute").focus();
      await page.keyboard.press("Space");
      assert.equal(await page.evaluate(() => window.velmorante.muted), true);
      // The show did not take the space as its own.
      assert.equal(await page.evaluate(() => window.velmorante.paused), false);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test("arrows and Page Down during the show do not scroll the page", async () => {
    const { page, errors, close } = await browser.open("mode=2", async () => {}, { width: 1366, height: 768 });
    try {
      await waitForState(page, "playing");
      // The page itself never scrolls; here it is made taller than the
      // window and free to scroll (as a page embedding the show may be), so
      // a key the show lets through would move it.
      await page.addStyleTag({ content: "html, body { overflow: auto !important; } body { min-height: 400vh; }" });
      assert.ok(await page.evaluate(() => document.scrollingElement.scrollHeight > 2 * innerHeight),
                "the page can scroll");
      for (const key of ["ArrowDown", "PageDown", "End", "Space"]) await page.keyboard.press(key);
      assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0]);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test("the end: focus on Play again, Tab still moves, the cursor is back, the canvas has not moved", async () => {
    const { page, errors, close } = await browser.open("mode=3", async () => {}, { width: 1366, height: 768 });
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 2);
      const box = () => page.evaluate(() => JSON.stringify(document.getElementById("canvas").getBoundingClientRect()));
      const before = await box();
      await page.keyboard.press("Escape");
      await waitForState(page, "ended");
      assert.equal(await focused(page), "again");
      assert.equal(await box(), before);
      assert.notEqual(await page.evaluate(() => getComputedStyle(document.getElementById("canvas")).cursor), "none");
      await page.keyboard.press("Tab");
      assert.notEqual(await focused(page), "again");
      await page.keyboard.press("Shift+Tab");
      assert.equal(await focused(page), "again");
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test("the canvas and the console panel have names", async () => {
    const { page, close } = await browser.open("mode=3");
    try {
      await waitForState(page, "playing");
      assert.equal(await page.getAttribute("#canvas", "aria-label"), "Velmorante, the show");
      assert.equal(await page.getAttribute("#console", "aria-label"), "Console");
    } finally {
      await close();
    }
  });

  test("r's music position gets a line of its own in the panel; the program's output is left as it is", async () => {
    const { page, close } = await browser.open("mode=3");
    try {
      await waitForState(page, "playing");
      await page.keyboard.press("r");
      await page.keyboard.press("t");
      await waitFor(page, () => /Scene time elapsed/.test(window.velmorante.consoleText));
      assert.match(await page.evaluate(() => window.velmorante.consoleText), /(^|[ \n])\d+ Scene time elapsed/);
      await waitFor(page, () => /\nMusic position: \d+ .*\nScene time elapsed/.test(document.getElementById("console").textContent));
    } finally {
      await close();
    }
  });
});
