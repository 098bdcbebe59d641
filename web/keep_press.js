// Keeps a press of 出題 (a click, a tap, Enter or Space: each ends in a
// click) made before the program has started: the program poses question 1
// as soon as it has. Once, however many presses came. The page carries it
// inline, so that it listens from the first paint; watch_start.js begins
// with it too, for servers whose policy blocks inline scripts.
"use strict";
if (!window.mirvaldeKeepsPresses) {
  window.mirvaldeKeepsPresses = true;
  document.addEventListener("click", (event) => {
    if (event.target?.id !== "Command1" || document.getElementById("Form1")?.hasAttribute("data-ready")) return;
    window.Module = window.Module || {};
    window.Module.posePressed = true;
  }, true);
}
