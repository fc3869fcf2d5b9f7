// One browser and one static server for a test file: the system's Chromium,
// headless, with WebGL 2 drawn by SwiftShader, and the built site served on
// a free port of 127.0.0.1.
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";

import { serve } from "../serve.mjs";
import { decodePng } from "./png.mjs";

export const site = resolve(process.env.VELMORANTE_WEB_BUILD || "build/web");
// A safety net against a page that never gets there, not a time limit on
// the show: a software renderer on a shared machine may be slow.
// VELMORANTE_WEB_PATIENCE (milliseconds) shortens it, to watch cases fail
// quickly against a page that never gets there.
const patience = Number(process.env.VELMORANTE_WEB_PATIENCE) || 15 * 60 * 1000;

// `autoplay: false` gives the browser's usual rule, sound only after a
// click; the rest are the static server's options (serve.mjs: `ranges: false` a
// server that ignores byte ranges, `encoding` one that compresses).
export async function start({ autoplay = true, ...serving } = {}) {
  if (!existsSync(join(site, "index.html"))) throw new Error(`${site}/index.html is missing (make web builds it)`);
  const server = await serve(site, 0, serving);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // Without smooth scrolling a key that scrolls the page has done so at once.
    args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-smooth-scrolling",
           ...(autoplay ? ["--autoplay-policy=no-user-gesture-required", "--mute-audio"]
                        : ["--autoplay-policy=document-user-activation-required"])],
  });
  return {
    server,
    browser,
    // `device`: more of the browser context's options (hasTouch, isMobile).
    async open(query = "", prepare = async () => {}, viewport = { width: 1200, height: 1000 }, device = {}) {
      const context = await browser.newContext({ viewport, ...device });
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", (error) => errors.push(String(error)));
      // Headless Chromium plays sound without a click whatever its policy
      // says (and counts the page as clicked from the start): here play() is
      // refused as a browser refuses it, until the page has had a click or a
      // key.
      if (!autoplay) {
        await page.addInitScript(() => {
          let activated = false;
          for (const kind of ["pointerdown", "keydown"]) {
            window.addEventListener(kind, (event) => { if (event.isTrusted) activated = true; }, true);
          }
          const play = HTMLMediaElement.prototype.play;
          HTMLMediaElement.prototype.play = function () {
            if (!activated) {
              return Promise.reject(new DOMException("play() needs a user gesture first", "NotAllowedError"));
            }
            return play.call(this);
          };
        });
      }
      await prepare(page);
      await page.goto(server.url + (query ? "?" + query : ""));
      return { page, errors, close: () => context.close() };
    },
    async stop() {
      await browser.close();
      await server.close();
    },
  };
}

export async function waitForState(page, states) {
  const wanted = Array.isArray(states) ? states : [states];
  await page.waitForFunction((w) => window.velmorante && w.includes(window.velmorante.state), wanted,
                             { timeout: patience, polling: 100 });
  return page.evaluate(() => window.velmorante.state);
}

export async function waitFor(page, predicate, argument) {
  await page.waitForFunction(predicate, argument, { timeout: patience, polling: 100 });
}

// The shots of a page whose show has ended, decoded, in the order asked for.
export async function shots(page) {
  const list = await page.evaluate(() => window.velmorante.shots);
  return list.map(({ when, url }) => {
    if (!url) throw new Error(`shot ${when} was not taken`);
    return decodePng(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
  });
}

// What the page says about itself, read in one go.
export function pageState(page) {
  return page.evaluate(() => ({
    state: window.velmorante.state,
    exitStatus: window.velmorante.exitStatus,
    frameCount: window.velmorante.frameCount,
    sceneIndex: window.velmorante.sceneIndex,
    consoleText: window.velmorante.consoleText,
    message: document.getElementById("message").textContent,
  }));
}

// A route that answers for a file of the site: 404, or its first `bytes`
// bytes as if the file on the server were cut short there.
export function brokenFile(name, bytes = null) {
  return async (page) => {
    await page.route("**/" + name, async (route) => {
      if (bytes === null) {
        await route.fulfill({ status: 404, contentType: "text/plain", body: "not found\n" });
        return;
      }
      const response = await route.fetch();
      const body = (await response.body()).subarray(0, bytes);
      await route.fulfill({ status: 200, contentType: response.headers()["content-type"], body });
    });
  };
}
