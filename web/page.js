// The page around the game: the module's settings for touchline.js, the service worker that
// keeps the game for offline visits, the notices when the game has ended, and the career's
// file moved in and out of the browser (Options → Export career / Import career).
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("webglcontextlost", (e) => e.preventDefault());

  function notice(text, button, action) {
    document.getElementById("notice-text").textContent = text;
    const b = document.getElementById("notice-button");
    b.textContent = button;
    b.onclick = action;
    document.getElementById("notice").hidden = false;
  }

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onFirstFrame: () => {
      document.documentElement.dataset.firstFrame = String(performance.now());
    },
    onQuit: () => notice("Your career is saved.", "Play again", () => location.reload()),
    onFailure: (reason) => notice("Touchline stopped: " + reason, "Start again", () => location.reload()),
  };

  // The career file leaves the browser as a download named player.mrd.
  window.touchlineDownload = function (name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  };

  // A career file from the device's files: its bytes are handed to the game, which reads it
  // with its own save reader and takes it only if it is sound.
  window.touchlineChooseFile = function (onBytes) {
    const input = document.getElementById("career-file");
    input.value = "";
    input.onchange = () => {
      const file = input.files && input.files[0];
      if (!file) return;
      file.arrayBuffer().then((buffer) => onBytes(new Uint8Array(buffer)));
    };
    input.click();
  };

  // While a field of the game has the focus, a hidden text box has the page's: a phone opens
  // its keyboard for it, and what is typed there goes to the game (not through SDL's own
  // key listeners, so that nothing arrives twice).
  const typing = document.getElementById("typing");
  const typed = (kind, text) => Module.ccall("touchline_typed", null, ["number", "string"], [kind, text]);
  for (const type of ["keydown", "keypress", "keyup"]) typing.addEventListener(type, (e) => e.stopPropagation());
  typing.addEventListener("keydown", (e) => {
    if (e.key === "Backspace") { typed(1, ""); e.preventDefault(); }
    else if (e.key === "Enter") { typed(2, ""); e.preventDefault(); }
  });
  typing.addEventListener("input", () => {
    if (typing.value) typed(0, typing.value);
    typing.value = "";
  });
  window.touchlineTyping = (on) => {
    if (on) typing.focus({ preventScroll: true });
    else typing.blur();
  };

  // The large fallback fonts (Chinese, Japanese and Korean, symbols), from this page's own
  // origin, once the game first needs a letter DejaVu Sans lacks; put where the game reads them.
  const fallbackFonts = [
    ["fonts/DroidSansFallbackFull.ttf", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"],
    ["fonts/Symbola_hint.ttf", "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"],
  ];
  let fetchingFonts = false;
  window.touchlineFetchFallbackFonts = () => {
    if (fetchingFonts) return;
    fetchingFonts = true;
    Promise.all(fallbackFonts.map(([url, where]) =>
      fetch(url).then((r) => (r.ok ? r.arrayBuffer() : null)).then((bytes) => {
        if (!bytes) return;
        FS.mkdirTree(where.substring(0, where.lastIndexOf("/")));
        FS.writeFile(where, new Uint8Array(bytes));
      }).catch(() => {})))
      .then(() => Module.ccall("touchline_fallback_fonts_arrived", null, [], []));
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline copy: " + e));
    });
  }
})();
