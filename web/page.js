// The page around the show: the URL parameters handed to the program, the
// display-mode menu, the console panel fed by the program's output, and
// `window.velmorante` for tests and tools.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const menu = document.getElementById("menu");
  const message = document.getElementById("message");
  const again = document.getElementById("again");
  const panel = document.getElementById("console");
  const canvas = document.getElementById("canvas");

  let state = "loading";
  let exitStatus = null;
  let consoleText = "";
  const lastLine = { 1: "", 2: "" };
  let frozen = null; // frame count and scene once the program has ended

  // The program's standard output and error, one byte at a time: the panel
  // shows partial lines (the build's dots) as they come; the browser's
  // console gets whole lines.
  const lines = { 1: [], 2: [] };
  let panelDirty = false;
  const decoder = new TextDecoder();
  function byteFrom(stream, byte) {
    if (byte === null || byte === undefined) return;
    const text = decoder.decode(new Uint8Array([byte]), { stream: true });
    consoleText += text;
    if (byte === 10) {
      const line = decoder.decode(new Uint8Array(lines[stream]));
      lines[stream] = [];
      if (stream === 2) console.warn(line);
      else console.log(line);
      // The last words before a failure say what it was.
      if (line.trim() !== "") lastLine[stream] = line.replace(/^(\.\.\. )+/, "");
    } else {
      lines[stream].push(byte);
    }
    if (!panelDirty) {
      panelDirty = true;
      requestAnimationFrame(() => {
        panelDirty = false;
        panel.textContent = consoleText;
        panel.scrollTop = panel.scrollHeight;
      });
    }
  }

  function show(text) {
    message.textContent = text;
  }

  function setState(next) {
    state = next;
    menu.hidden = next !== "menu";
    if (next === "menu") show("Choose how to watch:");
    if (next === "building") show("Please wait.");
    if (next === "playing") show("");
  }

  function ended(status) {
    if (state === "ended") return;
    frozen = { frameCount: readFrameCount(), sceneIndex: readSceneIndex() };
    exitStatus = status;
    state = "ended";
    menu.hidden = true;
    // Whatever is still on a line of its own belongs in the panel too.
    for (const stream of [1, 2]) if (lines[stream].length > 0) byteFrom(stream, 10);
    if (status === 2) {
      show(lastLine[2] || "The show could not start.");
    } else if (status === 0) {
      show("The show has ended.");
    } else {
      show("The show has stopped after a failure: " + (lastLine[2] || lastLine[1] || "see the console") + "");
    }
    again.hidden = false;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  }

  function choose(mode) {
    if (state !== "menu") return;
    menu.hidden = true;
    Module.ccall("velmoranteChooseMode", null, ["number"], [mode]);
  }

  function readFrameCount() {
    if (frozen) return frozen.frameCount;
    return Module._velmoranteFrameCount ? Module._velmoranteFrameCount() : 0;
  }

  function readSceneIndex() {
    if (frozen) return frozen.sceneIndex;
    return Module._velmoranteSceneIndex ? Module._velmoranteSceneIndex() : 0;
  }

  function pngDataUrl(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return "data:image/png;base64," + btoa(binary);
  }

  menu.addEventListener("click", (event) => {
    const mode = event.target.getAttribute("data-mode");
    if (mode) choose(Number(mode));
  });
  document.addEventListener("keydown", (event) => {
    if (state === "menu" && ["1", "2", "3"].includes(event.key)) {
      event.preventDefault();
      choose(Number(event.key));
    }
  });
  again.addEventListener("click", () => location.reload());

  const shotTimes = params.getAll("shot");
  const args = [];
  for (const [name, value] of params) args.push(name + "=" + value);

  window.Module = {
    arguments: args,
    canvas: canvas,
    preRun: [() => Module.FS.init(null, (b) => byteFrom(1, b), (b) => byteFrom(2, b))],
    onShowState: setState,
    onShowEnded: ended,
    onAbort: () => ended(1),
  };

  window.velmorante = {
    get state() { return state; },
    get exitStatus() { return exitStatus; },
    get frameCount() { return readFrameCount(); },
    get sceneIndex() { return readSceneIndex(); },
    get consoleText() { return consoleText; },
    // Each shot asked for in the address, in order: its time and, once
    // taken, the picture as a PNG data URL (null until then). The program
    // writes shot i to /shots/i.png (shotFile in src/host/web/Parameters.cpp).
    get shots() {
      return shotTimes.map((when, i) => {
        let url = null;
        try {
          url = pngDataUrl(Module.FS.readFile("/shots/" + i + ".png"));
        } catch (e) {
          // not taken yet
        }
        return { when: when, url: url };
      });
    },
  };

  const script = document.createElement("script");
  script.src = "velmorante.js";
  script.onerror = () => {
    show("The show's program could not be loaded.");
    state = "ended";
    exitStatus = 1;
  };
  document.body.appendChild(script);
})();
