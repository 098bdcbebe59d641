// Watches the program's start. Where it cannot start (no WebAssembly, its
// loader or its program missing, cut off, refused or sent as the wrong
// type), the page says so in the form's place, to the learner and to
// whoever looks after the site, and screen readers say it too (the note is
// an alert); the form, which would look ready and do nothing, is taken away.
// Loaded beside the program's loader; where scripts are off altogether, the
// page's <noscript> says so instead, and where every script is blocked, the
// page's style shows its note Stalled.
"use strict";
(() => {
  const learner = "ページを読み込めませんでした。もう一度読み込んでください。";
  const files = "サーバーにこのフォルダーのファイルがすべてあるか、学校のフィルターで止められていないかを確かめてください。";
  const causes = {
    wasm: "先生へ: このブラウザーでは WebAssembly が使えません。新しいブラウザーで開くか、管理者に WebAssembly（JavaScript の最適化）を許可してもらってください。",
    loader: "先生へ: プログラムの読み込み役 mirvalde.js を読み込めませんでした。" + files,
    program: "先生へ: プログラム mirvalde.wasm を読み込めないか、始められませんでした。" + files +
      "サーバーが .wasm を application/wasm として送り、独自のセキュリティポリシーでは 'wasm-unsafe-eval' を許す必要があります。",
    // Started, then stopped (out of memory, say): nothing on the server to check.
    stopped: "先生へ: ドリルが途中で止まりました。ページを読み込み直せば、また始められます。続くときは、ほかのタブやアプリを閉じてください。",
  };
  const learners = { stopped: "ドリルが止まりました。もう一度読み込んでください。" };

  function paragraph(text, className) {
    const p = document.createElement("p");
    p.textContent = text;
    if (className) p.className = className;
    return p;
  }

  // Once: the first cause is the one to fix.
  function fail(cause, detail) {
    const note = document.getElementById("Failure");
    if (!note || document.body.hasAttribute("data-failed")) return;
    document.body.setAttribute("data-failed", cause);
    const lines = [paragraph(learners[cause] ?? learner), paragraph(causes[cause])];
    if (detail) lines.push(paragraph(String(detail), "detail"));
    note.replaceChildren(...lines);
    // Its 出題 is gone: the focus must not stay on it, unseen.
    document.activeElement?.blur();
  }

  if (typeof WebAssembly !== "object") {
    fail("wasm");
    return;
  }
  // The loader runs as soon as it has come, before the page's load event, or
  // not at all: missing, blocked, or refused for its type. Its first act is
  // to give Module the program's entry point.
  addEventListener("load", () => {
    if (!("_main" in window.Module)) fail("loader");
  });
  // This script and the loader each run as soon as they have come, in
  // either order: whichever is first makes Module, the other adds to it.
  // Emscripten's loader calls onAbort when it cannot fetch, compile or
  // start the program, or when the program stops: once it has marked the
  // form ready, the program was there and started.
  window.Module = window.Module || {};
  window.Module.onAbort = (reason) => {
    const started = document.getElementById("Form1")?.hasAttribute("data-ready");
    fail(started ? "stopped" : "program", reason);
  };
})();
