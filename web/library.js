// What the game asks of the page.
//
// mj_web_persist_profile writes the profile folder through to the browser's persistent storage after each save. A save
// that arrives while one is running is written when that one ends, so the last one always lands.
// SDL 2.26 calls autoResumeAudioContext and dynCall without declaring them; without these the page
// dies before the first frame.
mergeInto(LibraryManager.library, {
  mj_web_persist_profile__deps: ['$FS', '$autoResumeAudioContext', '$dynCall'],
  mj_web_persist_profile: function () {
    var state = Module.mjPersist || (Module.mjPersist = { running: false, again: false });
    if (state.running) { state.again = true; return; }
    state.running = true;
    FS.syncfs(false, function (err) {
      state.running = false;
      if (err) console.warn('moonjourney: the profile could not be stored', err);
      if (state.again) { state.again = false; _mj_web_persist_profile(); }
    });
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
