// A seek builds the scenes it lands in again, reading their files again: a
// file that fails by then ends the show with the page's failure line, as a
// broken file does at the start, not a blank picture and a clock that
// stands still.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { pageState, start, waitFor, waitForState } from "./harness.mjs";

describe("a data file failing after the start, then a seek back into its scene", () => {
  let browser;
  before(async () => { browser = await start(); });
  after(async () => { await browser?.stop(); });

  // Only the title scene (scene 1) reads these. `spoil` runs in the page.
  const cases = [
    ["a shader file gone", "s_2_0.dat", () => Module.FS.unlink("/s_2_0.dat"), /shader failed to compile/],
    ["a picture damaged", "g_4.dat", () => Module.FS.writeFile("/g_4.dat", "plain text\n"),
     /Cannot decode JPEG file g_4\.dat/],
  ];
  for (const [name, file, spoil, line] of cases) {
    test(`${name} (${file}): the failure line and status 1`, async () => {
      const { page, errors, close } = await browser.open("mode=3&from=1@31");
      try {
        await waitForState(page, "playing");
        // The title scene ends and goes.
        await waitFor(page, () => window.velmorante.sceneIndex === 2);
        await page.evaluate(spoil);
        await page.evaluate(() => window.velmorante.seek(window.velmorante.time - 5));
        await waitForState(page, "ended");
        const end = await pageState(page);
        assert.equal(end.exitStatus, 1);
        assert.match(end.message, /The show has stopped after a failure: /);
        assert.match(end.message, line);
        assert.ok(end.consoleText.includes(file), end.consoleText);
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    });
  }
});
