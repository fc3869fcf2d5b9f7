// The site's files as they download: their bytes on the progress bar, and
// one line saying what to do if a file is missing, stops or arrives short.

export const checkFiles = "check that the site's files are all there and whole, then reload.";

const progress = {};
export function showProgress() {
  let loaded = 0;
  let total = 0;
  for (const name in progress) {
    loaded += progress[name].loaded;
    total += progress[name].total;
  }
  const bar = document.getElementById("progress");
  bar.max = Math.max(total, 1);
  bar.value = loaded;
  const kB = (n) => Math.round(n / 1000).toLocaleString("en");
  document.getElementById("bytes").textContent = "Downloading the show: " + kB(loaded) + " of " + kB(total) + " kB";
}

// A file of the site as it comes: its bytes counted on the progress bar,
// and a stream that fails with one line if the file stops or arrives short.
async function arriving(name) {
  let response;
  try {
    response = await fetch(name, { cache: "no-cache" });
  } catch (e) {
    throw new Error(name + " could not be downloaded (no answer from the site): check the connection, then reload.");
  }
  if (!response.ok) throw new Error(name + " could not be downloaded (HTTP " + response.status + "): " + checkFiles);
  // A host may send the file compressed (gzip, br): its length is then the
  // compressed one, while the stream gives the bytes as they are once
  // decoded, so it tells nothing about the whole file. Such a file is
  // checked once it is decoded (the package's own size, the program's
  // compile), and the length only sets the progress bar's first total.
  const encoding = (response.headers.get("content-encoding") || "identity").trim().toLowerCase();
  const length = Number(response.headers.get("content-length")) || 0;
  const total = encoding === "identity" ? length : 0;
  progress[name] = { loaded: 0, total: length };
  showProgress();
  const reader = response.body.getReader();
  let loaded = 0;
  const file = { problem: null };
  const failing = (text) => {
    file.problem = new Error(text);
    throw file.problem;
  };
  file.stream = new ReadableStream({
    async pull(controller) {
      let part;
      try {
        part = await reader.read();
      } catch (e) {
        failing(name + " stopped downloading part-way: check the connection, then reload.");
      }
      if (part.done) {
        if (loaded < total) {
          failing(name + " arrived incomplete (" + loaded + " of " + total + " bytes): check the connection, then reload.");
        }
        controller.close();
        return;
      }
      loaded += part.value.length;
      progress[name].loaded = loaded;
      progress[name].total = Math.max(length, loaded);
      showProgress();
      controller.enqueue(part.value);
    },
    cancel(reason) {
      return reader.cancel(reason);
    },
  });
  return file;
}

// A whole file, in one buffer.
export async function download(name) {
  const file = await arriving(name);
  try {
    return await new Response(file.stream).arrayBuffer();
  } catch (e) {
    throw file.problem || new Error(name + " stopped downloading part-way: check the connection, then reload.");
  }
}

// The program, compiled as it arrives.
export async function compileProgram() {
  const file = await arriving("velmorante.wasm");
  try {
    return await WebAssembly.compileStreaming(new Response(file.stream, { headers: { "content-type": "application/wasm" } }));
  } catch (e) {
    if (file.problem) throw file.problem;
    if (e instanceof WebAssembly.CompileError) {
      throw new Error("velmorante.wasm is damaged (incomplete or not the show's program): " + checkFiles);
    }
    throw new Error("velmorante.wasm stopped downloading part-way: check the connection, then reload.");
  }
}

// Where the audio element takes the soundtrack from: null for the site's
// file itself, or a copy of the page's own if the server does not answer
// byte ranges, which the element needs to start part-way through.
export async function soundtrackSource() {
  try {
    const probe = await fetch("Velmorante.mp3", { headers: { Range: "bytes=0-1" }, cache: "no-cache" });
    if (probe.body) probe.body.cancel().catch(() => {});
    if (probe.status === 206) return null;
    if (!probe.ok) return null; // the audio element says it is missing
    console.warn("velmorante: the site's server does not answer byte ranges: the soundtrack is downloaded whole first");
    const bytes = await download("Velmorante.mp3");
    return URL.createObjectURL(new Blob([bytes], { type: "audio/mpeg" }));
  } catch (e) {
    return null;
  }
}
