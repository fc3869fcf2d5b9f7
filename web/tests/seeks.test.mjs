// Seeks as pictures: a seek lands on the frame a whole run shows at that
// moment, byte for byte, also back across scenes that have played and gone
// (they are built again) and forward into scenes not yet started. Fixed-step
// runs, so that both runs have the same frames.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

// Display mode 3 at five frames a second of show time: every frame is still
// the frame of its moment, and the runs stay short.
const W = 640, H = 480;
const fps = 5;
const query = `mode=3&fixed-step=${fps}`;

// Runs before the page's own scripts: around every animation frame, notes
// where the show stands before it (the moment of the frame about to be
// drawn) and, if a frame was drawn and `window.grabWanted(scene, seconds)`
// says so, keeps that frame's pixels (RGBA rows from the bottom) in
// `window.grabbed`, with its moment.
function grabFrames() {
  window.grabbed = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((when) => {
    const v = window.velmorante;
    const frames = v ? v.frameCount : 0;
    const scene = v ? v.sceneIndex : 0;
    const seconds = v ? v.sceneTime : 0;
    callback(when);
    if (!v || v.frameCount === frames || !window.grabWanted || !window.grabWanted(scene, seconds)) return;
    const gl = window.Module.ctx;
    const pixels = new Uint8Array(gl.drawingBufferWidth * gl.drawingBufferHeight * 4);
    const bound = gl.getParameter(gl.READ_FRAMEBUFFER_BINDING);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, null);
    gl.readPixels(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, bound);
    let binary = "";
    for (let i = 0; i < pixels.length; i += 0x8000) binary += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    window.grabbed.push({ scene, seconds, width: gl.drawingBufferWidth, height: gl.drawingBufferHeight,
                          pixels: btoa(binary) });
  });
}

const decoded = (frame) => ({ ...frame, pixels: Buffer.from(frame.pixels, "base64") });

// Pixels differing in any channel, in each quarter of the picture.
function differences(a, b) {
  const quarters = [0, 0, 0, 0];
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const i = (y * W + x) * 4;
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
        quarters[(y < H / 2 ? 2 : 0) + (x < W / 2 ? 0 : 1)]++;
      }
    }
  }
  return quarters;
}

// Lit pixels (any channel above 24): a frame compared must show something.
function litShare(pixels) {
  let lit = 0;
  for (let i = 0; i < pixels.length; i += 4) if (Math.max(pixels[i], pixels[i + 1], pixels[i + 2]) > 24) lit++;
  return lit / (pixels.length / 4);
}

describe("seeks as pictures", () => {
  test("in scene 3, back to 1@5 and on to 4@12: each frame is the whole run's at that moment", async () => {
    // The moments, as scene and scene time; the page's seek takes show time.
    const moments = [[1, 5], [4, 12]];
    const sought = [];
    {
      const { page, errors, close } = await browser.open(query, (p) => p.addInitScript(grabFrames));
      try {
        await waitForState(page, "playing");
        await waitFor(page, () => window.velmorante.sceneIndex === 3 && window.velmorante.sceneTime > 1);
        await page.evaluate(() => window.velmorante.pause());
        for (const [scene, seconds] of moments) {
          const frames = await page.evaluate(([scene, seconds]) => {
            window.grabWanted = () => true;
            window.velmorante.seek(window.Module._velmoranteSceneStart(scene) + seconds);
            return window.velmorante.frameCount;
          }, [scene, seconds]);
          await waitFor(page, (n) => window.velmorante.frameCount > n && window.grabbed.length > 0, frames);
          const frame = await page.evaluate(() => {
            window.grabWanted = null;
            return window.grabbed.pop();
          });
          assert.equal(frame.scene, scene, `the seek to ${scene}@${seconds} landed in scene ${frame.scene}`);
          // The frame at the moment or the next (the scene's start and the
          // seconds are added in floating point).
          assert.ok(frame.seconds > seconds - 1e-3 && frame.seconds < seconds + 1 / fps + 1e-3,
                    `the seek to ${scene}@${seconds} landed at ${frame.seconds} s of the scene`);
          sought.push(decoded(frame));
        }
        assert.equal(await page.evaluate(() => window.velmorante.paused), true);
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    }

    // The whole run, from the start, up to the last moment.
    const whole = [];
    {
      const wanted = sought.map((f) => [f.scene, f.seconds]);
      const last = sought[sought.length - 1];
      const { page, errors, close } = await browser.open(`${query}&until=${last.scene}@${last.seconds + 1}`,
        async (p) => {
          await p.addInitScript(grabFrames);
          await p.addInitScript((list) => {
            window.grabWanted = (scene, seconds) => list.some(([s, t]) => s === scene && Math.abs(t - seconds) < 1e-6);
          }, wanted);
        });
      try {
        await waitForState(page, "ended");
        assert.equal(await page.evaluate(() => window.velmorante.exitStatus), 0);
        const frames = await page.evaluate(() => window.grabbed);
        whole.push(...frames.map(decoded));
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    }

    assert.deepEqual(whole.map((f) => [f.scene, f.seconds]), sought.map((f) => [f.scene, f.seconds]));
    for (const [i, frame] of sought.entries()) {
      const name = `${frame.scene}@${frame.seconds.toFixed(2)}`;
      assert.deepEqual([frame.width, frame.height], [W, H], name);
      assert.ok(litShare(frame.pixels) > 0.05, `${name}: the frame shows little (${litShare(frame.pixels)})`);
      assert.deepEqual(differences(frame.pixels, whole[i].pixels), [0, 0, 0, 0],
                       `${name}: pixels differing from the whole run's, by quarter`);
    }
  });
});
