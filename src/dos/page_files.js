// The page's files for the run-time's file watches (file_watch.cpp), linked
// into the page as a library of its own.
//
// The page's files are in the memory file system, and nothing but its own
// operations can change them: the page's scripts and the program both go
// through them. Every operation that changes a file, a folder, a link, the
// mounts or the current folder adds one to the count first (a change that
// fails only makes the cache forget early). Writes to devices (the
// console) are not counted. The operations are wrapped where every way
// into the file system meets them: the memory file system's own node and
// stream operations, shared by all its files and folders.
mergeInto(LibraryManager.library, {
  PageFileChanges__deps: ['$FS', '$MEMFS'],
  PageFileChanges: function () {
    if (!Module.rotorcavePageFileChanges) {
      const counted = { count: 0 };
      const countAll = (ops, names) => {
        for (const name of names) {
          const operation = ops[name];
          if (typeof operation !== 'function') continue;
          ops[name] = function () {
            counted.count = (counted.count + 1) | 0;
            return operation.apply(this, arguments);
          };
        }
      };
      // The table of operations is made with the first node, the root.
      const table = MEMFS.ops_table;
      for (const kind of ['dir', 'file', 'link']) {
        countAll(table[kind].node, ['setattr', 'mknod', 'rename', 'unlink', 'rmdir', 'symlink']);
        countAll(table[kind].stream, ['write', 'allocate', 'mmap', 'msync']);
      }
      countAll(FS, ['mount', 'unmount', 'chdir']);
      Module.rotorcavePageFileChanges = counted;
    }
    return Module.rotorcavePageFileChanges.count;
  },

  // Whether the file the path reaches, and every folder on its way, are in
  // the memory file system (and not in some other mounted on the way).
  PageFileInMemory__deps: ['$FS', '$MEMFS'],
  PageFileInMemory: function (path) {
    try {
      let node = FS.lookupPath(UTF8ToString(path), { follow: true }).node;
      if (!FS.isFile(node.mode)) return 0;
      for (;;) {
        if (node.mount.type !== MEMFS) return 0;
        if (node.parent === node) return 1;
        node = node.parent;
      }
    } catch (e) {
      return 0;
    }
  },
});
