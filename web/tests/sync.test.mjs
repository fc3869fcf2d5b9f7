// Picture and sound together: in real time the show's clock is the
// soundtrack's position whenever the music plays, on an ordinary load, on a
// slow connection and on one slower than the music itself; the first frame
// waits until the music can play, unless the browser will not play it.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

// The largest gap between show time and the music's position over `seconds`
// of the music playing, read at every animation frame once the show has
// drawn; `waiting` counts the readings taken while the music waited for its
// data (the show must stand still with it).
const largestGap = (page, seconds) => page.evaluate((span) => new Promise((done) => {
  let largest = 0;
  let from = null;
  let samples = 0;
  let waiting = 0;
  const sample = () => {
    const audio = window.Module.velmoranteAudio;
    if (audio && window.velmorante.frameCount > 0 && !audio.paused && !audio.seeking && audio.currentTime > 0.2) {
      if (from === null) from = audio.currentTime;
      largest = Math.max(largest, Math.abs(window.velmorante.time - audio.currentTime));
      samples++;
      if (audio.readyState < HTMLMediaElement.HAVE_FUTURE_DATA) waiting++;
      if (audio.currentTime - from >= span) return done({ largest, samples, waiting });
    }
    requestAnimationFrame(sample);
  };
  requestAnimationFrame(sample);
}), seconds);

const throttle = (page, network) => page.context().newCDPSession(page).then(async (cdp) => {
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { offline: false, ...network });
});

// The soundtrack's requests wait until `release` is called; the page's
// two-byte probe for byte ranges goes through.
function holdSoundtrack() {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  const prepare = (page) => page.route("**/Velmorante.mp3", async (route) => {
    if (route.request().headers().range !== "bytes=0-1") await released;
    await route.continue();
  });
  return { prepare, release };
}

// Counts `frames` animation frames in the page, and what the show and the
// music were at each: the largest frame count, and whether the music could
// play at any of them.
const watchFrames = (page, frames) => page.evaluate((count) => new Promise((done) => {
  let left = count;
  let drawn = 0;
  let couldPlay = false;
  const look = () => {
    drawn = Math.max(drawn, window.velmorante.frameCount);
    const audio = window.Module.velmoranteAudio;
    if (audio && audio.readyState >= HTMLMediaElement.HAVE_FUTURE_DATA) couldPlay = true;
    if (--left === 0) return done({ drawn, couldPlay });
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}), frames);

// After each animation frame's callbacks, the music's state the first time a
// frame has been drawn.
const recordFirstFrame = (page) => page.addInitScript(() => {
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((when) => {
    callback(when);
    if (window.firstFrame || !window.velmorante || window.velmorante.frameCount < 1) return;
    const audio = window.Module.velmoranteAudio;
    window.firstFrame = { readyState: audio ? audio.readyState : null };
  });
});

describe("picture and sound", () => {
  // The music is 192 kbit/s: at 120 kbit/s it stops again and again for
  // its data. The whole site would take a minute at that rate, so that
  // connection comes once the program and its data have arrived, when the
  // scenes are being built; the soundtrack (asked for when they are built)
  // is held back until it is in place.
  const cases = [
    ["an ordinary load", null, "from the start", 12],
    ["1 Mbit/s with 150 ms latency", { latency: 150, downloadThroughput: 125000, uploadThroughput: 125000 },
     "from the start", 12],
    ["120 kbit/s", { latency: 40, downloadThroughput: 15000, uploadThroughput: 15000 }, "building", 6],
  ];
  for (const [name, network, when, seconds] of cases) {
    test(`stay within 50 ms of each other on ${name}`, async () => {
      const hold = holdSoundtrack();
      const prepare = !network ? async () => {}
        : when === "from the start" ? (page) => throttle(page, network) : hold.prepare;
      const { page, errors, close } = await browser.open("mode=3", prepare);
      try {
        if (network && when !== "from the start") {
          await waitForState(page, [when, "playing"]);
          await throttle(page, network);
        }
        hold.release();
        await waitForState(page, "playing");
        await waitFor(page, () => window.Module.velmoranteAudio);
        const { largest, samples, waiting } = await largestGap(page, seconds);
        console.log(`${name}: largest gap ${(largest * 1000).toFixed(1)} ms over ${samples} frames ` +
                    `(${waiting} of them while the music waited for its data)`);
        assert.ok(samples > 20, `${samples} frames`);
        if (when !== "from the start") assert.ok(waiting > 0, "the music never waited for its data");
        assert.ok(largest <= 0.05, `show time and music ${(largest * 1000).toFixed(0)} ms apart`);
        assert.deepEqual(errors, []);
      } finally {
        hold.release();
        await close();
      }
    });
  }

  test("no frame is drawn before the music can play; the page says what it waits for", async () => {
    const hold = holdSoundtrack();
    const { page, errors, close } = await browser.open("mode=3", async (p) => {
      await hold.prepare(p);
      await recordFirstFrame(p);
    });
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.Module.velmoranteAudio);
      const held = await watchFrames(page, 30);
      assert.deepEqual(held, { drawn: 0, couldPlay: false });
      assert.equal(await page.locator("#message").textContent(), "Please wait: the soundtrack is on its way.");
      hold.release();
      await waitFor(page, () => window.firstFrame);
      const first = await page.evaluate(() => window.firstFrame);
      assert.ok(first.readyState >= 3, `readyState ${first.readyState} at the first frame`);
      await waitFor(page, () => document.getElementById("message").textContent === "");
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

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

describe("picture and sound where the browser wants a click first", () => {
  let refusing;
  before(async () => { refusing = await start({ autoplay: false }); });
  after(async () => { await refusing?.stop(); });

  test("the show starts without the music it may not play, and follows it from the click on", async () => {
    const hold = holdSoundtrack();
    const { page, errors, close } = await refusing.open("mode=3", hold.prepare);
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.sound === "refused" && window.velmorante.frameCount > 5);
      assert.match(await page.locator("#message").textContent(), /click for sound/);
      hold.release();
      await page.click("#sound");
      await waitFor(page, () => !window.Module.velmoranteAudio.paused);
      const { largest, samples } = await largestGap(page, 3);
      console.log(`after the click: largest gap ${(largest * 1000).toFixed(1)} ms over ${samples} frames`);
      assert.ok(largest <= 0.05, `show time and music ${(largest * 1000).toFixed(0)} ms apart`);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});
