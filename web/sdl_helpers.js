// SDL's audio for the web calls two of emscripten's JavaScript helpers from its inline
// scripts, which the linker cannot see; this function, called once by the page backend,
// brings them into touchline.js.
mergeInto(LibraryManager.library, {
  touchline_keep_sdl_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  touchline_keep_sdl_helpers: function () {},
});
