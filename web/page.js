// The page around the show: it downloads the program and its data (with
// their bytes on a progress bar, and one clear line if a file is missing or
// damaged), hands the URL parameters to the program, offers the display-mode
// menu, fits the canvas to the screen, plays the part of a video page's
// controls and keys, feeds the console panel with the program's output, and
// gives `window.velmorante` to tests and tools.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const menu = $("menu");
  const message = $("message");
  const again = $("again");
  const soundButton = $("sound");
  const panel = $("console");
  const canvas = $("canvas");
  const stage = $("stage");
  const player = $("player");
  const controls = $("controls");

  // The parameters the program reads (src/web/Parameters.cpp). Others
  // (fbclid, utm_source, ...) are what sites add to links passed around:
  // they are ignored.
  const known = ["mode", "fixed-step", "from", "until", "shot", "stats", "t"];
  const params = new URLSearchParams(location.search);
  const unknown = [...new Set([...params.keys()].filter((name) => !known.includes(name)))];
  if (unknown.length > 0) console.warn("velmorante: ignoring URL parameters the show does not know: " + unknown.join(", "));
  const args = [];
  for (const [name, value] of params) if (known.includes(name)) args.push(name + "=" + value);
  const shotTimes = params.getAll("shot");
  const offline = params.has("fixed-step");
  // The links this page makes: the page alone, or a moment of the show.
  const plainLink = location.origin + location.pathname;

  const sceneNames = ["Opening", "Title", "Fractal", "Cellular", "Greetings", "H-tree"];

  let state = "loading";
  let exitStatus = null;
  let runtimeReady = false;
  // The program has opened its window: the canvas has its mode's size.
  let windowOpened = false;
  let consoleText = "";
  let panelText = "";
  const lastLine = { 1: "", 2: "" };
  let frozen = null; // frame count and scene once the program has ended
  let audio = null;
  let soundProblem = null; // null, "missing" or "refused"
  let muted = false;
  let volume = 1;

  // Whatever the program is doing, reading it never throws: before it has
  // loaded, or after it has failed, its answers are zero.
  function call(name, fallback, ...values) {
    try {
      const f = runtimeReady && !frozen && window.Module && Module["_" + name];
      return f ? f(...values) : fallback;
    } catch (e) {
      return fallback;
    }
  }

  // ---- the console panel -------------------------------------------------

  // The program's standard output and error, one byte at a time: the panel
  // shows partial lines (the build's dots) as they come; the browser's
  // console gets whole lines. After 'r' the program prints the music's
  // position as a number and one blank: the panel puts it on a line of its
  // own and says what it is.
  const lines = { 1: [], 2: [] };
  let panelDirty = false;
  let positionAsked = 0;
  let positionDigits = "";
  const decoder = new TextDecoder();
  function toPanel(text) {
    panelText += text;
    if (!panelDirty) {
      panelDirty = true;
      requestAnimationFrame(() => {
        panelDirty = false;
        panel.textContent = panelText;
        panel.scrollTop = panel.scrollHeight;
        if (state === "building") show(buildingLine());
      });
    }
  }
  function byteFrom(stream, byte) {
    if (byte === null || byte === undefined) return;
    const text = decoder.decode(new Uint8Array([byte]), { stream: true });
    consoleText += text;
    if (stream === 1 && positionAsked > 0 && (/[0-9]/.test(text) || (text === " " && positionDigits !== ""))) {
      if (text !== " ") {
        positionDigits += text;
        return;
      }
      positionAsked--;
      const onItsOwn = panelText === "" || panelText.endsWith("\n") ? "" : "\n";
      toPanel(onItsOwn + "Music position: " + positionDigits + " (thousands of bytes of sound)\n");
      console.log("Music position: " + positionDigits);
      positionDigits = "";
      return;
    }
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
    toPanel(text);
  }
  function buildingLine() {
    const last = panelText.split("\n").filter((l) => l.trim() !== "").pop() || "";
    return "Please wait. " + last.replace(/^Please wait\.\s*/, "");
  }

  // ---- states and their lines ----------------------------------------------

  function show(text) {
    if (message.textContent !== text) message.textContent = text;
  }

  function setState(next) {
    state = next;
    menu.hidden = next !== "menu";
    $("loading").hidden = next !== "loading";
    if (next === "menu") {
      show("Choose how to watch:");
      const first = menu.querySelector("button");
      if (first && !controls.contains(document.activeElement)) first.focus();
    }
    if (next === "building") {
      windowOpened = true;
      show("Please wait.");
    }
    if (next === "playing") show(soundLine());
    fit();
    updateControls();
  }

  // The page gives up before the program could start: one line naming what
  // failed and what to do.
  function fail(status, line) {
    if (state === "ended") return;
    consoleText += line + "\n";
    toPanel(line + "\n");
    console.error(line);
    finish(status, line);
  }

  function finish(status, line) {
    exitStatus = status;
    state = "ended";
    menu.hidden = true;
    $("loading").hidden = true;
    soundButton.hidden = true;
    show(line);
    // A bad link would fail again: offer the page without its parameters.
    again.textContent = status === 2 ? "Play without the parameters" : status === 1 && !runtimeReady ? "Reload" : "Play again";
    again.hidden = false;
    again.focus();
    canvas.style.cursor = "";
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    updateControls();
  }

  function ended(status) {
    if (state === "ended") return;
    frozen = { frameCount: readFrameCount(), sceneIndex: readSceneIndex(), time: readTime(), length: readLength() };
    if (audio) {
      try {
        audio.pause();
      } catch (e) {
        // nothing to stop
      }
    }
    // Whatever is still on a line of its own belongs in the panel too.
    for (const stream of [1, 2]) if (lines[stream].length > 0) byteFrom(stream, 10);
    if (status === 2) {
      finish(2, lastLine[2] || "The show could not start.");
    } else if (status === 0) {
      finish(0, "The show has ended.");
    } else {
      finish(status, "The show has stopped after a failure: " + (lastLine[2] || lastLine[1] || "see the console") +
                     ". Reload to try again.");
    }
  }

  function readFrameCount() { return frozen ? frozen.frameCount : call("velmoranteFrameCount", 0); }
  function readSceneIndex() { return frozen ? frozen.sceneIndex : call("velmoranteSceneIndex", 0); }
  function readTime() { return frozen ? frozen.time : call("velmoranteTime", 0); }
  function readSceneTime() { return frozen ? 0 : call("velmoranteSceneTime", 0); }
  function readLength() { return frozen ? frozen.length : call("velmoranteLength", 0); }
  function readPaused() { return call("velmorantePaused", 0) === 1; }

  // ---- the soundtrack ------------------------------------------------------

  function soundLine() {
    if (offline) return "An offline run at a fixed frame rate (for pictures and tests): no sound.";
    if (soundProblem === "missing") {
      return "The soundtrack (Velmorante.mp3) could not be loaded: the show goes on without sound. " +
             "Check the site's files, then reload.";
    }
    if (soundProblem === "refused") return "The browser keeps the sound off until you click: click for sound.";
    return "";
  }

  function soundCreated(element) {
    audio = element;
    audio.muted = muted;
    audio.volume = volume;
  }

  function soundFailed(kind) {
    if (state === "ended" || soundProblem === "missing") return;
    soundProblem = kind;
    soundButton.hidden = kind !== "refused";
    if (state === "playing") show(soundLine());
  }

  // A click is the gesture the browser waited for: the soundtrack starts at
  // the show's moment.
  function startSound() {
    if (soundProblem !== "refused" || !audio || state !== "playing") return;
    try {
      audio.currentTime = readTime();
    } catch (e) {
      // the position is set again when the file's length is known
    }
    if (readPaused()) {
      soundProblem = null;
      soundButton.hidden = true;
      show("");
      return;
    }
    audio.play().then(() => {
      soundProblem = null;
      soundButton.hidden = true;
      show(soundLine());
    }, () => {});
  }
  soundButton.addEventListener("click", startSound);
  document.addEventListener("click", startSound);

  function setMuted(value) {
    muted = value;
    if (audio) audio.muted = value;
    updateControls();
  }

  // ---- the player ----------------------------------------------------------

  function pause() { call("velmorantePause", undefined); updateControls(); }
  function play() {
    if (state !== "playing") return;
    call("velmoranteResume", undefined);
    updateControls();
  }
  function seek(seconds) {
    if (state !== "playing" || !Number.isFinite(seconds)) return;
    call("velmoranteSeek", undefined, Math.max(0, seconds));
    updateControls();
  }

  function clockText(seconds) {
    const s = Math.max(0, Math.floor(seconds));
    return Math.floor(s / 60) + ":" + String(s % 60).padStart(2, "0");
  }

  let marksShown = false;
  // While the pointer holds the seek bar the readout shows the bar's moment,
  // and the show seeks there at most once an animation frame: a seek builds
  // scenes again, and one for every move would leave the pointer behind.
  let dragging = false;
  let barWanted = null; // a moment the bar asked for, not sought yet
  let barResting = false; // a seek was made in this animation frame
  const shown = new Map();
  // Sets what changed only: this runs at every animation frame.
  function set(element, property, value) {
    const key = element.id + "." + property;
    if (shown.get(key) === value) return;
    shown.set(key, value);
    if (property.startsWith("aria-")) element.setAttribute(property, value);
    else element[property] = value;
  }
  function updateControls() {
    const playing = state === "playing";
    const paused = playing && readPaused();
    const length = readLength();
    const time = readTime();
    const playButton = $("play");
    set(playButton, "disabled", !playing);
    set(playButton, "textContent", paused ? "\u25B6" : "\u275A\u275A");
    set(playButton, "aria-label", paused ? "Play" : "Pause");
    const bar = $("seek");
    const moment = dragging ? Number(bar.value) : time;
    set($("clock"), "textContent", clockText(moment) + " / " + clockText(length));
    set(bar, "disabled", !playing || length <= 0);
    set(bar, "max", String(length));
    if (!dragging) set(bar, "value", String(Math.min(time, length)));
    set(bar, "aria-valuetext", clockText(moment) + " of " + clockText(length));
    set($("link"), "disabled", !playing);
    const mute = $("mute");
    // Words, not symbols: not every system has a font with a loudspeaker.
    set(mute, "textContent", muted ? "Unmute" : "Mute");
    set(mute, "aria-pressed", String(muted));
    set(mute, "aria-label", muted ? "Unmute" : "Mute");
    set($("volume"), "value", String(volume));
    if (playing && !marksShown && length > 0) {
      marksShown = true;
      const marks = $("marks");
      const count = call("velmoranteSceneCount", 0);
      for (let i = 0; i < count; i++) {
        const start = call("velmoranteSceneStart", 0, i);
        const mark = document.createElement("span");
        mark.style.left = (100 * start / length) + "%";
        mark.textContent = sceneNames[i] || "Scene " + i;
        mark.title = (sceneNames[i] || "Scene " + i) + " at " + clockText(start);
        marks.appendChild(mark);
      }
    }
  }
  // Before its first frame the picture waits for the music; the line says
  // what it waits for.
  let soundWaitShown = false;
  function showSoundWait() {
    const waiting = state === "playing" && audio !== null && !audio.paused && !audio.error &&
                    audio.readyState < HTMLMediaElement.HAVE_FUTURE_DATA && readFrameCount() === 0;
    if (waiting === soundWaitShown) return;
    soundWaitShown = waiting;
    show(waiting ? "Please wait: the soundtrack is on its way." : soundLine());
  }
  function tick() {
    if (state === "playing") {
      updateControls();
      showSoundWait();
    }
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);

  $("play").addEventListener("click", () => (readPaused() ? play() : pause()));
  const bar = $("seek");
  function seekToBar() {
    if (barWanted === null) return;
    const seconds = barWanted;
    barWanted = null;
    seek(seconds);
  }
  function seekWhileDragging() {
    if (barResting) return; // the next animation frame seeks to the latest
    seekToBar();
    barResting = true;
    requestAnimationFrame(() => {
      barResting = false;
      if (dragging) seekToBar();
    });
  }
  // Wherever the pointer is let go (a drag may end off the bar), the drag
  // ends there, whether or not the bar's value differs from where it began.
  function endDrag() {
    if (!dragging) return;
    dragging = false;
    seekToBar();
    updateControls();
  }
  bar.addEventListener("pointerdown", (event) => {
    if (event.button === 0) dragging = true;
  });
  window.addEventListener("pointerup", endDrag);
  window.addEventListener("pointercancel", endDrag);
  bar.addEventListener("blur", endDrag);
  bar.addEventListener("input", () => {
    barWanted = Number(bar.value);
    if (!dragging) {
      seekToBar();
      return;
    }
    updateControls();
    seekWhileDragging();
  });
  bar.addEventListener("change", seekToBar);
  $("mute").addEventListener("click", () => setMuted(!muted));
  $("volume").addEventListener("input", () => {
    volume = Number($("volume").value);
    if (audio) audio.volume = volume;
    if (volume > 0 && muted) setMuted(false);
  });
  // The link to this moment in its two forms: t=SECONDS of show time, which
  // the button copies, and from=SCENE@SECONDS of the scene's own time (as
  // the desktop's --from). The line under the picture shows both.
  $("link").addEventListener("click", () => {
    const links = momentLinks();
    const anchor = (href) => {
      const a = document.createElement("a");
      a.href = href;
      a.textContent = href;
      return a;
    };
    const lead = document.createTextNode("Link to this moment: ");
    message.replaceChildren(lead, anchor(links.showTime), " \u00b7 the same moment in its scene: ",
                            anchor(links.sceneTime));
    if (!navigator.clipboard) return;
    navigator.clipboard.writeText(links.showTime).then(() => {
      lead.textContent = "Link to this moment (copied): ";
    }, () => {});
  });
  // Seconds to the hundredth, rounded down: the link lands on the frame
  // shown, not on the one after.
  function linkSeconds(seconds) {
    return String(Math.floor(Math.max(0, seconds) * 100) / 100);
  }
  function momentLinks() {
    // The way the show is watched stays; where it starts, and its pictures, do not.
    const kept = [];
    for (const [name, value] of params) {
      if (!known.includes(name) || ["t", "from", "shot"].includes(name)) continue;
      kept.push(name + "=" + encodeURIComponent(value));
    }
    const start = plainLink + "?" + kept.map((p) => p + "&").join("");
    return {
      showTime: start + "t=" + linkSeconds(readTime()),
      sceneTime: start + "from=" + readSceneIndex() + "@" + linkSeconds(readSceneTime()),
    };
  }

  // ---- full screen and fitting -----------------------------------------------

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (player.requestFullscreen) {
      player.requestFullscreen().catch(() => {});
    }
  }
  $("full").addEventListener("click", toggleFullScreen);
  canvas.addEventListener("dblclick", toggleFullScreen);

  // The canvas keeps the mode's drawing size and is shown as large as the
  // stage allows, its shape kept, centred.
  function fit() {
    const width = canvas.width;
    const height = canvas.height;
    const shown = state === "building" || state === "playing" || (state === "ended" && windowOpened);
    const room = stage.getBoundingClientRect();
    const scale = shown ? Math.min(room.width / width, room.height / height) : 0;
    stage.style.setProperty("--fit-width", Math.floor(width * scale) + "px");
    stage.style.setProperty("--fit-height", Math.floor(height * scale) + "px");
  }
  new ResizeObserver(fit).observe(stage);
  new MutationObserver(fit).observe(canvas, { attributes: true, attributeFilter: ["width", "height"] });
  document.addEventListener("fullscreenchange", fit);

  // ---- keys ------------------------------------------------------------------

  // Listening on the window before the program does: keys reach the show
  // only while it plays and no control has the focus, and only the show's own
  // (Esc, t, r); the player's keys are the page's.
  const showKeys = ["Escape", "t", "r"];
  function onKey(event) {
    const target = event.target;
    const onControl = target instanceof Element && target !== document.body && target !== canvas &&
                      target.closest("button, input, summary, a, details, select, textarea");
    if (onControl || event.ctrlKey || event.altKey || event.metaKey) {
      event.stopImmediatePropagation();
      return;
    }
    if (state === "menu" && ["1", "2", "3"].includes(event.key)) {
      event.preventDefault();
      event.stopImmediatePropagation();
      choose(Number(event.key));
      return;
    }
    if (state !== "playing") {
      event.stopImmediatePropagation();
      return;
    }
    const own = {
      " ": () => (readPaused() ? play() : pause()),
      ArrowLeft: () => seek(readTime() - 5),
      ArrowRight: () => seek(readTime() + 5),
      Home: () => seek(0),
      f: toggleFullScreen,
      m: () => setMuted(!muted),
    }[event.key];
    if (own) {
      event.preventDefault();
      event.stopImmediatePropagation();
      own();
      return;
    }
    if (showKeys.includes(event.key)) {
      if (event.key === "r") positionAsked++;
      return;
    }
    // Page keys that would scroll or move nothing useful during the show.
    if (["ArrowUp", "ArrowDown", "PageUp", "PageDown", "End"].includes(event.key)) event.preventDefault();
    event.stopImmediatePropagation();
  }
  window.addEventListener("keydown", onKey, true);
  window.addEventListener("keyup", (event) => {
    if (!(state === "playing" && showKeys.includes(event.key))) event.stopImmediatePropagation();
  }, true);

  // ---- the menu and the end --------------------------------------------------

  function choose(mode) {
    if (state !== "menu") return;
    menu.hidden = true;
    call("velmoranteChooseMode", undefined, mode);
  }
  menu.addEventListener("click", (event) => {
    const mode = event.target.getAttribute("data-mode");
    if (mode) choose(Number(mode));
  });
  again.addEventListener("click", () => {
    if (exitStatus === 2) location.href = plainLink;
    else playAgain();
  });
  // The program stays alive after a real-time show: it starts again in the
  // same mode without a reload. Otherwise the page loads again.
  function playAgain() {
    let alive = false;
    try {
      alive = Module._velmoranteCanPlayAgain() === 1;
    } catch (e) {
      // the program has gone
    }
    if (!alive) {
      location.reload();
      return;
    }
    frozen = null;
    exitStatus = null;
    soundProblem = null;
    again.hidden = true;
    setState("building");
    // One frame shows "Please wait." before the scenes are built again.
    requestAnimationFrame(() => setTimeout(() => {
      try {
        Module._velmorantePlayAgain();
      } catch (e) {
        ended(1);
      }
    }, 0));
  }

  function pngDataUrl(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return "data:image/png;base64," + btoa(binary);
  }

  window.velmorante = {
    get state() { return state; },
    get exitStatus() { return exitStatus; },
    get frameCount() { return readFrameCount(); },
    get sceneIndex() { return readSceneIndex(); },
    get consoleText() { return consoleText; },
    get time() { return readTime(); },
    get sceneTime() { return readSceneTime(); },
    get length() { return readLength(); },
    get paused() { return state === "playing" && readPaused(); },
    get muted() { return muted; },
    get sound() { return soundProblem; },
    pause,
    play,
    seek,
    // Each shot asked for in the address, in order: its time and, once
    // taken, the picture as a PNG data URL (null until then). The program
    // writes shot i to /shots/i.png (shotFile in src/web/Parameters.cpp).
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

  // ---- loading -----------------------------------------------------------------

  const checkFiles = "check that the site's files are all there and whole, then reload.";

  // t=SECONDS: show time to start at. The program reads it too; a bad one
  // fails here before anything is downloaded.
  if (params.has("t")) {
    const value = params.get("t");
    if (params.getAll("t").length > 1) {
      fail(2, "velmorante: URL parameter t: given more than once");
    } else if (!/^[0-9]+(\.[0-9]*)?$|^\.[0-9]+$/.test(value)) {
      fail(2, "velmorante: URL parameter t: '" + value + "' is not a number of seconds (a non-negative decimal number)");
    } else if (params.has("from")) {
      fail(2, "velmorante: URL parameter t: give t or from, not both");
    }
  }

  // A file of the site with its bytes counted on the progress bar.
  const progress = {};
  function showProgress() {
    let loaded = 0;
    let total = 0;
    for (const name in progress) {
      loaded += progress[name].loaded;
      total += progress[name].total;
    }
    const bar = $("progress");
    bar.max = Math.max(total, 1);
    bar.value = loaded;
    const kB = (n) => Math.round(n / 1000).toLocaleString("en");
    $("bytes").textContent = "Downloading the show: " + kB(loaded) + " of " + kB(total) + " kB";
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
    const total = Number(response.headers.get("content-length")) || 0;
    progress[name] = { loaded: 0, total };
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
          if (total > 0 && loaded !== total) {
            failing(name + " arrived incomplete (" + loaded + " of " + total + " bytes): check the connection, then reload.");
          }
          controller.close();
          return;
        }
        loaded += part.value.length;
        progress[name].loaded = loaded;
        progress[name].total = Math.max(total, loaded);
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
  async function download(name) {
    const file = await arriving(name);
    try {
      return await new Response(file.stream).arrayBuffer();
    } catch (e) {
      throw file.problem || new Error(name + " stopped downloading part-way: check the connection, then reload.");
    }
  }

  // The program, compiled as it arrives.
  async function compileProgram() {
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

  // Whether the server answers byte ranges, which the audio element needs to
  // start the soundtrack part-way through; without them the page keeps a
  // copy of its own.
  async function soundtrackSource() {
    if (offline) return null;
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

  // The program compiles as it arrives, while the data and the soundtrack's
  // first bytes come beside it (index.html has the browser fetch
  // velmorante.js meanwhile); it starts once all are there.
  async function load() {
    showProgress();
    const [program, data, soundtrack] = await Promise.all([compileProgram(), download("velmorante.data"),
                                                           soundtrackSource()]);
    window.Module = {
      arguments: args,
      canvas: canvas,
      // Opened by index.html as the page was read.
      preinitializedWebGLContext: window.velmoranteContext || null,
      soundtrackUrl: soundtrack,
      offline: offline,
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(program, imports).then(
          (instance) => receive(instance, program),
          (e) => fail(1, "The show's program could not start (" + e.message + "): " + checkFiles));
        return {};
      },
      // The packaged files' own size is only known here.
      getPreloadedPackage: (name, size) => {
        if (data.byteLength !== size) {
          fail(1, "velmorante.data is damaged (" + data.byteLength + " bytes where the program expects " + size + "): " +
                  checkFiles);
          Module.noInitialRun = true;
        }
        return data;
      },
      preRun: [() => Module.FS.init(null, (b) => byteFrom(1, b), (b) => byteFrom(2, b))],
      onRuntimeInitialized: () => { runtimeReady = true; },
      onShowState: setState,
      onShowEnded: ended,
      onFullScreen: toggleFullScreen,
      onSoundCreated: soundCreated,
      onSoundProblem: soundFailed,
      onAbort: (what) => {
        if (runtimeReady) ended(1);
        else fail(1, "The show's program could not start (" + what + "): " + checkFiles);
      },
    };
    await new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "velmorante.js";
      script.onload = resolve;
      script.onerror = () => reject(new Error("velmorante.js could not be downloaded: " + checkFiles));
      document.body.appendChild(script);
    });
  }

  if (state === "loading") {
    load().catch((error) => fail(1, "The show cannot start: " + error.message));
  }
})();
