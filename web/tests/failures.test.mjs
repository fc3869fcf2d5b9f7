// Every way the page can fail gives one line naming what failed and what
// to do, and where the show can go on without it, it does.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { brokenFile, pageState, site, start, waitFor, waitForState } from "./harness.mjs";

describe("a file of the site missing or cut short", () => {
  let browser;
  before(async () => { browser = await start(); });
  after(async () => { await browser?.stop(); });

  const cases = [
    ["velmorante.wasm", null, /velmorante\.wasm could not be downloaded \(HTTP 404\).*reload/],
    ["velmorante.wasm", 20000, /velmorante\.wasm is damaged.*reload/],
    ["velmorante.data", null, /velmorante\.data could not be downloaded \(HTTP 404\).*reload/],
    ["velmorante.data", 90000, /velmorante\.data is damaged \(90000 bytes where the program expects \d+\).*reload/],
    ["velmorante.js", null, /velmorante\.js could not be downloaded.*reload/],
    ["page.js", null, /page's script \(page\.js, page\/\) could not be loaded.*reload/],
    ["page/keys.js", null, /page's script \(page\.js, page\/\) could not be loaded.*reload/],
  ];
  for (const [file, bytes, line] of cases) {
    test(`${file} ${bytes === null ? "missing" : "cut at " + bytes + " bytes"}: one line, and reading the page never throws`, async () => {
      const { page, errors, close } = await browser.open("mode=3", brokenFile(file, bytes));
      try {
        await waitForState(page, "ended");
        const end = await pageState(page);
        assert.match(end.message, line);
        assert.equal(end.exitStatus, 1);
        assert.equal(end.frameCount, 0);
        assert.equal(await page.locator("#message").isVisible(), true);
        assert.equal(await page.locator("#again").isVisible(), true);
        // Every property reads, none throws.
        const all = await page.evaluate(() => {
          const v = window.velmorante;
          return [v.state, v.exitStatus, v.frameCount, v.sceneIndex, v.time, v.paused, v.muted, v.shots.length];
        });
        assert.deepEqual(all.slice(2, 7), [0, 0, 0, false, false]);
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    });
  }

  test("the page opened as a file, not from a server: one line saying what it needs", async () => {
    const context = await browser.browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(pathToFileURL(join(site, "index.html")).href + "?mode=3");
      await waitForState(page, "ended");
      const end = await pageState(page);
      assert.match(end.message, /plays from a web server, not from a file: serve this folder/);
      assert.equal(end.exitStatus, 1);
      assert.equal(await page.locator("#again").textContent(), "Reload");
    } finally {
      await context.close();
    }
  });

  test("a missing soundtrack: the show goes on silent and says so", async () => {
    const { page, errors, close } = await browser.open("mode=3", brokenFile("Velmorante.mp3"));
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 3);
      await waitFor(page, () => /Velmorante\.mp3.*without sound/.test(document.getElementById("message").textContent));
      assert.equal(await page.locator("#sound").isVisible(), false);
      assert.equal((await pageState(page)).state, "playing");
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});

describe("a browser that keeps the sound off until a click", () => {
  let browser;
  before(async () => { browser = await start({ autoplay: false }); });
  after(async () => { await browser?.stop(); });

  test("a shared link plays silent with a button, and a click starts the soundtrack at the show's moment", async () => {
    const { page, errors, close } = await browser.open("mode=2");
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.sound === "refused");
      assert.match(await page.locator("#message").textContent(), /click for sound/);
      assert.equal(await page.locator("#sound").isVisible(), true);
      await waitFor(page, () => window.velmorante.time > 1);
      await page.click("#sound");
      await waitFor(page, () => window.velmorante.sound === null);
      assert.equal(await page.locator("#sound").isVisible(), false);
      const [audio, show] = await page.evaluate(() => [Module.velmoranteAudio.currentTime, window.velmorante.time]);
      assert.equal(await page.evaluate(() => Module.velmoranteAudio.paused), false);
      assert.ok(audio > 0.5 && Math.abs(audio - show) < 1, `music at ${audio} s, show at ${show} s`);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});
