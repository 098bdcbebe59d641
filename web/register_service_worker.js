// Appended to the program's loader: once the page has loaded, its service
// worker keeps every file of the page for the next visit, which then opens
// and plays without the network. Browsers allow one only over https or on
// localhost; elsewhere the page works online as before.
if ("serviceWorker" in navigator) {
  addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  });
}
