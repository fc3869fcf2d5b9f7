// The running program as the page reads it. Reading never throws: before
// the program has loaded, or after it has failed, its answers are zero; once
// its show has ended, they are those of the last frame.

let ready = false;
let frozen = null; // what the last frame said, once the show has ended

function call(name, fallback, ...values) {
  try {
    const f = ready && !frozen && window.Module && Module["_" + name];
    return f ? f(...values) : fallback;
  } catch (e) {
    return fallback;
  }
}

export const program = {
  // The runtime is up: the program's calls can be made.
  started() { ready = true; },
  get ready() { return ready; },
  // Calls one of the program's exported functions (velmoranteX); `fallback`
  // if it cannot be called.
  call,
  // The show has ended: its answers stay those of now.
  freeze() {
    frozen = { frameCount: this.frameCount(), sceneIndex: this.sceneIndex(), time: this.time(), length: this.length() };
  },
  // The show plays again.
  thaw() { frozen = null; },
  frameCount() { return frozen ? frozen.frameCount : call("velmoranteFrameCount", 0); },
  sceneIndex() { return frozen ? frozen.sceneIndex : call("velmoranteSceneIndex", 0); },
  time() { return frozen ? frozen.time : call("velmoranteTime", 0); },
  sceneTime() { return frozen ? 0 : call("velmoranteSceneTime", 0); },
  length() { return frozen ? frozen.length : call("velmoranteLength", 0); },
  paused() { return call("velmorantePaused", 0) === 1; },
};
