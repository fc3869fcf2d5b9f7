// Links to a later moment (t=, from=): the frames before it are played while
// the page builds, a part at a time, with the page answering and saying how
// far it has come; the music starts once the show stands there, and the
// first frame drawn is that moment, with the music.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

// Runs before the page's own scripts. After each animation frame's
// callbacks, where the show and the music stand once the first frame and
// the second have been drawn (`window.drawn`: show time, music, their gap).
// The music's position is read before the callbacks and carried on by the
// time they took: a script that runs sees the element's position stand
// still until it is done.
// A seek plays its frames with the rasterizer off: `window.replays` counts
// the seeks up to the second frame, those before the first frame drawn as
// one, then one for each frame that ran one.
function watchFirstFrames() {
  const RASTERIZER_DISCARD = 0x8c89;
  let unseen = 0;
  const enable = WebGL2RenderingContext.prototype.enable;
  WebGL2RenderingContext.prototype.enable = function (cap) {
    if (cap === RASTERIZER_DISCARD) unseen++;
    return enable.call(this, cap);
  };
  window.drawn = [];
  window.replays = 0;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((when) => {
    const v = window.velmorante;
    const frames = v ? v.frameCount : 0;
    const before = unseen;
    const audio = window.Module?.velmoranteAudio;
    const playing = audio && !audio.paused && !audio.seeking && audio.readyState >= HTMLMediaElement.HAVE_FUTURE_DATA;
    const position = playing ? audio.currentTime : null;
    const began = performance.now();
    callback(when);
    if (!v || window.drawn.length >= 2) return;
    if (unseen > before && frames > 0) window.replays++;
    if (v.frameCount === frames) return;
    if (frames === 0 && unseen > 0) window.replays++;
    const time = v.time;
    const ended = performance.now();
    const music = position === null ? null : position + (ended - began) / 1000;
    // How long the browser held this frame back after the one before.
    const held = window.lastEnded === undefined ? 0 : began - window.lastEnded;
    window.lastEnded = ended;
    window.drawn.push({ time, music, gap: music === null ? null : time - music, held });
  });
}

describe("links to a later moment", () => {
  // 100 s is in scene 4, 7.4 s after the reseed its replay starts from;
  // 112 s is 19.4 s after it, some 1 160 frames to replay: over a second
  // on a slow CPU, where the music then got far enough ahead to be sought.
  for (const moment of [100, 112]) {
    test(`t=${moment} on a CPU four times slower: the first frame is that moment, with the music, after one replay`, async () => {
      const { page, errors, close } = await browser.open(`mode=3&t=${moment}`, (p) => p.addInitScript(watchFirstFrames));
      try {
        const cdp = await page.context().newCDPSession(page);
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
        await waitFor(page, () => window.drawn.length >= 2);
        const { drawn, replays } = await page.evaluate(() => ({ drawn: window.drawn, replays: window.replays }));
        const ms = (gap) => (gap === null ? "no music" : (gap * 1000).toFixed(0) + " ms");
        console.log(`t=${moment}: first frame at ${drawn[0].time.toFixed(3)} s, music at ${drawn[0].music} s ` +
                    `(${ms(drawn[0].gap)}), second frame ${ms(drawn[1].gap)} from the music; ${replays} replays`);
        // Read after the frame: the clock has moved on by the frame's own time.
        assert.ok(drawn[0].time >= moment, `the first frame at ${drawn[0].time} s`);
        // Frames held back over a second (a hidden tab, or a machine too
        // busy to give the page its frames) make the show seek to the music
        // on purpose: the second frame then says nothing about the link.
        const judged = drawn[1].held > 1000 ? drawn.slice(0, 1) : drawn;
        if (judged.length < drawn.length) console.log(`the second frame was held back ${drawn[1].held.toFixed(0)} ms`);
        for (const [i, frame] of judged.entries()) {
          assert.notEqual(frame.gap, null, `the music plays at frame ${i + 1}`);
          assert.ok(Math.abs(frame.gap) <= 0.05, `show time and music ${ms(frame.gap)} apart at frame ${i + 1}`);
        }
        if (judged.length === drawn.length) assert.equal(replays, 1, "seeks up to the second frame");
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    });
  }

  test("a link to 2:00 of a run at 10000 frames a second: the page answers and counts the way there", async () => {
    const { page, errors, close } = await browser.open("mode=2&fixed-step=10000&t=120",
                                                       (p) => p.addInitScript(watchFirstFrames));
    try {
      await waitForState(page, "building");
      // Round trips to the page until its first frame: each one's time, and
      // the lines it showed.
      const trips = [];
      const lines = [];
      const began = performance.now();
      for (;;) {
        const sent = performance.now();
        const [frames, line] = await page.evaluate(() => [window.velmorante.frameCount,
                                                          document.getElementById("message").textContent]);
        trips.push({ ms: performance.now() - sent, line });
        if (lines[lines.length - 1] !== line) lines.push(line);
        if (frames > 0) break;
      }
      const whole = performance.now() - began;
      const longest = Math.max(...trips.map((t) => t.ms));
      const replaying = trips.filter((t) => t.line.startsWith("Please wait: going to"));
      console.log(`${trips.length} round trips in ${(whole / 1000).toFixed(1)} s, the longest ${longest.toFixed(0)} ms; ` +
                  `${replaying.length} while the replay went on, the longest ` +
                  `${Math.max(0, ...replaying.map((t) => t.ms)).toFixed(0)} ms`);
      // Building a scene takes one step of its own; the replay, far longer
      // here than all of them, is cut into many.
      assert.ok(longest < whole / 8, `one round trip took ${longest.toFixed(0)} ms of ${whole.toFixed(0)} ms`);
      const shares = lines.map((l) => /^Please wait: going to 2:00 \((\d+) %\)\.$/.exec(l)).filter((m) => m)
                          .map((m) => Number(m[1]));
      assert.ok(shares.length >= 3, `the lines shown: ${JSON.stringify(lines)}`);
      assert.deepEqual(shares, [...shares].sort((a, b) => a - b), "the share only grows");
      await waitFor(page, () => window.drawn.length > 0);
      const first = await page.evaluate(() => window.drawn[0]);
      // One frame on from the moment: the clock moves on as the frame ends.
      assert.ok(Math.abs(first.time - (120 + 1 / 10000)) < 1e-4, `the first frame at ${first.time} s`);
      assert.equal(await page.evaluate(() => window.velmorante.state), "playing");
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});
