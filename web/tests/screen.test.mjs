// The canvas fits the screen it is on: scaled into the space the page leaves
// it, its shape kept, centred, never cut off, the page never scrolled, the
// controls in view; full screen comes and goes.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

// Where the canvas and the controls are, and whether the page can scroll.
const layout = (page) => page.evaluate(() => {
  const canvas = document.getElementById("canvas");
  const box = canvas.getBoundingClientRect();
  const full = document.getElementById("full").getBoundingClientRect();
  const stage = document.getElementById("stage").getBoundingClientRect();
  return {
    drawing: [canvas.width, canvas.height],
    box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width, height: box.height },
    stage: { left: stage.left, right: stage.right, top: stage.top, bottom: stage.bottom },
    full: { top: full.top, bottom: full.bottom, right: full.right },
    view: [innerWidth, innerHeight],
    scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
  };
});

// The page's layout answers a change of size in the frame after it.
const settled = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

function assertFits(l, what) {
  const [vw, vh] = l.view;
  assert.ok(l.box.left >= 0 && l.box.top >= 0 && l.box.right <= vw + 0.5 && l.box.bottom <= vh + 0.5,
            `${what}: canvas at ${JSON.stringify(l.box)} in ${vw}x${vh}`);
  assert.ok(l.scroll[0] <= vw && l.scroll[1] <= vh, `${what}: the page scrolls to ${l.scroll}`);
  assert.ok(l.full.bottom <= vh && l.full.right <= vw, `${what}: the full-screen button is out of view`);
  const [w, h] = l.drawing;
  assert.ok(Math.abs(l.box.width / l.box.height - w / h) < 0.01, `${what}: shape ${l.box.width}x${l.box.height} for ${w}x${h}`);
  // As large as the stage allows: it touches two opposite sides.
  const fillsWidth = Math.abs(l.box.width - (l.stage.right - l.stage.left)) <= 1;
  const fillsHeight = Math.abs(l.box.height - (l.stage.bottom - l.stage.top)) <= 1;
  assert.ok(fillsWidth || fillsHeight, `${what}: ${l.box.width}x${l.box.height} in a stage of ${JSON.stringify(l.stage)}`);
  // Centred.
  const middle = (l.box.left + l.box.right) / 2;
  assert.ok(Math.abs(middle - (l.stage.left + l.stage.right) / 2) <= 1, `${what}: not centred`);
}

describe("the canvas on the screen", () => {
  const sizes = [
    [{ width: 1366, height: 768 }, "2", [1024, 720]],
    [{ width: 390, height: 844 }, "2", [1024, 720]],
    [{ width: 390, height: 844 }, "3", [640, 480]],
    [{ width: 1366, height: 768 }, "1", null],
  ];
  for (const [viewport, mode, drawing] of sizes) {
    test(`mode ${mode} at ${viewport.width}x${viewport.height} keeps its drawing size and fits`, async () => {
      const { page, errors, close } = await browser.open("mode=" + mode, async () => {}, viewport);
      try {
        await waitForState(page, "playing");
        await waitFor(page, () => window.velmorante.frameCount > 2);
        const l = await layout(page);
        if (drawing) assert.deepEqual(l.drawing, drawing);
        assertFits(l, `mode ${mode} at ${viewport.width}x${viewport.height}`);
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    });
  }

  test("a resized window rescales the canvas; full screen comes and goes by button, f and double click", async () => {
    const { page, errors, close } = await browser.open("mode=2", async () => {}, { width: 1366, height: 768 });
    try {
      await waitForState(page, "playing");
      const before = await layout(page);
      assertFits(before, "before the resize");
      await page.setViewportSize({ width: 800, height: 600 });
      await waitFor(page, (w) => document.getElementById("canvas").getBoundingClientRect().width < w - 1, before.box.width);
      const after = await layout(page);
      assertFits(after, "after the resize");
      assert.deepEqual(after.drawing, [1024, 720]);

      const isFull = () => page.evaluate(() => document.fullscreenElement !== null);
      await page.click("#full");
      await waitFor(page, () => document.fullscreenElement !== null);
      await settled(page);
      assertFits(await layout(page), "full screen");
      await page.evaluate(() => document.exitFullscreen());
      await waitFor(page, () => document.fullscreenElement === null);
      await settled(page);
      assertFits(await layout(page), "after full screen");
      await page.locator("#canvas").focus();
      await page.keyboard.press("f");
      await waitFor(page, () => document.fullscreenElement !== null);
      await page.keyboard.press("f");
      await waitFor(page, () => document.fullscreenElement === null);
      await page.dblclick("#canvas");
      await waitFor(page, () => document.fullscreenElement !== null);
      assert.equal(await isFull(), true);
      assert.deepEqual((await layout(page)).drawing, [1024, 720]);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});
