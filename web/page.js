// The page around the show: it downloads the program and its data (with
// their bytes on a progress bar, and one clear line if a file is missing or
// damaged), hands the URL parameters to the program, offers the display-mode
// menu, fits the canvas to the screen, plays the part of a video page's
// controls and keys, feeds the console panel with the program's output, and
// gives `window.velmorante` to tests and tools. Its parts are in page/.
import { offline, plainLink, programArguments, shotTimes, startTimeProblem, unknownParameters } from "./page/address.js";
import { createConsole } from "./page/console.js";
import { createControls } from "./page/controls.js";
import { checkFiles, compileProgram, download, showProgress, soundtrackSource } from "./page/files.js";
import { listenToKeys } from "./page/keys.js";
import { program } from "./page/program.js";

const $ = (id) => document.getElementById(id);
const menu = $("menu");
const message = $("message");
const again = $("again");
const soundButton = $("sound");
const canvas = $("canvas");
const stage = $("stage");

if (unknownParameters.length > 0) {
  console.warn("velmorante: ignoring URL parameters the show does not know: " + unknownParameters.join(", "));
}

let state = "loading";
let exitStatus = null;
// The program has opened its window: the canvas has its mode's size.
let windowOpened = false;
let audio = null;
let soundProblem = null; // null, "missing" or "refused"
let muted = false;
let volume = 1;
// The display mode chosen at the menu (the address names none).
let chosenMode = null;

const panel = createConsole($("console"), () => {
  if (state === "building") show(buildingLine());
});

// A link to a later moment: once the scenes are built, the frames before
// it are played (unseen), and the line says how far that has come.
let replay = null; // { share, seconds } while it goes on
function buildingLine() {
  if (!replay) return panel.buildingLine();
  const at = Math.floor(replay.seconds);
  return "Please wait: going to " + Math.floor(at / 60) + ":" + String(at % 60).padStart(2, "0") +
         " (" + Math.floor(replay.share * 100) + " %).";
}
function replayProgress(share, seconds) {
  replay = { share, seconds };
  if (state === "building") show(buildingLine());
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
    // The menu itself has the focus, not a choice: Enter picks nothing by
    // surprise, Tab goes on to its buttons, and 1, 2 and 3 choose.
    if (!$("controls").contains(document.activeElement)) menu.focus();
  }
  if (next === "building") {
    windowOpened = true;
    show("Please wait.");
  }
  if (next === "playing") {
    replay = null;
    show(soundLine());
  }
  fit();
  controls.update();
}

// The page gives up before the program could start: one line naming what
// failed and what to do.
function fail(status, line) {
  if (state === "ended") return;
  panel.addLine(line);
  console.error(line);
  finish(status, line);
}

function finish(status, line) {
  exitStatus = status;
  state = "ended";
  noticeAside(false);
  menu.hidden = true;
  $("loading").hidden = true;
  soundButton.hidden = true;
  show(line);
  // A bad link would fail again: offer the page without its parameters.
  again.textContent = status === 2 ? "Play without the parameters" : status === 1 && !program.ready ? "Reload" : "Play again";
  again.hidden = false;
  again.focus();
  canvas.style.cursor = "";
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  controls.update();
}

function ended(status) {
  if (state === "ended") return;
  program.freeze();
  if (audio) {
    try {
      audio.pause();
    } catch (e) {
      // nothing to stop
    }
  }
  panel.endLines();
  if (status === 2) {
    finish(2, panel.lastLine(2) || "The show could not start.");
  } else if (status === 0) {
    finish(0, "The show has ended.");
  } else {
    finish(status, "The show has stopped after a failure: " + (panel.lastLine(2) || panel.lastLine(1) || "see the console") +
                   ". Reload to try again.");
  }
}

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
    audio.currentTime = program.time();
  } catch (e) {
    // the position is set again when the file's length is known
  }
  if (program.paused()) {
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
  controls.update();
}

function setVolume(value) {
  volume = value;
  if (audio) audio.volume = volume;
  if (volume > 0 && muted) setMuted(false);
}

// Before its first frame the picture waits for the music; the line says
// what it waits for.
let soundWaitShown = false;
function showSoundWait() {
  const waiting = state === "playing" && audio !== null && !audio.paused && !audio.error &&
                  audio.readyState < HTMLMediaElement.HAVE_FUTURE_DATA && program.frameCount() === 0;
  if (waiting === soundWaitShown) return;
  soundWaitShown = waiting;
  show(waiting ? "Please wait: the soundtrack is on its way." : soundLine());
}

// ---- the player ----------------------------------------------------------

function pause() {
  program.call("velmorantePause", undefined);
  controls.update();
}
function play() {
  if (state !== "playing") return;
  program.call("velmoranteResume", undefined);
  controls.update();
}
function seek(seconds) {
  if (state !== "playing" || !Number.isFinite(seconds)) return;
  program.call("velmoranteSeek", undefined, Math.max(0, seconds));
  controls.update();
}

// What the controls and the keys work with.
const player = {
  get state() { return state; },
  pause,
  play,
  seek,
  get muted() { return muted; },
  setMuted,
  get volume() { return volume; },
  setVolume,
  toggleFullScreen,
  choose,
  get chosenMode() { return chosenMode; },
  positionAsked: () => panel.positionAsked(),
};

const controls = createControls(player);
listenToKeys(canvas, player);

// An offline run's notice is shown over the picture at its start, then
// under it for the rest of the run.
const noticeSeconds = 4;
function noticeAside(aside) {
  if (aside && message.parentNode === $("notice")) $("player").insertBefore(message, $("controls"));
  if (!aside && message.parentNode !== $("notice")) $("notice").prepend(message);
}

function tick() {
  if (state === "playing") {
    controls.update();
    showSoundWait();
    if (offline && program.time() > noticeSeconds) noticeAside(true);
  }
  requestAnimationFrame(tick);
}
requestAnimationFrame(tick);

// ---- full screen and fitting -----------------------------------------------

function toggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else if ($("player").requestFullscreen) {
    $("player").requestFullscreen().catch(() => {});
  }
}
canvas.addEventListener("dblclick", toggleFullScreen);

// A tap on the picture pauses or plays, as on a video page (the controls
// are always in view). While the browser keeps the sound off, a tap is the
// gesture it waits for, and only that. Taps are read from the pointer's own
// events: the runtime's touch listeners leave no click behind them.
let tapFrom = null;
canvas.addEventListener("pointerdown", (event) => {
  tapFrom = event.pointerType !== "mouse" && event.isPrimary ? [event.clientX, event.clientY] : null;
});
canvas.addEventListener("pointerup", (event) => {
  const from = tapFrom;
  tapFrom = null;
  if (!from || event.pointerType === "mouse" || Math.hypot(event.clientX - from[0], event.clientY - from[1]) > 10) return;
  if (state !== "playing") return;
  if (soundProblem === "refused") startSound();
  else if (program.paused()) play();
  else pause();
});
canvas.addEventListener("pointercancel", () => { tapFrom = null; });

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

// ---- the menu and the end --------------------------------------------------

function choose(mode) {
  if (state !== "menu") return;
  chosenMode = mode;
  menu.hidden = true;
  program.call("velmoranteChooseMode", undefined, mode);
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
  program.thaw();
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
  get frameCount() { return program.frameCount(); },
  get sceneIndex() { return program.sceneIndex(); },
  get consoleText() { return panel.text; },
  get time() { return program.time(); },
  get sceneTime() { return program.sceneTime(); },
  get length() { return program.length(); },
  get paused() { return state === "playing" && program.paused(); },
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

// The program compiles as it arrives, while the data and the soundtrack's
// first bytes come beside it (index.html has the browser fetch
// velmorante.js meanwhile); it starts once all are there.
async function load() {
  showProgress();
  const [compiled, data, soundtrack] = await Promise.all([compileProgram(), download("velmorante.data"),
                                                          offline ? null : soundtrackSource()]);
  window.Module = {
    arguments: programArguments,
    canvas: canvas,
    // Opened by index.html as the page was read.
    preinitializedWebGLContext: window.velmoranteContext || null,
    soundtrackUrl: soundtrack,
    offline: offline,
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(compiled, imports).then(
        (instance) => receive(instance, compiled),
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
    preRun: [() => Module.FS.init(null, (b) => panel.byteFrom(1, b), (b) => panel.byteFrom(2, b))],
    onRuntimeInitialized: () => program.started(),
    onShowState: setState,
    onReplayProgress: replayProgress,
    onShowEnded: ended,
    onFullScreen: toggleFullScreen,
    onSoundCreated: soundCreated,
    onSoundProblem: soundFailed,
    onAbort: (what) => {
      if (program.ready) ended(1);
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

const badStart = startTimeProblem();
if (badStart) fail(2, badStart);
if (state === "loading") {
  load().catch((error) => fail(1, "The show cannot start: " + error.message));
}
