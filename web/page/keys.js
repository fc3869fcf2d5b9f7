// Keys, listened to on the window before the program does: they reach the
// show only while it plays and no control has the focus, and only the
// show's own (Esc, t, r); the player's keys are the page's.
import { program } from "./program.js";

const showKeys = ["Escape", "t", "r"];

// `player` is the page's: its state, choose(mode) at the menu, pause(),
// play(), seek(seconds), toggleFullScreen(), muted, setMuted(value) and
// positionAsked() (after 'r' the program prints the music's position).
export function listenToKeys(canvas, player) {
  function onKey(event) {
    const target = event.target;
    const onControl = target instanceof Element && target !== document.body && target !== canvas &&
                      target.closest("button, input, summary, a, details, select, textarea");
    if (onControl || event.ctrlKey || event.altKey || event.metaKey) {
      event.stopImmediatePropagation();
      return;
    }
    if (player.state === "menu" && ["1", "2", "3"].includes(event.key)) {
      event.preventDefault();
      event.stopImmediatePropagation();
      player.choose(Number(event.key));
      return;
    }
    if (player.state !== "playing") {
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
    // Page keys that would scroll or move nothing useful during the show.
    if (["ArrowUp", "ArrowDown", "PageUp", "PageDown", "End"].includes(event.key)) event.preventDefault();
    event.stopImmediatePropagation();
  }
  window.addEventListener("keydown", onKey, true);
  window.addEventListener("keyup", (event) => {
    if (!(player.state === "playing" && showKeys.includes(event.key))) event.stopImmediatePropagation();
  }, true);
}
