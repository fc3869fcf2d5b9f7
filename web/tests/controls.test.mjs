// The controls of a video page under the canvas, and their keys: pause and
// play, time and length, the seek bar with the scenes on it, mute and
// volume, and a link to the moment.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

const player = (page) => page.evaluate(() => ({
  time: window.velmorante.time,
  length: window.velmorante.length,
  paused: window.velmorante.paused,
  muted: window.velmorante.muted,
  frames: window.velmorante.frameCount,
  scene: window.velmorante.sceneIndex,
  clock: document.getElementById("clock").textContent,
  audioPaused: window.Module.velmoranteAudio ? window.Module.velmoranteAudio.paused : null,
}));

describe("the controls", () => {
  test("pause and play by button, space and window.velmorante; the clock shows time and length", async () => {
    const { page, errors, close } = await browser.open("mode=3", async () => {}, { width: 1366, height: 768 });
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.time > 0.5);
      let p = await player(page);
      assert.ok(Math.abs(p.length - 139) < 1, `length ${p.length}`);
      assert.match(p.clock, /^0:0\d \/ 2:19$/);

      await page.click("#play");
      p = await player(page);
      assert.equal(p.paused, true);
      assert.equal(p.audioPaused, true);
      const still = p.time;
      await page.waitForTimeout(300);
      assert.equal((await player(page)).time, still);
      await page.click("#play");
      assert.equal((await player(page)).paused, false);

      await page.locator("#canvas").focus();
      await page.keyboard.press("Space");
      assert.equal((await player(page)).paused, true);
      await page.keyboard.press("Space");
      assert.equal((await player(page)).paused, false);

      await page.evaluate(() => window.velmorante.pause());
      assert.equal((await player(page)).paused, true);
      await page.evaluate(() => window.velmorante.play());
      assert.equal((await player(page)).paused, false);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test("seeking by keys, the bar and seek(); paused, the new moment's frame is drawn at once", async () => {
    const { page, errors, close } = await browser.open("mode=3", async () => {}, { width: 1366, height: 768 });
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 2);
      await page.evaluate(() => window.velmorante.pause());
      const before = (await player(page)).frames;
      await page.evaluate(() => window.velmorante.seek(60));
      let p = await player(page);
      assert.ok(Math.abs(p.time - 60) < 0.1, `time ${p.time}`);
      // Paused, the frame at the new moment is drawn all the same.
      await waitFor(page, (n) => window.velmorante.frameCount > n && window.velmorante.sceneIndex === 2, before);
      assert.equal((await player(page)).paused, true);

      await page.locator("#canvas").focus();
      await page.keyboard.press("ArrowRight");
      assert.ok(Math.abs((await player(page)).time - 65) < 0.1);
      await page.keyboard.press("ArrowLeft");
      await page.keyboard.press("ArrowLeft");
      assert.ok(Math.abs((await player(page)).time - 55) < 0.1);
      await page.keyboard.press("Home");
      assert.ok((await player(page)).time < 0.1);

      // The scenes are marked and named on the bar.
      const marks = await page.locator("#marks span").allTextContents();
      assert.deepEqual(marks, ["Opening", "Title", "Fractal", "Cellular", "Greetings", "H-tree"]);
      // A click at the bar's middle goes to the middle of the show.
      const bar = await page.locator("#seek").boundingBox();
      await page.mouse.click(bar.x + bar.width / 2, bar.y + bar.height / 2);
      p = await player(page);
      assert.ok(Math.abs(p.time - p.length / 2) < p.length * 0.05, `time ${p.time} of ${p.length}`);
      assert.equal(p.paused, true);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test("dragging the seek bar: the readout follows the thumb, each moment's frame comes at once, paused or not", async () => {
    const clockText = (t) => Math.floor(t / 60) + ":" + String(Math.floor(t) % 60).padStart(2, "0");
    for (const paused of [true, false]) {
      const name = paused ? "paused" : "playing";
      const { page, errors, close } = await browser.open("mode=3", async () => {}, { width: 1366, height: 768 });
      try {
        await waitForState(page, "playing");
        await waitFor(page, () => window.velmorante.frameCount > 2 && window.Module.velmoranteAudio);
        if (paused) await page.evaluate(() => window.velmorante.pause());
        const length = (await player(page)).length;
        const starts = await page.evaluate(() => [0, 1, 2, 3, 4, 5].map((i) => Module._velmoranteSceneStart(i)));
        const sceneAt = (t) => starts.filter((start) => start <= t).length - 1;
        // The thumb's centre runs from half a thumb in at one end to half a
        // thumb in at the other; the bar's value says where it landed.
        const box = await page.locator("#seek").boundingBox();
        const y = box.y + box.height / 2;
        const xAt = (t) => box.x + 8 + (box.width - 16) * t / length;
        const barValue = async () => Number(await page.locator("#seek").inputValue());
        const start = (await player(page)).time;
        await page.mouse.move(xAt(start), y);
        await page.mouse.down();
        for (const scene of [2, 4, 1]) {
          const middle = (starts[scene] + (starts[scene + 1] ?? length)) / 2;
          const before = (await player(page)).frames;
          await page.mouse.move(xAt(middle), y, { steps: 5 });
          const value = await barValue();
          assert.equal(sceneAt(value), scene, `${name}: bar at ${value}`);
          assert.match((await player(page)).clock, new RegExp(`^${clockText(value)} / `), name);
          // Paused, the show stands on the frame at the bar's moment (the
          // first at or after it); playing, it has gone on from there.
          await waitFor(page, ([n, s, v, still]) => window.velmorante.frameCount > n &&
                                                    window.velmorante.sceneIndex === s &&
                                                    (!still || Math.abs(window.velmorante.time - v) < 0.02),
                        [before, scene, value, paused]);
          assert.equal((await player(page)).paused, paused, name);
        }
        // Back where it began and let go: the show is there, and from then
        // on the bar follows the show again.
        await page.mouse.move(xAt(start), y, { steps: 5 });
        await page.mouse.up();
        const end = await barValue();
        await waitFor(page, () => window.velmorante.sceneIndex === 0);
        if (paused) {
          assert.ok(Math.abs((await player(page)).time - end) < 0.02, name);
          await page.evaluate(() => window.velmorante.play());
        }
        await waitFor(page, (v) => window.velmorante.time > v + 1 &&
                                   Math.abs(Number(document.getElementById("seek").value) - window.velmorante.time) < 0.5,
                      end);
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    }
  });

  test("mute by button and m, volume, and a link to this moment that starts there", async () => {
    const { page, errors, close } = await browser.open("mode=3", async () => {}, { width: 1366, height: 768 });
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.Module.velmoranteAudio && window.velmorante.frameCount > 2);
      await page.click("#mute");
      assert.equal(await page.evaluate(() => [window.velmorante.muted, Module.velmoranteAudio.muted].join()), "true,true");
      await page.locator("#canvas").focus();
      await page.keyboard.press("m");
      assert.equal(await page.evaluate(() => [window.velmorante.muted, Module.velmoranteAudio.muted].join()), "false,false");
      await page.locator("#volume").fill("0.5");
      assert.equal(await page.evaluate(() => Module.velmoranteAudio.volume), 0.5);

      await page.evaluate(() => { window.velmorante.pause(); window.velmorante.seek(42); });
      await page.click("#link");
      const link = await page.locator("#message a").first().getAttribute("href");
      assert.equal(link, browser.server.url + "?mode=3&t=42");
      await page.goto(link);
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.time >= 42);
      assert.ok((await player(page)).time < 50);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});

describe("loading and starting again", () => {
  test("while the files download, a progress bar counts their bytes", async () => {
    const slow = async (page) => {
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("Network.enable");
      // 2 Mbit/s: the program and its data take a few seconds.
      await cdp.send("Network.emulateNetworkConditions",
                     { offline: false, latency: 50, downloadThroughput: 250000, uploadThroughput: 250000 });
    };
    const { page, errors, close } = await browser.open("mode=3", slow);
    try {
      await waitFor(page, () => {
        const bar = document.getElementById("progress");
        return window.velmorante.state === "loading" && bar.value > 0 && bar.value < bar.max &&
               /^Downloading the show: [\d,]+ of [\d,]+ kB$/.test(document.getElementById("bytes").textContent);
      });
      assert.equal(await page.locator("#progress").isVisible(), true);
      await waitForState(page, "playing");
      assert.equal(await page.locator("#progress").isVisible(), false);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test("in full screen the build's Please wait. and its dots are in view", async () => {
    const { page, errors, close } = await browser.open("", async () => {}, { width: 1366, height: 768 });
    try {
      await waitForState(page, "menu");
      await page.click("text=[1] Fullscreen");
      await waitFor(page, () => document.fullscreenElement !== null && window.velmorante.state === "building" &&
                                document.fullscreenElement.contains(document.getElementById("message")) &&
                                /^Please wait\./.test(document.getElementById("message").textContent) &&
                                document.getElementById("message").getBoundingClientRect().height > 0);
      await waitForState(page, "playing");
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test("Play again starts the show again in the same mode, without loading the page again", async () => {
    const { page, errors, close } = await browser.open("mode=3", async () => {}, { width: 1366, height: 768 });
    try {
      await page.evaluate(() => { window.samePage = true; });
      for (let round = 0; round < 2; round++) {
        await waitForState(page, "playing");
        await waitFor(page, () => window.velmorante.time > 1 && window.Module.velmoranteAudio);
        await page.keyboard.press("Escape");
        await waitForState(page, "ended");
        await page.click("#again");
        await waitForState(page, "playing");
        const p = await page.evaluate(() => [window.samePage, window.velmorante.time, document.getElementById("canvas").width]);
        assert.equal(p[0], true);
        assert.ok(p[1] < 1, `time ${p[1]}`);
        assert.equal(p[2], 640);
        await waitFor(page, () => window.velmorante.time > 1 && window.Module.velmoranteAudio &&
                                  !window.Module.velmoranteAudio.paused);
      }
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});
