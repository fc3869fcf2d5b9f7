// Links as they travel: with parameters that other sites add, to a moment
// of the show, from a server without byte ranges, and a bad one's way back.
import assert from "node:assert/strict";
import { request } from "node:http";
import { after, before, describe, test } from "node:test";

import { serve } from "../serve.mjs";
import { pageState, site, start, waitFor, waitForState } from "./harness.mjs";

describe("links", () => {
  let browser;
  before(async () => { browser = await start(); });
  after(async () => { await browser?.stop(); });

  test("parameters the show does not know are listed once in the console and the show plays", async () => {
    const warnings = [];
    const { page, errors, close } = await browser.open("mode=3&fbclid=IwAR0x&utm_source=news&utm_source=again",
      async (p) => p.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); }));
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 3);
      const ignored = warnings.filter((w) => w.includes("does not know"));
      assert.deepEqual(ignored, ["velmorante: ignoring URL parameters the show does not know: fbclid, utm_source"]);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test("a bad value of a known parameter gives its line, and the way back is the plain page", async () => {
    const cases = [
      ["mode=4&fbclid=x", "velmorante: URL parameter mode: '4' is not 1, 2 or 3"],
      ["t=soon", "velmorante: URL parameter t: 'soon' is not a number of seconds (a non-negative decimal number)"],
      ["t=5&from=2", "velmorante: URL parameter t: give t or from, not both"],
    ];
    for (const [query, line] of cases) {
      const { page, close } = await browser.open(query);
      try {
        await waitForState(page, "ended");
        const end = await pageState(page);
        assert.equal(end.exitStatus, 2, query);
        assert.equal(end.message, line, query);
        assert.equal(end.frameCount, 0, query);
        assert.equal(await page.locator("#again").textContent(), "Play without the parameters", query);
        await Promise.all([page.waitForURL(browser.server.url), page.click("#again")]);
        assert.equal(await waitForState(page, "menu"), "menu", query);
      } finally {
        await close();
      }
    }
  });

  // The page as it stands right after the program's first frame: an
  // animation frame's callbacks are wrapped, and the first one after which a
  // frame has been drawn writes down where the show is.
  const firstFrame = (page) => page.addInitScript(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((when) => {
      callback(when);
      const v = window.velmorante;
      if (window.firstFrame || !v || v.frameCount < 1) return;
      const audio = window.Module.velmoranteAudio;
      window.firstFrame = { frames: v.frameCount, time: v.time, scene: v.sceneIndex,
                            soundFrom: audio ? audio.velmoranteWanted : null };
    });
  });

  test("the link to a moment in both forms, t= and from=SCENE@SECONDS, starts the show at that frame", async () => {
    // In an offline run show time is the frame's own, so the first frames
    // read the same to the tick; in real time the soundtrack's start says
    // where the show began.
    const cases = [
      ["an offline run", "mode=3&fixed-step=60", 42],
      ["a real-time run", "mode=3", 42],
      ["a real-time run, in a scene's ending", "mode=3", 68.5],
    ];
    for (const [name, query, moment] of cases) {
      const source = await browser.open(query);
      let links;
      let time;
      try {
        await waitForState(source.page, "playing");
        await waitFor(source.page, () => window.velmorante.frameCount > 2);
        await source.page.evaluate((t) => { window.velmorante.pause(); window.velmorante.seek(t); }, moment);
        let scene, sceneTime;
        [time, scene, sceneTime] = await source.page.evaluate(() => [window.velmorante.time,
          window.velmorante.sceneIndex, window.velmorante.sceneTime]);
        await source.page.click("#link");
        links = await source.page.locator("#message a").evaluateAll((as) => as.map((a) => a.href));
        const hundredths = (x) => String(Math.floor(x * 100) / 100);
        assert.deepEqual(links, [`${browser.server.url}?${query}&t=${hundredths(time)}`,
                                 `${browser.server.url}?${query}&from=${scene}@${hundredths(sceneTime)}`], name);
        assert.deepEqual(source.errors, []);
      } finally {
        await source.close();
      }
      const starts = [];
      for (const link of links) {
        const { page, errors, close } = await browser.open(link.slice(link.indexOf("?") + 1), firstFrame);
        try {
          await waitFor(page, () => window.firstFrame);
          starts.push(await page.evaluate(() => window.firstFrame));
          assert.deepEqual(errors, []);
        } finally {
          await close();
        }
      }
      const [byTime, byScene] = starts;
      assert.equal(byTime.frames, 1, name);
      // The source stood on the frame at `time` (a paused seek lands on the
      // first frame at or after the moment asked for).
      assert.ok(time >= moment && time < moment + 2 / 60, `${name}: ${time}`);
      if (query.includes("fixed-step")) {
        // One frame on from the moment: the clock moves on as the frame ends.
        assert.deepEqual(byTime, byScene, name);
        assert.ok(Math.abs(byTime.time - (time + 1 / 60)) < 1e-4, `${name}: ${byTime.time} from ${time}`);
      } else {
        assert.equal(byTime.scene, byScene.scene, name);
        assert.equal(byTime.soundFrom, byScene.soundFrom, name);
        assert.ok(Math.abs(byTime.soundFrom - time) < 1e-4, `${name}: ${byTime.soundFrom} from ${time}`);
      }
    }
  });

  test("t=SECONDS starts the show at that moment of show time", async () => {
    // Scene 2 plays from about 54.5 s to 70 s of show time.
    const { page, errors, close } = await browser.open("mode=3&t=60");
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.sceneIndex === 2 && window.velmorante.time >= 60);
      const time = await page.evaluate(() => window.velmorante.time);
      assert.ok(time < 70, `show time ${time} s`);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});

describe("a server without byte ranges", () => {
  let browser;
  before(async () => { browser = await start({ ranges: false }); });
  after(async () => { await browser?.stop(); });

  test("from=3 still starts the music at scene 3's place", async () => {
    const { page, errors, close } = await browser.open("mode=3&from=3");
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 0 && window.Module.velmoranteAudio.currentTime > 0);
      const [music, show] = await page.evaluate(() => [Module.velmoranteAudio.currentTime, window.velmorante.time]);
      // Scene 3 starts about 70 s into the show.
      assert.ok(music > 65, `music at ${music} s`);
      assert.ok(Math.abs(music - show) < 2, `music at ${music} s, show at ${show} s`);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});

describe("make serve's server", () => {
  const get = (url, path) => new Promise((resolve, reject) => {
    const req = request(url, { path }, (response) => {
      response.resume();
      resolve(response.statusCode);
    });
    req.on("error", reject);
    req.end();
  });

  test("answers a malformed address with 400 and goes on serving", async () => {
    const server = await serve(site);
    try {
      assert.equal(await get(server.url, "/%E0%A4%A"), 400);
      assert.equal(await get(server.url, "/%"), 400);
      assert.equal(await get(server.url, "/"), 200);
      assert.equal(await get(server.url, "/index.html"), 200);
    } finally {
      await server.close();
    }
  });
});
