// A drag along the seek bar: the time under the thumb follows the pointer
// from one animation frame to the next, the show does not seek at every
// step (a seek plays the scene up to its moment), and where the pointer is
// let go the show stands on that moment's frame.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

const clockText = (t) => Math.floor(t / 60) + ":" + String(Math.floor(t) % 60).padStart(2, "0");

// After the animation frame that follows: the bar's value and what the time
// under the thumb shows, and where.
const nextFrame = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
  const tip = document.getElementById("thumb-time");
  const r = tip ? tip.getBoundingClientRect() : null;
  done({
    value: Number(document.getElementById("seek").value),
    text: tip ? tip.textContent : null,
    shown: r !== null && r.width > 0 && !tip.hidden,
    middle: r ? (r.left + r.right) / 2 : null,
    seeks: window.seeks,
  });
})));

describe("dragging the seek bar", () => {
  const steps = 20;
  for (const paused of [true, false]) {
    const name = paused ? "paused" : "playing";
    test(`${name}: ${steps} steps, the time under the thumb at each, the show at the moment let go`, async () => {
      const { page, errors, close } = await browser.open("mode=3", async () => {}, { width: 1366, height: 768 });
      try {
        await waitForState(page, "playing");
        await waitFor(page, () => window.velmorante.frameCount > 2 && window.Module.velmoranteAudio);
        if (paused) await page.evaluate(() => window.velmorante.pause());
        // Every seek the page asks of the program is counted, and the page's
        // animation frames timed (for the log, not for a limit).
        await page.evaluate(() => {
          window.seeks = 0;
          const seek = window.Module._velmoranteSeek;
          window.Module._velmoranteSeek = (seconds) => {
            window.seeks++;
            return seek(seconds);
          };
          window.longestFrame = 0;
          let last = null;
          const watch = (now) => {
            if (last !== null) window.longestFrame = Math.max(window.longestFrame, now - last);
            last = now;
            if (!window.dragDone) requestAnimationFrame(watch);
          };
          requestAnimationFrame(watch);
        });
        const length = await page.evaluate(() => window.velmorante.length);
        const box = await page.locator("#seek").boundingBox();
        const y = box.y + box.height / 2;
        // The thumb's centre runs from half a thumb in at one end to half a
        // thumb in at the other.
        const xAt = (t) => box.x + 8 + (box.width - 16) * t / length;
        const from = await page.evaluate(() => window.velmorante.time);
        const to = length * 0.8;
        const began = Date.now();
        await page.mouse.move(xAt(from), y);
        await page.mouse.down();
        for (let i = 1; i <= steps; i++) {
          const x = xAt(from + (to - from) * i / steps);
          await page.mouse.move(x, y);
          const seen = await nextFrame(page);
          assert.equal(seen.shown, true, `${name}, step ${i}: no time under the thumb`);
          assert.equal(seen.text, clockText(seen.value), `${name}, step ${i}`);
          assert.ok(Math.abs(seen.middle - x) < 4, `${name}, step ${i}: the time at ${seen.middle}, the pointer at ${x}`);
        }
        const moving = await page.evaluate(() => window.seeks);
        assert.ok(moving < steps / 4, `${name}: ${moving} seeks in ${steps} steps`);
        await page.mouse.up();
        const value = Number(await page.locator("#seek").inputValue());
        // The show goes there as it is let go, if it has not already gone
        // while the pointer rested.
        await waitFor(page, (v) => Math.abs(window.velmorante.time - v) < 0.5, value);
        const took = Date.now() - began;
        if (paused) {
          const time = await page.evaluate(() => window.velmorante.time);
          assert.ok(Math.abs(time - value) < 0.02, `${name}: let go at ${value}, the show at ${time}`);
        }
        assert.equal((await nextFrame(page)).shown, false, `${name}: the time under the thumb stays after the drag`);
        const longest = await page.evaluate(() => { window.dragDone = true; return window.longestFrame; });
        console.log(`${name}: ${steps} steps in ${took} ms, ${moving} seeks while moving, ` +
                    `longest still frame ${longest.toFixed(0)} ms`);
        assert.equal((await page.evaluate(() => window.velmorante.paused)), paused, name);
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    });
  }
});
