// The page as a viewer meets it: the menu's keys, the player's keys after a
// click on a control, taps on a touch screen, the controls on a phone, the
// offline notice of a fixed-step run and the site's icon.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";

import { start, waitFor, waitForState } from "./harness.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser?.stop(); });

const desk = { width: 1366, height: 768 };
const phone = { width: 390, height: 844 };
const touch = { hasTouch: true, isMobile: true };

const player = (page) => page.evaluate(() => ({
  state: window.velmorante.state,
  time: window.velmorante.time,
  paused: window.velmorante.paused,
  muted: window.velmorante.muted,
  full: document.fullscreenElement !== null,
  canvas: [document.getElementById("canvas").width, document.getElementById("canvas").height],
}));

const box = (page, selector) => page.evaluate((s) => {
  const element = document.querySelector(s);
  const r = element.getBoundingClientRect();
  return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, height: r.height,
           shown: r.width > 0 && r.height > 0 && getComputedStyle(element).visibility !== "hidden" };
}, selector);

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

describe("the menu", () => {
  // What has the focus when the key comes, the key, the drawing size it picks.
  const cases = [
    ["nothing moved", null, "2", [1024, 720]],
    ["[1] Fullscreen", "#menu [data-mode='1']", "3", [640, 480]],
    ["the console's summary", "#panel summary", "2", [1024, 720]],
  ];
  for (const [name, focus, key, drawing] of cases) {
    test(`key ${key} chooses at once with the focus on ${name}; Enter alone chooses nothing`, async () => {
      const { page, errors, close } = await browser.open("", async () => {}, desk);
      try {
        await waitForState(page, "menu");
        if (focus) await page.focus(focus);
        else await page.keyboard.press("Enter");
        assert.equal((await player(page)).state, "menu", name);
        assert.equal((await player(page)).full, false, name);
        await page.keyboard.press(key);
        await waitForState(page, ["building", "playing"]);
        assert.deepEqual((await player(page)).canvas, drawing, name);
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    });
  }

  test("a link to a moment of a show started from the menu keeps the mode chosen", async () => {
    const { page, errors, close } = await browser.open("", async () => {}, desk);
    try {
      await waitForState(page, "menu");
      await page.click("text=[3] 640x480 Windowed");
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 2);
      await page.evaluate(() => { window.velmorante.pause(); window.velmorante.seek(42); });
      await page.click("#link");
      const links = await page.locator("#message a").evaluateAll((as) => as.map((a) => a.getAttribute("href")));
      assert.equal(links[0], browser.server.url + "?mode=3&t=42");
      assert.match(links[1], /\?mode=3&from=1@[0-9.]+$/);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});

describe("keys after a click", () => {
  test("space pauses and the arrows seek 5 s after a click on Mute, Full or the seek bar; a text field keeps its keys",
       async () => {
    const { page, errors, close } = await browser.open("mode=3", async () => {}, desk);
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 2);

      await page.click("#mute");
      await page.keyboard.press("Space");
      let p = await player(page);
      assert.deepEqual([p.paused, p.muted], [true, true], "space after Mute");
      await page.keyboard.press("Space");
      assert.equal((await player(page)).paused, false, "space again after Mute");

      await page.click("#full");
      await waitFor(page, () => document.fullscreenElement !== null);
      await page.keyboard.press("Space");
      p = await player(page);
      assert.deepEqual([p.paused, p.full], [true, true], "space after Full");
      await page.evaluate(() => document.exitFullscreen());
      await waitFor(page, () => document.fullscreenElement === null);

      const bar = await box(page, "#seek");
      await page.mouse.click(bar.left + bar.width / 2, bar.top + bar.height / 2);
      await page.keyboard.press("Space");
      assert.equal((await player(page)).paused, false, "space after a click on the seek bar");
      await page.keyboard.press("Space");
      assert.equal((await player(page)).paused, true, "space again after a click on the seek bar");
      const clicked = (await player(page)).time;
      await page.keyboard.press("ArrowRight");
      assert.ok(Math.abs((await player(page)).time - (clicked + 5)) < 0.1, "ArrowRight after a click on the seek bar");
      await page.keyboard.press("ArrowLeft");
      await page.keyboard.press("ArrowLeft");
      assert.ok(Math.abs((await player(page)).time - (clicked - 5)) < 0.1, "ArrowLeft after a click on the seek bar");

      // Reached by Tab, the seek bar's arrows seek 5 s as well.
      await page.locator("#link").focus();
      await page.keyboard.press("Shift+Tab");
      await page.keyboard.press("Shift+Tab");
      await page.keyboard.press("Shift+Tab");
      assert.equal(await page.evaluate(() => document.activeElement.id), "seek");
      const tabbed = (await player(page)).time;
      await page.keyboard.press("ArrowRight");
      assert.ok(Math.abs((await player(page)).time - (tabbed + 5)) < 0.1, "ArrowRight on the seek bar reached by Tab");

      await page.evaluate(() => {
        const field = document.createElement("input");
        field.id = "field";
        document.querySelector("header").appendChild(field);
      });
      await page.click("#field");
      await page.keyboard.press("Space");
      await page.keyboard.press("ArrowLeft");
      p = await player(page);
      assert.equal(p.paused, true, "space in a text field");
      assert.ok(Math.abs(p.time - (tabbed + 5)) < 0.1, "an arrow in a text field");
      assert.equal(await page.inputValue("#field"), " ");
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});

describe("touch and small screens", () => {
  test("a tap on the picture pauses, the next plays; the controls stay in view", async () => {
    const { page, errors, close } = await browser.open("mode=3", async () => {}, phone, touch);
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 2);
      const picture = await box(page, "#canvas");
      // One tap near each corner.
      await page.touchscreen.tap(picture.left + 20, picture.top + 20);
      assert.equal((await player(page)).paused, true, "after the first tap");
      assert.equal((await box(page, "#controls")).shown, true);
      await page.touchscreen.tap(picture.right - 20, picture.bottom - 20);
      assert.equal((await player(page)).paused, false, "after the second tap");
      assert.equal((await player(page)).full, false);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  test("on a phone the seek bar has a row of its own, as wide as the screen and at least 44 px high", async () => {
    const { page, errors, close } = await browser.open("mode=3", async () => {}, phone, touch);
    try {
      await waitForState(page, "playing");
      const bar = await box(page, "#seek");
      assert.ok(bar.width >= phone.width - 40, `seek bar ${bar.width} px wide`);
      assert.ok(bar.height >= 44, `seek bar ${bar.height} px high`);
      for (const id of ["play", "clock", "mute", "link", "full"]) {
        const other = await box(page, "#" + id);
        assert.ok(other.shown && other.bottom <= phone.height && other.right <= phone.width, `#${id} out of view`);
        assert.ok(other.bottom <= bar.top || other.top >= bar.bottom, `#${id} shares the seek bar's row`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });

  // Where there is a keyboard the legend of its keys stays.
  const legends = [
    ["a phone on its side", { width: 844, height: 390 }, touch, false],
    ["a laptop", desk, {}, true],
  ];
  for (const [name, viewport, device, shown] of legends) {
    test(`the keys' legend on ${name}: ${shown ? "shown" : "hidden"}`, async () => {
      const { page, errors, close } = await browser.open("mode=3", async () => {}, viewport, device);
      try {
        await waitForState(page, "playing");
        assert.equal((await box(page, "#keys")).shown, shown, name);
        assert.deepEqual(errors, []);
      } finally {
        await close();
      }
    });
  }
});

describe("the notice of a fixed-step run", () => {
  test("shows over the picture at first, then stays in view off the picture", async () => {
    const { page, errors, close } = await browser.open("mode=3&fixed-step=60", async () => {}, desk);
    try {
      await waitForState(page, "playing");
      await waitFor(page, () => window.velmorante.frameCount > 10);
      const first = await box(page, "#message");
      assert.equal(first.shown, true);
      assert.equal(overlap(first, await box(page, "#canvas")), true, "the notice is not shown at first");
      await waitFor(page, () => window.velmorante.time > 5);
      const later = await box(page, "#message");
      assert.match(await page.locator("#message").textContent(), /offline run/);
      assert.equal(later.shown, true);
      assert.ok(later.bottom <= desk.height, "the notice has left the screen");
      assert.equal(overlap(later, await box(page, "#canvas")), false, "the notice is still over the picture");
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});

describe("the site", () => {
  test("has the show's icon", async () => {
    const { page, errors, close } = await browser.open("mode=3", async () => {}, desk);
    try {
      await waitForState(page, "playing");
      const href = await page.evaluate(() => document.querySelector("link[rel~='icon']")?.href ?? null);
      assert.ok(href, "no icon link");
      const response = await page.request.get(href);
      assert.equal(response.status(), 200);
      assert.equal(response.headers()["content-type"], "image/png");
      assert.deepEqual(await response.body(), readFileSync(new URL("../../packaging/velmorante-48.png", import.meta.url)));
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  });
});
