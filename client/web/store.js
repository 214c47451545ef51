// The store's folder in the page's IndexedDB: one record per file or folder under the folder,
// keyed by its path ({timestamp, mode, contents}, in the database named after the folder, as
// emscripten's IDBFS keeps them, so saves made by earlier pages still load).
//   isletStore.load(dir, done)  reads every record in one transaction and writes them into the
//                               folder only when all were read; done(problem)
//   isletStore.save(dir, done)  writes the whole folder as it is now in one transaction, which
//                               lands whole or not at all (a page killed mid-copy leaves the
//                               previous copy); done(problem)
// problem is null on success, else 'unavailable' (no IndexedDB: a private window, storage
// turned off), 'full' (over the browser's quota) or 'unreadable' (the saved copy cannot be read).
Module['isletStore'] = (function() {
  var kVersion = 21, kTable = 'FILE_DATA';
  var db = null;
  var savedKeys = {};  // the paths the saved copy may hold

  function problemOf(error) {
    var name = error && error.name;
    if (name === 'QuotaExceededError') return 'full';
    if (name === 'SecurityError' || name === 'InvalidStateError' || name === 'TypeError') return 'unavailable';
    return null;
  }

  function open(dir, done) {
    if (db) return done(null);
    var request;
    try {
      request = indexedDB.open(dir, kVersion);
    } catch (e) {
      console.error('islet: IndexedDB cannot be opened: ' + e);
      return done('unavailable');
    }
    request.onupgradeneeded = function() {
      var table = request.result.objectStoreNames.contains(kTable) ?
          request.transaction.objectStore(kTable) : request.result.createObjectStore(kTable);
      if (!table.indexNames.contains('timestamp')) table.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function() {
      db = request.result;
      done(null);
    };
    request.onerror = function(e) {
      e.preventDefault();
      console.error('islet: IndexedDB cannot be opened: ' + request.error);
      done(problemOf(request.error) || 'unavailable');
    };
  }

  // A record's path must lie inside the folder, without . or .. steps.
  function inside(dir, path) {
    return typeof path === 'string' && path.indexOf(dir + '/') === 0 &&
        path.slice(dir.length + 1).split('/').every(function(s) { return s && s !== '.' && s !== '..'; });
  }

  function load(dir, done) {
    open(dir, function(problem) {
      if (problem) return done(problem);
      var records = [], bad = null, transaction;
      try {
        transaction = db.transaction([kTable], 'readonly');
        var cursor = transaction.objectStore(kTable).openCursor();
        cursor.onsuccess = function() {
          var c = cursor.result;
          if (!c) return;
          var r = c.value;
          var ok = inside(dir, c.key) && r && r.timestamp instanceof Date &&
              (FS.isDir(r.mode) || (FS.isFile(r.mode) && ArrayBuffer.isView(r.contents)));
          if (ok) records.push([c.key, r]); else bad = bad || c.key;
          c.continue();
        };
      } catch (e) {
        console.error('islet: reading the saved store: ' + e);
        return done('unreadable');
      }
      transaction.onabort = function() {
        console.error('islet: reading the saved store: ' + transaction.error);
        done('unreadable');
      };
      transaction.oncomplete = function() {
        if (bad !== null) {
          console.error('islet: the saved store has a record that is not a file of it: ' + bad);
          return done('unreadable');
        }
        try {
          // Keys come in order, so a folder comes before what it holds.
          records.forEach(function(kv) {
            var path = kv[0], r = kv[1];
            if (FS.isDir(r.mode)) FS.mkdirTree(path, r.mode);
            else FS.writeFile(path, new Uint8Array(r.contents.buffer, r.contents.byteOffset, r.contents.byteLength));
            FS.chmod(path, r.mode);
            FS.utime(path, r.timestamp.getTime(), r.timestamp.getTime());
            savedKeys[path] = true;
          });
        } catch (e) {
          console.error('islet: writing the saved store into the page: ' + e);
          return done('unreadable');
        }
        done(null);
      };
    });
  }

  // Every file and folder under dir: [path, record].
  function localRecords(dir) {
    var out = [], pending = [dir];
    while (pending.length) {
      var d = pending.pop();
      FS.readdir(d).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = d + '/' + name, stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          pending.push(path);
          out.push([path, { timestamp: stat.mtime, mode: stat.mode }]);
        } else if (FS.isFile(stat.mode)) {
          out.push([path, { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) }]);
        }
      });
    }
    return out;
  }

  // IndexedDB runs the page's write transactions in the order they were made, and each takes
  // its copy of the files when it is made, so saves may overlap.
  function save(dir, done) {
    open(dir, function(problem) {
      if (problem) return done(problem);
      var transaction, keys = {}, gone = [];
      try {
        transaction = db.transaction([kTable], 'readwrite');
        var table = transaction.objectStore(kTable);
        localRecords(dir).forEach(function(kv) {
          table.put(kv[1], kv[0]);
          keys[kv[0]] = true;
        });
        gone = Object.keys(savedKeys).filter(function(path) { return !keys[path]; });
        gone.forEach(function(path) { table.delete(path); });
        savedKeys = keys;
        // Nothing more comes: it may land even when the page goes away now.
        if (transaction.commit) transaction.commit();
      } catch (e) {
        console.error('islet: saving the store: ' + e);
        if (transaction) try { transaction.abort(); } catch (ignored) {}
        return done(problemOf(e) || 'unavailable');
      }
      transaction.oncomplete = function() { done(null); };
      transaction.onabort = function() {
        console.error('islet: saving the store: ' + transaction.error);
        // What this save was to remove may still be there.
        gone.forEach(function(path) { savedKeys[path] = true; });
        done(problemOf(transaction.error) || 'unavailable');
      };
    });
  }

  return { load: load, save: save };
})();
