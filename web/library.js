// What the game asks of the page.
//
// mj_web_persist_profile keeps the profile folder in the browser's storage after each save (web/pre.js).
// SDL 2.26 calls autoResumeAudioContext and dynCall without declaring them; without these the page
// dies before the first frame.
mergeInto(LibraryManager.library, {
  mj_web_persist_profile__deps: ['$FS', '$autoResumeAudioContext', '$dynCall'],
  mj_web_persist_profile: function () {
    mjProfileWrite();
  },

  // The loading bar: the game is ready.
  mj_web_loading: function (done, total) {
    if (Module.onLoading) Module.onLoading(done, total);
  },

  // The sounds, made beside the game (web/sounds.js): names comma-separated, first wanted first.
  mj_web_sounds_start: function (version, names, recipesDir) {
    mjStartSounds(UTF8ToString(version), UTF8ToString(names).split(','), UTF8ToString(recipesDir));
  },

  // 1 once the browser's cache has answered for every sound (the kept ones are in the game then).
  mj_web_sounds_looked_up: function () {
    return Module.mjSounds && Module.mjSounds.lookedUpMs !== undefined ? 1 : 0;
  },
});
