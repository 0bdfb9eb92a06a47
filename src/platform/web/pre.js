// Runs before the game starts: the data is preloaded at /data, and the player's
// folder lives in the browser's IndexedDB, mounted at /player and read in first.
Module["arguments"] = Module["arguments"] || ["--data", "/data"];
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  ENV["XDG_DATA_HOME"] = "/player";
  FS.mkdir("/player");
  FS.mount(IDBFS, {}, "/player");
  addRunDependency("player-files");
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn("the player's files cannot be kept in this browser:", error);
      if (Module["playerFilesNotLasting"]) Module["playerFilesNotLasting"]();
    }
    removeRunDependency("player-files");
  });
});

// Copies the player's folder into IndexedDB; a request made while one is under
// way runs once that one is done, so the store ends with the latest files.
(function () {
  var busy = false;
  var again = false;
  function done(error) {
    if (error) {
      console.warn("the player's files could not be stored:", error);
      Module["_lumivane_player_files_not_kept"]();
    }
    if (again) {
      again = false;
      FS.syncfs(false, done);
    } else {
      busy = false;
      if (Module["playerFilesKept"]) Module["playerFilesKept"]();
    }
  }
  Module["keepPlayerFiles"] = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, done);
  };
})();
