// Keys, listened to on the window before the program does, as a video page
// has them: the player's keys work wherever the focus is, except in a text
// field, and the show's own (Esc, t, r) reach it while it plays. A control
// reached with the keyboard keeps space and Enter (and a slider its other
// keys but the left and right arrows); one the pointer gave the focus to
// is no reason for a key to do something else. The menu's 1, 2 and 3
// choose at once.
import { program } from "./program.js";

const showKeys = ["Escape", "t", "r"];
const controls = "button, input, summary, a, details, select, textarea";
const sliderKeys = ["ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown"];

function isTextField(element) {
  if (element.isContentEditable || element.matches("textarea, select")) return true;
  return element.matches("input") &&
         !["range", "button", "checkbox", "radio", "submit", "reset", "color", "file", "image"].includes(element.type);
}

// `player` is the page's: its state, choose(mode) at the menu, pause(),
// play(), seek(seconds), toggleFullScreen(), muted, setMuted(value) and
// positionAsked() (after 'r' the program prints the music's position).
export function listenToKeys(canvas, player) {
  // Whether the element with the focus got it from the pointer (a click or
  // a tap) rather than from Tab or a script.
  let pointedAt = null;
  let focusFromPointer = false;
  window.addEventListener("pointerdown", (event) => {
    pointedAt = event.target;
    const focused = document.activeElement;
    if (focused && focused !== document.body && event.target instanceof Node && focused.contains(event.target)) {
      focusFromPointer = true;
    }
  }, true);
  window.addEventListener("focusin", (event) => {
    focusFromPointer = pointedAt instanceof Node && event.target instanceof Node && event.target.contains(pointedAt);
  }, true);

  function onKey(event) {
    pointedAt = null;
    const target = event.target instanceof Element ? event.target : null;
    if (event.ctrlKey || event.altKey || event.metaKey || (target && isTextField(target))) {
      event.stopImmediatePropagation();
      return;
    }
    if (player.state === "menu" && ["1", "2", "3"].includes(event.key)) {
      event.preventDefault();
      event.stopImmediatePropagation();
      player.choose(Number(event.key));
      return;
    }
    const control = target && target !== document.body && target !== canvas && target.closest(controls);
    const keyboardControl = control && !focusFromPointer ? control : null;
    if (player.state !== "playing" || (keyboardControl && (event.key === " " || event.key === "Enter")) ||
        (keyboardControl && keyboardControl.matches("input[type=range]") && sliderKeys.includes(event.key))) {
      event.stopImmediatePropagation();
      return;
    }
    const own = {
      " ": () => (program.paused() ? player.play() : player.pause()),
      ArrowLeft: () => player.seek(program.time() - 5),
      ArrowRight: () => player.seek(program.time() + 5),
      Home: () => player.seek(0),
      f: () => player.toggleFullScreen(),
      m: () => player.setMuted(!player.muted),
    }[event.key];
    if (own) {
      event.preventDefault();
      event.stopImmediatePropagation();
      own();
      return;
    }
    if (showKeys.includes(event.key)) {
      if (event.key === "r") player.positionAsked();
      return;
    }
    // Page keys that would scroll or move nothing useful during the show;
    // a pointer's focus on a slider does not make them its.
    if (["ArrowUp", "ArrowDown", "PageUp", "PageDown", "End"].includes(event.key)) event.preventDefault();
    event.stopImmediatePropagation();
  }
  window.addEventListener("keydown", onKey, true);
  window.addEventListener("keyup", (event) => {
    if (!(player.state === "playing" && showKeys.includes(event.key))) event.stopImmediatePropagation();
  }, true);
}
