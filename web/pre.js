// The profile folder /profile lives in memory and is kept in IndexedDB (a pre-js of moonjourney.js):
// read before main, written after each save (mjProfileWrite, from mj_web_persist_profile). The
// database is the one Emscripten's IDBFS kept, database "/profile" holding each file under its path,
// so profiles kept by earlier builds still load. IDBFS itself is not used: the version here loses the
// error of a refused or full storage and then never answers, so saves stopped silently.
// Storage that is refused, or full, costs only the keeping: the game plays on from memory, one
// warning goes to the console, and what the browser kept before stays as it was.
var MJ_PROFILE_DIR = '/profile';
var MJ_PROFILE_STORE = 'FILE_DATA';
var MJ_PROFILE_DB_VERSION = 21;  // IDBFS's; an older number would not open its database
var mjProfile = { db: null, running: false, again: false, warned: false };

function mjProfileWarn(what, error) {
  if (mjProfile.warned) return;
  mjProfile.warned = true;
  var reason = error && (error.name || error.message) || String(error);
  console.warn('moonjourney: ' + what + ' (' + reason + '); the game plays on, but changes to the profile are not kept');
}

function mjProfileOpen(done) {
  var request;
  try {
    request = indexedDB.open(MJ_PROFILE_DIR, MJ_PROFILE_DB_VERSION);
  } catch (e) {
    done(e);
    return;
  }
  request.onupgradeneeded = function () {
    var db = request.result;
    var store = db.objectStoreNames.contains(MJ_PROFILE_STORE) ? request.transaction.objectStore(MJ_PROFILE_STORE)
      : db.createObjectStore(MJ_PROFILE_STORE);
    if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
  };
  request.onsuccess = function () { done(null, request.result); };
  request.onerror = function (e) {
    e.preventDefault();
    done(request.error || 'refused');
  };
}

// Each kept entry into the folder: {mode, timestamp} for a folder, and contents for a file.
function mjProfilePlace(entries) {
  entries.forEach(function (entry) {
    var path = entry.path, value = entry.value;
    if (typeof path !== 'string' || path.indexOf(MJ_PROFILE_DIR + '/') !== 0 || !value) return;
    if (FS.isDir(value.mode)) FS.mkdirTree(path);
    else if (value.contents) FS.writeFile(path, value.contents);
  });
}

function mjProfileRead(done) {
  mjProfileOpen(function (error, db) {
    if (error) {
      mjProfileWarn('the browser keeps no profile here', error);
      done();
      return;
    }
    var entries = [];
    var transaction;
    try {
      transaction = db.transaction(MJ_PROFILE_STORE, 'readonly');
      var cursor = transaction.objectStore(MJ_PROFILE_STORE).openCursor();
      cursor.onsuccess = function () {
        if (!cursor.result) return;
        entries.push({ path: cursor.result.key, value: cursor.result.value });
        cursor.result.continue();
      };
    } catch (e) {
      mjProfileWarn('the kept profile could not be read', e);
      done();
      return;
    }
    // A profile that could not be read is never written over.
    transaction.oncomplete = function () {
      entries.sort(function (a, b) { return a.path < b.path ? -1 : 1; });
      try {
        mjProfilePlace(entries);
        mjProfile.db = db;
      } catch (e) {
        mjProfileWarn('the kept profile could not be read', e);
      }
      done();
    };
    transaction.onabort = function () {
      mjProfileWarn('the kept profile could not be read', transaction.error);
      done();
    };
  });
}

// Every folder and file under /profile, as IDBFS kept them.
function mjProfileEntries() {
  var entries = [];
  var folders = [MJ_PROFILE_DIR];
  while (folders.length) {
    var folder = folders.pop();
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name;
      var stat = FS.stat(path);
      var value = { timestamp: stat.mtime, mode: stat.mode };
      if (FS.isDir(stat.mode)) folders.push(path);
      else value.contents = FS.readFile(path);
      entries.push({ path: path, value: value });
    });
  }
  return entries;
}

// The whole folder in one transaction, so a full storage leaves the last kept profile whole. A write
// asked for while one runs follows it, so the last save always lands.
function mjProfileWrite() {
  var state = mjProfile;
  if (!state.db) return;
  if (state.running) {
    state.again = true;
    return;
  }
  state.running = true;
  var thrown = null;
  function finished() {
    state.running = false;
    if (!state.again) return;
    state.again = false;
    mjProfileWrite();
  }
  var transaction;
  try {
    var entries = mjProfileEntries();
    transaction = state.db.transaction(MJ_PROFILE_STORE, 'readwrite');
  } catch (e) {
    mjProfileWarn('the profile could not be kept', e);
    finished();
    return;
  }
  transaction.oncomplete = finished;
  transaction.onabort = function () {
    mjProfileWarn('the profile could not be kept', transaction.error || thrown);
    finished();
  };
  try {
    var store = transaction.objectStore(MJ_PROFILE_STORE);
    store.clear();
    entries.forEach(function (entry) { store.put(entry.value, entry.path); });
  } catch (e) {
    thrown = e;
    try { transaction.abort(); } catch (ignored) { /* already ended */ }
  }
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(MJ_PROFILE_DIR);
  addRunDependency('profile');
  mjProfileRead(function () { removeRunDependency('profile'); });
});
