// Game files watched by the kernel, so that the picture cache learns of any
// change to a kept file from one cheap look a poll instead of looking at
// every file.
//
// Before a file is opened, its name as spelled and every folder on its way
// (relative to the current folder, that folder included) are watched. From
// then on every way the name could come to reach other contents queues an
// event: a write or truncation of the file, through any of its names (the
// watch is on the file itself); a change of its permissions, times or
// links; a rename, removal or new entry in any folder on the way; a folder
// on the way renamed, removed or made unreadable; a file system mounted or
// unmounted anywhere. The watches are in place before anything is read, so
// what was read is that version or a later one, which queues an event.
// What no event tells of, this program changing its current folder, is
// counted where it happens: the program changes folder only through
// ChangeFolder (data_dir.h), which tells of it, so the look costs no call
// of its own.
//
// Not watched, and left to the looks at each file's version instead: a way
// through a symbolic link (the folders on the link's own way are not on the
// name's), and file systems whose files change without this machine's
// kernel seeing it (network, FUSE and overlay file systems, /proc); and anything at
// all where the kernel gives no watches (a machine out of them).
// In the page, whose files live in its own memory, every change to any of
// them is counted instead, and one look at the count serves as the look at
// the watches; a file in a file system of another kind mounted there is not
// watched.
// What no watch sees: a write through a shared memory map of the file (until
// its writer closes it), and a change of the current folder made other than
// through ChangeFolder.
#pragma once

#include <cstdint>
#include <string_view>

// Watches the file the game name reaches as spelled and the folders on its
// way, and gives the number of the set of watches it joined, never given
// to another set; 0 when some change to them could go unseen (then nothing
// is promised for this file).
uint64_t WatchBeforeOpening(std::string_view dosName);
// Looks at the watches once: the number of the set standing when nothing
// it watches may have changed, 0 when something may have (the current
// folder is another, or an event came). A set that may have changed is
// dropped, and its files must be watched again.
uint64_t UnchangedWatchSet();
// The current folder is another now: the watches made before are dropped
// at the next look.
void NoteFolderChanged();
// Power-on: nothing watched.
void StopWatchingFiles();
// For tests: files are never watched while off.
void SetFileWatchingForTesting(bool on);
