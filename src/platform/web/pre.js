// Runs before the game starts: the data is preloaded at /data, and the player's
// folder lives in the browser's IndexedDB, mounted at /player and read in first.
Module["arguments"] = Module["arguments"] || ["--data", "/data"];
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  ENV["XDG_DATA_HOME"] = "/player";
  FS.mkdir("/player");
  FS.mount(IDBFS, {}, "/player");
  addRunDependency("player-files");
  Module["readPlayerFiles"](function (error) {
    if (error) {
      console.warn("the player's files cannot be kept in this browser:", error);
      if (Module["playerFilesNotLasting"]) Module["playerFilesNotLasting"]();
    }
    removeRunDependency("player-files");
  });
});

// Several tabs of the game may share one store, each with its own copy of the
// folder in memory. So that no tab stores a copy that misses another's writes:
// - a tab stores only the file it replaced (and the folders it is in), never
//   its whole copy;
// - each tab beats in localStorage once a second, with the number of times it
//   has stored; a tab whose copy has not seen every other tab's last store
//   reads the store in again before it may read, merge and write a file;
// - that read, merge and write holds a lock record in localStorage until the
//   new file is in the store.
// localStorage is the one store a page can use without waiting, and the game's
// writes cannot wait.
(function () {
  var kTabPrefix = "lumivane.tab.";
  var kLockKey = "lumivane.files.lock";
  var kBeatMs = 1000;
  var kAliveMs = 3000;  // a tab whose last beat is older is gone
  var kLockMs = 2000;   // a lock record older than this was left by a tab that died holding it
  var kForgetMs = 24 * 3600 * 1000;
  var tab = Date.now().toString(36) + Math.random().toString(36).slice(2);
  var stores = 0;       // how often this tab has stored its copy
  var seen = {};        // the other tabs' store counts that this tab's copy holds
  var busy = false;     // a read or a store is under way
  var reading = false;
  var pending = [];     // files to store, in order; undefined for the whole folder
  var readAgain = false;
  var holding = false;  // this tab holds the lock record
  var releaseWhenStored = false;
  var hidden = false;   // the page was left (it may come back from the history)

  function storage() {
    try { return window.localStorage; } catch (error) { return null; }
  }
  function get(key) {
    try { return JSON.parse(storage().getItem(key)); } catch (error) { return null; }
  }
  function put(key, value) {
    try { storage().setItem(key, JSON.stringify(value)); } catch (error) {}
  }
  function age(record) {
    var ms = Date.now() - ((record && record.at) || 0);
    return ms < 0 ? Infinity : ms;  // a record from the future is no one's
  }
  function alive(record) { return record && !record.closed && age(record) < kAliveMs; }
  function otherTabs() {
    var tabs = {};
    var store = storage();
    if (!store) return tabs;
    for (var i = 0; i < store.length; i++) {
      var key = store.key(i);
      if (key && key.indexOf(kTabPrefix) === 0 && key !== kTabPrefix + tab) tabs[key.slice(kTabPrefix.length)] = get(key);
    }
    return tabs;
  }
  function storeCounts() {
    var counts = {};
    var tabs = otherTabs();
    for (var other in tabs) counts[other] = (tabs[other] && tabs[other].stores) || 0;
    return counts;
  }
  function copyIsStale() {
    var counts = storeCounts();
    for (var other in counts) if (counts[other] !== (seen[other] || 0)) return true;
    return false;
  }
  function beat() { put(kTabPrefix + tab, { at: Date.now(), stores: stores, closed: hidden }); }
  function forgetOldTabs() {
    var tabs = otherTabs();
    for (var other in tabs) {
      if (!tabs[other] || age(tabs[other]) > kForgetMs) storage().removeItem(kTabPrefix + other);
    }
  }
  function release() {
    releaseWhenStored = false;
    if (!holding) return;
    holding = false;
    var record = get(kLockKey);
    if (record && record.tab === tab) storage().removeItem(kLockKey);
  }

  // Reads the store into the copy; `done` gets the error, if any.
  function read(done) {
    busy = reading = true;
    var counts = storeCounts();  // taken first: a store counted here is in what the read sees
    FS.syncfs(true, function (error) {
      if (!error) seen = counts;
      settle();
      if (done) done(error);
    });
  }
  // Stores one file of the folder, and the folders it is in, in one transaction,
  // so a copy that misses another tab's writes never reverts them.
  function storeFile(path, done) {
    var top = "/player";
    IDBFS.getDB(top, function (error, db) {
      if (error) return done(error);
      var paths = [];
      for (var p = path; p.length > top.length && p.indexOf(top + "/") === 0; p = PATH.dirname(p)) paths.unshift(p);
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      } catch (failure) {
        return done(failure);
      }
      var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var failed = null;
      paths.forEach(function (p) {
        IDBFS.loadLocalEntry(p, function (error, entry) {
          if (error) failed = failed || error;
          else IDBFS.storeRemoteEntry(files, p, entry, function (error) { failed = failed || error; });
        });
      });
      transaction.oncomplete = function () { done(failed); };
      transaction.onabort = function () { done(failed || transaction.error || new Error("the store was aborted")); };
    });
  }
  function startStore() {
    busy = true;
    var path = pending.shift();
    if (path === undefined) FS.syncfs(false, stored);
    else storeFile(path, stored);
  }
  function stored(error) {
    if (error) {
      console.warn("the player's files could not be stored:", error);
      Module["_lumivane_player_files_not_kept"]();
    } else {
      stores += 1;
      beat();
    }
    if (Module["playerFilesKept"] && pending.length === 0) Module["playerFilesKept"]();
    settle();
  }
  // After a read or a store: the next store asked for meanwhile, the lock's
  // release, or a read asked for meanwhile.
  function settle() {
    busy = reading = false;
    if (pending.length > 0) return startStore();
    if (releaseWhenStored) release();
    if (readAgain) {
      readAgain = false;
      read(null);
    }
  }

  Module["readPlayerFiles"] = function (done) {
    forgetOldTabs();
    beat();
    setInterval(function () { beat(); }, kBeatMs);
    // A beat due after the page was left must not mark it running again.
    window.addEventListener("pagehide", function () { hidden = true; release(); beat(); });
    window.addEventListener("pageshow", function () { hidden = false; beat(); });
    // Another tab's beat after a store: read it in now, so a write here seldom has to wait.
    window.addEventListener("storage", function (event) {
      if (!event.key || event.key.indexOf(kTabPrefix) !== 0 || !copyIsStale()) return;
      if (busy) readAgain = true;
      else read(null);
    });
    read(done);
  };
  // Stores a replaced file (or, without a path, the whole folder); a request
  // made while a read or a store is under way runs once that one is done.
  Module["keepPlayerFiles"] = function (path) {
    if (path !== undefined) {
      path = PATH.normalize(path.charAt(0) === "/" ? path : FS.cwd() + "/" + path);
      if (path.indexOf("/player/") !== 0) return;
    }
    pending.push(path);
    if (!busy) startStore();
  };
  // True when another tab of the game is open on this origin.
  Module["anotherTabRuns"] = function () {
    var tabs = otherTabs();
    for (var other in tabs) if (alive(tabs[other])) return true;
    return false;
  };
  // True when this tab may read, merge and write the folder's files now: no
  // other live tab holds the lock and the copy holds every tab's last store.
  // Otherwise the copy is read in again (when stale) and the caller tries later.
  Module["lockPlayerFiles"] = function () {
    if (!storage()) return true;
    var record = get(kLockKey);
    if (record && record.tab !== tab && age(record) < kLockMs && alive(get(kTabPrefix + record.tab))) return false;
    if (reading) return false;
    if (copyIsStale()) {
      if (busy) readAgain = true;
      else read(null);
      return false;
    }
    holding = true;
    releaseWhenStored = false;
    put(kLockKey, { tab: tab, at: Date.now() });
    return true;
  };
  // The lock is let go once the files written under it are in the store.
  Module["unlockPlayerFiles"] = function () {
    if (busy) releaseWhenStored = true;
    else release();
  };
})();
