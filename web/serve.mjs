// A static file server for the built site, on 127.0.0.1 only. `make serve`
// runs it on a port of its own; the browser tests start one per run on a
// free port and stop it afterwards.
import { createServer } from "node:http";
import { createReadStream, readFileSync, statSync } from "node:fs";
import { brotliCompressSync, gzipSync } from "node:zlib";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".mp3": "audio/mpeg",
  ".png": "image/png",
};

// Files a compressing host sends compressed: all but the soundtrack, which
// is compressed already and asked for in ranges.
const compressible = [".html", ".js", ".css", ".wasm", ".data"];
const compressors = { gzip: gzipSync, br: brotliCompressSync };

// Serves `root` at 127.0.0.1:`port` (0: any free port). Resolves to the
// site's address and a function that stops the server. `ranges: false`
// makes it a server that ignores byte ranges, as some simple ones do;
// `encoding: "gzip"` or `"br"` one that sends the site's files compressed,
// with the compressed length (`length: true`, as a host of precompressed
// files or a CDN does) or without (`length: false`, in chunks).
export function serve(root, port = 0, { ranges = true, encoding = null, length = true } = {}) {
  const base = resolve(root);
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400, { "content-type": "text/plain" });
      response.end("bad address\n");
      return;
    }
    const file = normalize(join(base, path.endsWith("/") ? path + "index.html" : path));
    let size = -1;
    try {
      if (file === base || file.startsWith(base + sep)) {
        const info = statSync(file);
        if (info.isFile()) size = info.size;
      }
    } catch {
      // not found below
    }
    if (size < 0) {
      response.writeHead(404, { "content-type": "text/plain" });
      response.end("not found\n");
      return;
    }
    const headers = {
      "content-type": types[extname(file)] || "application/octet-stream",
      "cache-control": "no-cache",
    };
    if (encoding && compressible.includes(extname(file))) {
      const body = compressors[encoding](readFileSync(file));
      response.writeHead(200, { ...headers, "content-encoding": encoding, vary: "accept-encoding",
                                ...(length ? { "content-length": body.length } : {}) });
      return response.end(request.method === "HEAD" ? undefined : body);
    }
    if (ranges) headers["accept-ranges"] = "bytes";
    // Ranges let the audio element start the soundtrack part-way through.
    const range = ranges && /^bytes=(\d*)-(\d*)$/.exec(request.headers.range || "");
    if (range && (range[1] !== "" || range[2] !== "")) {
      let start = range[1] === "" ? size - Number(range[2]) : Number(range[1]);
      let end = range[1] === "" || range[2] === "" ? size - 1 : Number(range[2]);
      start = Math.max(0, start);
      end = Math.min(end, size - 1);
      if (start > end) {
        response.writeHead(416, { "content-range": `bytes */${size}` });
        response.end();
        return;
      }
      response.writeHead(206, { ...headers, "content-range": `bytes ${start}-${end}/${size}`,
                                "content-length": end - start + 1 });
      if (request.method === "HEAD") return response.end();
      createReadStream(file, { start, end }).pipe(response);
      return;
    }
    response.writeHead(200, { ...headers, "content-length": size });
    if (request.method === "HEAD") return response.end();
    createReadStream(file).pipe(response);
  });
  return new Promise((resolveStart, rejectStart) => {
    server.once("error", rejectStart);
    server.listen(port, "127.0.0.1", () => {
      const address = `http://127.0.0.1:${server.address().port}/`;
      resolveStart({
        url: address,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(() => done());
        }),
      });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || "build/web";
  const port = Number(process.argv[3] || 8080);
  try {
    statSync(join(root, "index.html"));
  } catch {
    console.error(`serve: ${root}/index.html is missing (make web builds it)`);
    process.exit(1);
  }
  serve(root, port).then(
    ({ url }) => console.log(`Serving ${root} at ${url} (Ctrl-C stops)`),
    (error) => {
      console.error(`serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    });
}
