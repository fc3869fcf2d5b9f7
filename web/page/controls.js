// The controls under the picture, as a video page has them: play / pause,
// the show's time and length, a seek bar with the scenes marked, mute and
// volume, the link to this moment and full screen.
import { momentLinks } from "./address.js";
import { program } from "./program.js";

const sceneNames = ["Opening", "Title", "Fractal", "Cellular", "Greetings", "H-tree"];

function clockText(seconds) {
  const s = Math.max(0, Math.floor(seconds));
  return Math.floor(s / 60) + ":" + String(s % 60).padStart(2, "0");
}

// `player` is the page's: its state ("playing", ...), pause(), play(),
// seek(seconds), muted, setMuted(value), volume, setVolume(value),
// toggleFullScreen() and chosenMode (the menu's choice, or null). Returns
// update(), which shows what changed.
export function createControls(player) {
  const $ = (id) => document.getElementById(id);
  const bar = $("seek");
  let marksShown = false;
  const tip = $("thumb-time");
  // While the pointer holds the seek bar the readout and the time over the
  // thumb show the bar's moment, and the show seeks there only once the
  // pointer rests and where it is let go: a seek builds scenes again and
  // plays them up to the moment, a good part of a second on a slow machine,
  // and one at every step (even one an animation frame) would leave the
  // pointer behind.
  let dragging = false;
  let barWanted = null; // a moment the bar asked for, not sought yet
  let lastMove = 0; // when the pointer last moved the bar (performance.now())
  const restMs = 250;

  const shown = new Map();
  // Sets what changed only: this runs at every animation frame.
  function set(element, property, value) {
    const key = element.id + "." + property;
    if (shown.get(key) === value) return;
    shown.set(key, value);
    if (property.startsWith("aria-")) element.setAttribute(property, value);
    else element[property] = value;
  }

  function showMarks(length) {
    marksShown = true;
    const marks = $("marks");
    const count = program.call("velmoranteSceneCount", 0);
    for (let i = 0; i < count; i++) {
      const start = program.call("velmoranteSceneStart", 0, i);
      const mark = document.createElement("span");
      mark.style.left = (100 * start / length) + "%";
      mark.textContent = sceneNames[i] || "Scene " + i;
      mark.title = (sceneNames[i] || "Scene " + i) + " at " + clockText(start);
      marks.appendChild(mark);
    }
  }

  function update() {
    const playing = player.state === "playing";
    const paused = playing && program.paused();
    const length = program.length();
    const time = program.time();
    const playButton = $("play");
    set(playButton, "disabled", !playing);
    set(playButton, "textContent", paused ? "\u25B6" : "\u275A\u275A");
    set(playButton, "aria-label", paused ? "Play" : "Pause");
    const moment = dragging ? Number(bar.value) : time;
    set($("clock"), "textContent", clockText(moment) + " / " + clockText(length));
    set(bar, "disabled", !playing || length <= 0);
    set(bar, "max", String(length));
    if (!dragging) set(bar, "value", String(Math.min(time, length)));
    set(tip, "hidden", !dragging);
    if (dragging) {
      // Where the thumb's centre is: half a thumb in from either end.
      const half = 8;
      const x = half + (bar.clientWidth - 2 * half) * (length > 0 ? Number(bar.value) / length : 0);
      tip.style.left = x + "px";
      tip.textContent = clockText(Number(bar.value));
    }
    set(bar, "aria-valuetext", clockText(moment) + " of " + clockText(length));
    set($("link"), "disabled", !playing);
    const mute = $("mute");
    // Words, not symbols: not every system has a font with a loudspeaker.
    set(mute, "textContent", player.muted ? "Unmute" : "Mute");
    set(mute, "aria-pressed", String(player.muted));
    set(mute, "aria-label", player.muted ? "Unmute" : "Mute");
    set($("volume"), "value", String(player.volume));
    if (playing && !marksShown && length > 0) showMarks(length);
  }

  function seekToBar() {
    if (barWanted === null) return;
    const seconds = barWanted;
    barWanted = null;
    player.seek(seconds);
  }
  function seekOnRest(now) {
    if (!dragging) return;
    if (barWanted !== null && now - lastMove >= restMs) seekToBar();
    requestAnimationFrame(seekOnRest);
  }
  // Wherever the pointer is let go (a drag may end off the bar), the drag
  // ends there, whether or not the bar's value differs from where it began,
  // and the show goes on from the bar's moment: a show that went there while
  // the pointer rested and has played on since goes back to it.
  function endDrag() {
    if (!dragging) return;
    dragging = false;
    const moment = Number(bar.value);
    if (barWanted === null && Math.abs(program.time() - moment) > 0.05) barWanted = moment;
    seekToBar();
    update();
  }
  bar.addEventListener("pointerdown", (event) => {
    if (event.button !== 0 || dragging) return;
    dragging = true;
    lastMove = performance.now();
    requestAnimationFrame(seekOnRest);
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
    lastMove = performance.now();
    update();
  });
  bar.addEventListener("change", seekToBar);

  $("play").addEventListener("click", () => (program.paused() ? player.play() : player.pause()));
  $("mute").addEventListener("click", () => player.setMuted(!player.muted));
  $("volume").addEventListener("input", () => player.setVolume(Number($("volume").value)));
  $("full").addEventListener("click", () => player.toggleFullScreen());
  // The link to this moment in its two forms: the button copies the one in
  // show time; the line under the picture shows both.
  $("link").addEventListener("click", () => {
    const links = momentLinks(program.time(), program.sceneIndex(), program.sceneTime(), player.chosenMode);
    const anchor = (href) => {
      const a = document.createElement("a");
      a.href = href;
      a.textContent = href;
      return a;
    };
    const lead = document.createTextNode("Link to this moment: ");
    $("message").replaceChildren(lead, anchor(links.showTime), " \u00b7 the same moment in its scene: ",
                                 anchor(links.sceneTime));
    if (!navigator.clipboard) return;
    navigator.clipboard.writeText(links.showTime).then(() => {
      lead.textContent = "Link to this moment (copied): ";
    }, () => {});
  });

  return { update };
}
