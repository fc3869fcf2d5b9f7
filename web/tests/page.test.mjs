// The page in a real browser: the menu, a show started by a click, its keys
// and its end, a missing data file and bad URL parameters.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

const state = (page) => page.evaluate(() => ({
  state: window.velmorante.state,
  exitStatus: window.velmorante.exitStatus,
  frameCount: window.velmorante.frameCount,
  sceneIndex: window.velmorante.sceneIndex,
  consoleText: window.velmorante.consoleText,
  message: document.getElementById("message").textContent,
}));

describe("the page", () => {
  test("shows the display-mode menu, and a click on 2 plays the show until Esc", async () => {
    const { page, errors, close } = await browser.open();
    try {
      assert.equal(await waitForState(page, "menu"), "menu");
      const labels = await page.locator("#menu button").allTextContents();
      assert.deepEqual(labels, ["[1] Fullscreen", "[2] 1024x720 Windowed", "[3] 640x480 Windowed"]);

      await page.click("text=[2] 1024x720 Windowed");
      await waitForState(page, "playing");
      const size = await page.evaluate(() => [document.getElementById("canvas").width,
                                              document.getElementById("canvas").height]);
      assert.deepEqual(size, [1024, 720]);
      const first = (await state(page)).frameCount;
      await waitFor(page, (n) => window.velmorante.frameCount > n + 5, first);
      const text = (await state(page)).consoleText;
      assert.match(text, /^Please wait\.\n(\.\.\. ){6}/);

      await page.keyboard.press("t");
      await waitFor(page, () => /Scene time elapsed: \d/.test(window.velmorante.consoleText));
      await page.keyboard.press("r");
      await waitFor(page, () => /\n\d+ $/.test(window.velmorante.consoleText));

      await page.keyboard.press("Escape");
      await waitForState(page, "ended");
      const end = await state(page);
      assert.equal(end.exitStatus, 0);
      assert.equal(end.message, "The show has ended.");
      assert.equal(await page.locator("#again").isVisible(), true);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test("a bad URL parameter gives one line naming it, and the show does not start", async () => {
    const cases = [
      ["fixed-step=fast", "velmorante: URL parameter fixed-step: 'fast' is not a frame rate (a number above 0 and at most 10000)"],
      ["mode=4", "velmorante: URL parameter mode: '4' is not 1, 2 or 3"],
      ["from=6", "velmorante: URL parameter from: '6' is not a scene index from 0 to 5"],
      ["until=-1", "velmorante: URL parameter until: '-1' is not a number of seconds (a non-negative decimal number)"],
      ["shot=2@x", "velmorante: URL parameter shot: '2@x' is not [SCENE@]SECONDS (SCENE a scene index from 0 to 5, SECONDS a non-negative decimal number)"],
    ];
    for (const [query, line] of cases) {
      const { page, close } = await browser.open(query);
      try {
        await waitForState(page, "ended");
        const end = await state(page);
        assert.equal(end.exitStatus, 2, query);
        assert.equal(end.message, line, query);
        assert.equal(end.consoleText, line + "\n", query);
        assert.equal(end.frameCount, 0, query);
        assert.equal(await page.locator("#menu").isVisible(), false, query);
      } finally {
        await close();
      }
    }
  });

  test("a missing picture file gives the loader's message in the console panel, and the show goes on", async () => {
    // The packaged file system loses g_0.dat: its entry in the package's
    // index is renamed on the way to the browser.
    const withoutPicture = async (page) => {
      await page.route("**/velmorante.js", async (route) => {
        const response = await route.fetch();
        const body = (await response.text()).replace('"filename":"/g_0.dat"', '"filename":"/g_0.gone"');
        await route.fulfill({ response, body });
      });
    };
    const { page, close } = await browser.open("mode=3&fixed-step=10&until=0.5", withoutPicture);
    try {
      await waitForState(page, "ended");
      const end = await state(page);
      assert.match(end.consoleText, /Error reading JPEG file g_0\.dat!/);
      await waitFor(page, () => document.getElementById("console").textContent
        .includes("Error reading JPEG file g_0.dat!"));
      assert.equal(end.exitStatus, 0);
      assert.ok(end.frameCount > 0);
    } finally {
      await close();
    }
  });
});
