// Back from a hidden tab the picture catches up with the music, which has
// played on: the music itself is left alone (no seek, no wait, no skip).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

describe("back from a hidden tab", () => {
  test("the picture lands at the music's moment and the music plays on untouched", async () => {
    const { page, errors, close } = await browser.open("mode=3");
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.Module.velmoranteAudio?.currentTime > 1 && window.velmorante.frameCount > 2);
      // The browser draws no frame for a while (as for a hidden tab); what
      // the audio element goes through from then on is written down.
      await page.evaluate(() => {
        const audio = window.Module.velmoranteAudio;
        window.audioEvents = [];
        for (const kind of ["seeking", "seeked", "waiting", "stalled", "pause"]) {
          audio.addEventListener(kind, () => window.audioEvents.push(kind + " at " + audio.currentTime.toFixed(3)));
        }
        window.Module.pauseMainLoop();
      });
      await waitFor(page, () => window.Module.velmoranteAudio.currentTime > 8);
      const frames = await page.evaluate(() => window.velmorante.frameCount);
      await page.evaluate(() => window.Module.resumeMainLoop());
      await waitFor(page, (n) => window.velmorante.frameCount > n + 30, frames);
      const after = await page.evaluate(() => ({
        gap: Math.abs(window.velmorante.time - window.Module.velmoranteAudio.currentTime),
        events: window.audioEvents,
      }));
      assert.deepEqual(after.events, []);
      assert.ok(after.gap <= 0.05, `show time and music ${(after.gap * 1000).toFixed(0)} ms apart`);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});
