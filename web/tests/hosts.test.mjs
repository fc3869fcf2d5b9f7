// Hosts that send the site's files compressed (precompressed files, CDNs):
// with the compressed length or without one, gzip or br, the show plays;
// the files are checked once decoded.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

const hosts = [
  ["gzip", true],
  ["br", true],
  ["gzip", false],
];

for (const [encoding, length] of hosts) {
  describe(`a host that sends ${encoding} ${length ? "with" : "without"} the compressed length`, () => {
    let browser;
    before(async () => { browser = await start({ encoding, length }); });
    after(async () => { await browser?.stop(); });

    test("the show plays, and reloaded, plays again", async () => {
      const { page, errors, close } = await browser.open("mode=3");
      try {
        for (const load of ["first", "reloaded"]) {
          await waitForState(page, ["playing", "ended"]);
          const state = await page.evaluate(() => [window.velmorante.state, document.getElementById("message").textContent]);
          assert.equal(state[0], "playing", `${load}: ${state[1]}`);
          await waitFor(page, () => window.velmorante.frameCount > 2);
          // The files did come compressed: fewer bytes came than they hold.
          const sizes = await page.evaluate(() => ["velmorante.wasm", "velmorante.data"].map((name) => {
            const entry = performance.getEntriesByType("resource").find((e) => e.name.endsWith("/" + name));
            return [name, entry.encodedBodySize < entry.decodedBodySize];
          }));
          assert.deepEqual(sizes, [["velmorante.wasm", true], ["velmorante.data", true]], load);
          if (load === "first") await page.reload();
        }
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    });
  });
}
