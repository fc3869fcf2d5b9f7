// The console panel: the program's standard output and error, one byte at
// a time. The panel shows partial lines (the build's dots) as they come;
// the browser's console gets whole lines. After 'r' the program prints the
// music's position as a number and one blank: the panel puts it on a line
// of its own and says what it is. Only a number that starts an output line
// (or follows the build's dots or another position on it) can be one: the
// keys come faster than the program answers, and the number of a line such
// as 't''s "Scene time elapsed: 7.1" stays in its line.

// `panel` shows the text; `redrawn` is called after each time it changes
// on screen (at most once an animation frame).
export function createConsole(panel, redrawn) {
  let consoleText = ""; // all the program wrote, and the page's own failure lines
  let panelText = "";
  const lines = { 1: [], 2: [] }; // bytes of the line under way, per stream
  const lastLine = { 1: "", 2: "" };
  let panelDirty = false;
  let positionAsked = 0;
  let positionDigits = "";
  // Stream 1's line under way as the program wrote it, positions included.
  let outputLine = "";
  const decoder = new TextDecoder();

  function toPanel(text) {
    panelText += text;
    if (panelDirty) return;
    panelDirty = true;
    requestAnimationFrame(() => {
      panelDirty = false;
      panel.textContent = panelText;
      panel.scrollTop = panel.scrollHeight;
      redrawn();
    });
  }

  function byteFrom(stream, byte) {
    if (byte === null || byte === undefined) return;
    const text = decoder.decode(new Uint8Array([byte]), { stream: true });
    consoleText += text;
    if (stream === 1) {
      if (positionAsked > 0 && /[0-9]/.test(text) && /^(\.\.\. |[0-9]+ )*[0-9]*$/.test(outputLine)) {
        outputLine += text;
        positionDigits += text;
        return;
      }
      outputLine = byte === 10 ? "" : outputLine + text;
      if (positionDigits !== "") {
        const digits = positionDigits;
        positionDigits = "";
        if (text === " ") {
          positionAsked--;
          const onItsOwn = panelText === "" || panelText.endsWith("\n") ? "" : "\n";
          toPanel(onItsOwn + "Music position: " + digits + " (thousands of bytes of sound)\n");
          console.log("Music position: " + digits);
          return;
        }
        // Not a position after all: the digits go where they were written.
        for (const digit of new TextEncoder().encode(digits)) lines[1].push(digit);
        toPanel(digits);
      }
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

  return {
    // One byte the program wrote to stream 1 (output) or 2 (error).
    byteFrom,
    // A line of the page's own, as the program's output.
    addLine(line) {
      consoleText += line + "\n";
      toPanel(line + "\n");
    },
    // Whatever is still on a line of its own ends there.
    endLines() {
      for (const stream of [1, 2]) if (lines[stream].length > 0) byteFrom(stream, 10);
    },
    // 'r' was pressed: the next number on the output is the music's position.
    positionAsked() { positionAsked++; },
    get text() { return consoleText; },
    // The last line with words on stream 1 or 2.
    lastLine(stream) { return lastLine[stream]; },
    // "Please wait." and the build's last line.
    buildingLine() {
      const last = panelText.split("\n").filter((l) => l.trim() !== "").pop() || "";
      return "Please wait. " + last.replace(/^Please wait\.\s*/, "");
    },
  };
}
