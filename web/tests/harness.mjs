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
const patience = 15 * 60 * 1000;

export async function start() {
  if (!existsSync(join(site, "index.html"))) throw new Error(`${site}/index.html is missing (make web builds it)`);
  const server = await serve(site);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required", "--mute-audio"],
  });
  return {
    server,
    browser,
    async open(query = "", prepare = async () => {}) {
      const context = await browser.newContext({ viewport: { width: 1200, height: 1000 } });
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", (error) => errors.push(String(error)));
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
