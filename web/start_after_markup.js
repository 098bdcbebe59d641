// Put before the program's loader. The loader runs as soon as it has come,
// maybe while the page is still being parsed: the program starts once the
// markup it works on is all there (the news region follows Form1), at
// DOMContentLoaded where it is not yet.
Module["preRun"] = [].concat(Module["preRun"] || [], () => {
  if (document.getElementById("News")) return;
  addRunDependency("markup");
  document.addEventListener("DOMContentLoaded", () => removeRunDependency("markup"));
});
