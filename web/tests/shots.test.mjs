// The scenes as the browser draws them: fixed-step runs of the built site
// with shots, checked region by region (SwiftShader rasterises a little
// differently from the desktop's drivers, so no picture is compared whole).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, shots, waitForState } from "./harness.mjs";
import { black, lit } from "./png.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

// Display mode 3: 640 x 480. Ten frames a second of show time keep the runs
// short; every frame is still the frame of its time.
const W = 640, H = 480;
const coloured = (r, g, b) => r + g + b > 30 && Math.max(r, g, b) - Math.min(r, g, b) > 12;
const cream = (r, g, b) => Math.abs(r - 214) <= 2 && Math.abs(g - 213) <= 2 && Math.abs(b - 168) <= 2;

async function run(query) {
  const { page, errors, close } = await browser.open("mode=3&fixed-step=10&" + query);
  try {
    await waitForState(page, "ended");
    const end = await page.evaluate(() => [window.velmorante.exitStatus, window.velmorante.consoleText]);
    assert.equal(end[0], 0, end[1]);
    assert.deepEqual(errors, []);
    return await shots(page);
  } finally {
    await close();
  }
}

describe("the scenes in the browser", () => {
  test("opening: the binary cube alone at 1 s, the textured cubes at 8 s, the wipe half-way", async () => {
    const [at1, at8, wipe] = await run("shot=1&shot=8&shot=19.8&until=20");
    // The textured cubes sit near (530, 398) and (110, 398) from the top.
    for (const p of [at1, at8, wipe]) assert.deepEqual([p.width, p.height], [W, H]);
    assert.ok(at1.brightness(320, 240, 10) > 60, "the binary cube in the middle");
    // Only a few drifting points may pass there yet.
    assert.ok(at1.brightness(530, 398, 30) < 5, "no right textured cube yet");
    assert.ok(at1.brightness(110, 398, 30) < 5, "no left textured cube yet");
    assert.ok(at8.brightness(530, 398, 12) > 60, "the right textured cube");
    assert.ok(at8.brightness(110, 398, 12) > 60, "the left textured cube");
    // 2.8 s of the 5.51 s wipe: the left half black, the right cube still there.
    assert.equal(wipe.share(0, 0, 300, H, black), 1);
    assert.ok(wipe.brightness(530, 398, 12) > 60);
  });

  test("from=2: the fractal fills the middle, and three credit pictures float over it", async () => {
    const [ship, credits] = await run("from=2&shot=2@2&shot=2@10.5&until=10.6");
    // The 2 x 2 backdrop fills the height, centred, with black bands beside it.
    assert.ok(ship.share(W / 2 - 150, H / 2 - 150, W / 2 + 150, H / 2 + 150, (r, g, b) => !black(r, g, b)) > 0.97);
    assert.equal(ship.share(0, 0, 80, H, black), 1, "black band on the left");
    assert.equal(ship.share(W - 80, 0, W, H, black), 1, "black band on the right");
    // The first three pictures' places (upper left, upper right, right), as
    // seen through the credit view: many pixels there differ from the ship.
    // (The fourth is not up yet at 10.5 s of a run from this scene.)
    const half = 2.0705 * Math.tan(Math.PI / 8);
    const offsets = [[-0.55, 0.55], [0.65, 0.51], [0.75, -0.01]];
    for (const [n, [ox, oy]] of offsets.entries()) {
      const cx = Math.floor((0.5 + (0.5 * ox) / (half * (W / H))) * W);
      const cy = Math.floor((0.5 - (0.5 * oy) / half) * H);
      let changed = 0;
      for (let y = Math.max(0, cy - 30); y < Math.min(H, cy + 30); y++) {
        for (let x = Math.max(0, cx - 70); x < Math.min(W, cx + 70); x++) {
          const a = ship.at(x, y), b = credits.at(x, y);
          if (Math.abs(a[0] + a[1] + a[2] - b[0] - b[1] - b[2]) > 90) changed++;
        }
      }
      assert.ok(changed > 300, `picture ${n} around ${cx},${cy}: ${changed} pixels changed`);
    }
  });

  test("from=4: the greetings title over the terrain, then the names dissolving in the four quarters", async () => {
    const [title, names] = await run("from=4&shot=4@4.5&shot=4@12&until=12.1");
    assert.ok(title.share(W / 4, H / 2 - 24, 3 * W / 4, H / 2, cream) > 0.02);
    assert.equal(title.share(0, 0, W, H / 3, cream), 0);
    assert.ok(title.share(0, (2 * H) / 3, W, H, lit) > 0.9);
    // The terrain in its night palette, not the grey of its height image.
    assert.ok(names.share(0, (2 * H) / 3, W, H, coloured) > 0.3, "the terrain is coloured");
    // The names' text particles, prepared off screen from the drawn glyphs.
    for (let q = 0; q < 4; q++) {
      const x0 = (q % 2) * (W / 2), y0 = Math.floor(q / 2) * (H / 2);
      assert.ok(names.share(x0, y0, x0 + W / 2, y0 + H / 2, cream) > 0.001, `quarter ${q}`);
    }
    assert.equal(names.share(W / 4, H / 2 - 24, 3 * W / 4, H / 2, cream), 0, "the title is gone");
  });

  test("from=5: half-way through the fade every byte is about half", async () => {
    const [before, faded] = await run("from=5&shot=5@10.2&shot=5@13.71&until=13.8");
    let sumBefore = 0, sumFaded = 0;
    for (let i = 0; i < before.rgb.length; i++) {
      sumBefore += before.rgb[i];
      sumFaded += faded.rgb[i];
    }
    assert.ok(sumBefore > 0);
    const factor = sumFaded / sumBefore;
    assert.ok(factor > 0.45 && factor < 0.55, `factor ${factor}`);
    let off = 0;
    for (let i = 0; i < before.rgb.length; i++) {
      if (Math.abs(faded.rgb[i] - before.rgb[i] * factor) > 2) off++;
    }
    assert.ok(off < before.rgb.length / 100, `${off} bytes are not about half`);
  });
});
