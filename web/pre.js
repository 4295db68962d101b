// Before main: the profile folder lives in IndexedDB. A first visit, or storage the browser
// refuses, starts with an empty folder and the game still plays.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/profile');
  try {
    FS.mount(IDBFS, {}, '/profile');
  } catch (e) {
    console.warn('moonjourney: no persistent storage', e);
    return;
  }
  addRunDependency('profile');
  FS.syncfs(true, function (err) {
    if (err) console.warn('moonjourney: the stored profile could not be read', err);
    removeRunDependency('profile');
  });
});
