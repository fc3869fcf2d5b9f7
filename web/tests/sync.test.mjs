// Picture and sound together: in real time the show's clock is the
// soundtrack's position whenever the music plays, on an ordinary load and
// on a slow connection once the music has arrived.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

// The largest gap between show time and the music's position over `seconds`
// of the music playing, read at every animation frame.
const largestGap = (page, seconds) => page.evaluate((span) => new Promise((done) => {
  let largest = 0;
  let from = null;
  let samples = 0;
  const sample = () => {
    const audio = window.Module.velmoranteAudio;
    if (audio && !audio.paused && !audio.seeking && audio.currentTime > 0.2) {
      if (from === null) from = audio.currentTime;
      largest = Math.max(largest, Math.abs(window.velmorante.time - audio.currentTime));
      samples++;
      if (audio.currentTime - from >= span) return done({ largest, samples });
    }
    requestAnimationFrame(sample);
  };
  requestAnimationFrame(sample);
}), seconds);

describe("picture and sound", () => {
  const cases = [
    ["an ordinary load", null],
    ["1 Mbit/s with 150 ms latency", { latency: 150, downloadThroughput: 125000, uploadThroughput: 125000 }],
  ];
  for (const [name, network] of cases) {
    test(`stay within 50 ms of each other on ${name}`, async () => {
      const throttle = async (page) => {
        if (!network) return;
        const cdp = await page.context().newCDPSession(page);
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions", { offline: false, ...network });
      };
      const { page, errors, close } = await browser.open("mode=3", throttle);
      try {
        await waitForState(page, "playing");
        await waitFor(page, () => window.Module.velmoranteAudio);
        const { largest, samples } = await largestGap(page, 12);
        console.log(`${name}: largest gap ${(largest * 1000).toFixed(1)} ms over ${samples} frames`);
        assert.ok(samples > 20, `${samples} frames`);
        assert.ok(largest <= 0.05, `show time and music ${(largest * 1000).toFixed(0)} ms apart`);
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    });
  }

  test("frames held back (a hidden tab) come back at the music's moment, in the scene it has reached", async () => {
    const { page, errors, close } = await browser.open("mode=3");
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.Module.velmoranteAudio?.currentTime > 1);
      await page.evaluate(() => window.Module.pauseMainLoop());
      // Scene 1 starts at about 22.5 s of the music.
      await waitFor(page, () => window.Module.velmoranteAudio.currentTime > 25);
      const frames = await page.evaluate(() => window.velmorante.frameCount);
      await page.evaluate(() => window.Module.resumeMainLoop());
      await waitFor(page, (n) => window.velmorante.frameCount > n + 3, frames);
      assert.equal(await page.evaluate(() => window.velmorante.sceneIndex), 1);
      const { largest } = await largestGap(page, 3);
      assert.ok(largest <= 0.05, `show time and music ${(largest * 1000).toFixed(0)} ms apart`);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test("a fixed-step run is offline: no sound, and the page says so", async () => {
    const { page, close } = await browser.open("mode=3&fixed-step=60");
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 10);
      assert.equal(await page.evaluate(() => window.Module.velmoranteAudio ?? null), null);
      assert.match(await page.locator("#message").textContent(), /offline run/);
    } finally {
      await close();
    }
  });
});
