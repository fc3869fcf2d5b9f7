// What the page's address asks of the show, and the links the page makes
// back to itself.

// The parameters the program reads (src/web/Parameters.cpp). Others
// (fbclid, utm_source, ...) are what sites add to links passed around:
// they are ignored.
const known = ["mode", "fixed-step", "from", "until", "shot", "stats", "t"];

export const params = new URLSearchParams(location.search);
export const unknownParameters = [...new Set([...params.keys()].filter((name) => !known.includes(name)))];
// The program's arguments: the known parameters, as name=value words.
export const programArguments = [...params].filter(([name]) => known.includes(name))
                                           .map(([name, value]) => name + "=" + value);
// The times of the pictures asked for, in order.
export const shotTimes = params.getAll("shot");
// A fixed-step run is for pictures and tests: no sound.
export const offline = params.has("fixed-step");
// The page alone, without parameters.
export const plainLink = location.origin + location.pathname;

// t=SECONDS: show time to start at. The program reads it too; the page
// checks it first, so that a bad one fails before anything is downloaded.
// The line saying what is wrong with it, or null.
export function startTimeProblem() {
  if (!params.has("t")) return null;
  const value = params.get("t");
  if (params.getAll("t").length > 1) return "velmorante: URL parameter t: given more than once";
  if (!/^[0-9]+(\.[0-9]*)?$|^\.[0-9]+$/.test(value)) {
    return "velmorante: URL parameter t: '" + value + "' is not a number of seconds (a non-negative decimal number)";
  }
  if (params.has("from")) return "velmorante: URL parameter t: give t or from, not both";
  return null;
}

// Seconds to the hundredth, rounded down: the link lands on the frame
// shown, not on the one after.
function linkSeconds(seconds) {
  return String(Math.floor(Math.max(0, seconds) * 100) / 100);
}

// The link to a moment in its two forms: t=SECONDS of show time, and
// from=SCENE@SECONDS of the scene's own time (as the desktop's --from).
// `chosenMode`: the display mode picked at the menu, when the address names
// none (the link would open the menu again).
export function momentLinks(time, sceneIndex, sceneTime, chosenMode = null) {
  // The way the show is watched stays; where it starts, and its pictures, do not.
  const kept = chosenMode && !params.has("mode") ? ["mode=" + chosenMode] : [];
  for (const [name, value] of params) {
    if (!known.includes(name) || ["t", "from", "shot"].includes(name)) continue;
    kept.push(name + "=" + encodeURIComponent(value));
  }
  const start = plainLink + "?" + kept.map((p) => p + "&").join("");
  return {
    showTime: start + "t=" + linkSeconds(time),
    sceneTime: start + "from=" + sceneIndex + "@" + linkSeconds(sceneTime),
  };
}
