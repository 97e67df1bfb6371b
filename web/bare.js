"use strict";
window.Module = {
  canvas: document.getElementById("canvas"),
  onFirstFrame: () => { document.documentElement.dataset.firstFrame = String(performance.now()); },
};
