// The page as a viewer meets it, in figures: a drag along the seek bar (20
// steps 100 ms apart: how long they take, and the longest time between two
// animation frames meanwhile), and the largest gap between the picture's
// time and the music's position at any drawn frame on an ordinary load, at
// 1 Mbit/s, with the CPU 4 times slower, and after frames held back as for
// a hidden tab (there also how far the music's position strays from the
// wall clock's, which a skip would show).
//
//   node bench/web-viewer.mjs [SITE]     (make web-bench)
//   VELMORANTE_BENCH_DRAG_ONLY=1 node bench/web-viewer.mjs [SITE]     (the drag alone)
import { resolve } from "node:path";

const site = resolve(process.argv[2] || "build/web");
process.env.VELMORANTE_WEB_BUILD = site;
const { start, waitFor, waitForState } = await import("../web/tests/harness.mjs");

const largestGap = (page, seconds) => page.evaluate((span) => new Promise((done) => {
  let largest = 0;
  let from = null;
  let samples = 0;
  const sample = () => {
    const audio = window.Module.velmoranteAudio;
    if (audio && window.velmorante.frameCount > 0 && !audio.paused && !audio.seeking && audio.currentTime > 0.2) {
      if (from === null) from = audio.currentTime;
      largest = Math.max(largest, Math.abs(window.velmorante.time - audio.currentTime));
      samples++;
      if (audio.currentTime - from >= span) return done({ largest, samples });
    }
    requestAnimationFrame(sample);
  };
  requestAnimationFrame(sample);
}), seconds);

async function drag(browser) {
  const { page, close } = await browser.open("mode=3", async () => {}, { width: 1366, height: 768 });
  try {
    await waitForState(page, "playing");
    await waitFor(page, () => window.velmorante.frameCount > 2 && window.Module.velmoranteAudio);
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
    const xAt = (t) => box.x + 8 + (box.width - 16) * t / length;
    const began = Date.now();
    await page.mouse.move(xAt(0), y);
    await page.mouse.down();
    for (let i = 1; i <= 20; i++) {
      await page.mouse.move(xAt(length * 0.8 * i / 20), y);
      await page.waitForTimeout(100);
    }
    const took = Date.now() - began;
    const [longest, seeks] = await page.evaluate(() => { window.dragDone = true; return [window.longestFrame, window.seeks]; });
    await page.mouse.up();
    console.log(`drag: 20 steps 100 ms apart in ${took} ms, ${seeks} seeks, longest still frame ${longest.toFixed(0)} ms ` +
                "(the seek where it is let go not counted)");
  } finally {
    await close();
  }
}

async function sync(browser, name, prepare, hide) {
  const { page, close } = await browser.open("mode=3", prepare);
  try {
    await waitForState(page, "playing");
    await waitFor(page, () => window.Module.velmoranteAudio?.currentTime > 1 && window.velmorante.frameCount > 2);
    let stray = "";
    if (hide) {
      await page.evaluate(() => window.Module.pauseMainLoop());
      await waitFor(page, () => window.Module.velmoranteAudio.currentTime > 8);
      const before = await page.evaluate(() => [window.Module.velmoranteAudio.currentTime, performance.now()]);
      await page.evaluate(() => window.Module.resumeMainLoop());
      await waitFor(page, (t) => window.Module.velmoranteAudio.currentTime > t + 2, before[0]);
      const after = await page.evaluate(() => [window.Module.velmoranteAudio.currentTime, performance.now()]);
      const music = after[0] - before[0];
      const wall = (after[1] - before[1]) / 1000;
      stray = `, music ${((music - wall) * 1000).toFixed(0)} ms off the wall clock over the return`;
    }
    const { largest, samples } = await largestGap(page, 8);
    console.log(`sync, ${name}: largest gap ${(largest * 1000).toFixed(1)} ms over ${samples} frames${stray}`);
  } finally {
    await close();
  }
}

const cdp = (page) => page.context().newCDPSession(page);
const browser = await start();
try {
  await drag(browser);
  if (!process.env.VELMORANTE_BENCH_DRAG_ONLY) await syncs();
} finally {
  await browser.stop();
}

async function syncs() {
  await sync(browser, "an ordinary load", async () => {}, false);
  await sync(browser, "1 Mbit/s", async (page) => {
    const session = await cdp(page);
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions",
                       { offline: false, latency: 150, downloadThroughput: 125000, uploadThroughput: 125000 });
  }, false);
  await sync(browser, "CPU 4 times slower", async (page) => {
    await (await cdp(page)).send("Emulation.setCPUThrottlingRate", { rate: 4 });
  }, false);
  await sync(browser, "after a hidden tab", async () => {}, true);
}
