// Which version of a file's contents a game file holds, without reading it:
// what the picture cache checks before it draws from memory instead of the
// file.
#pragma once

#include <cstdint>
#include <string_view>

#include "dos/dos.h"

// One version of a file's contents: which file it is (device and inode),
// its size, and when its contents and its entry last changed, to the
// nanosecond the file system keeps. Every write, truncation, change of
// permissions, new or removed link and rename of the file stamps the
// change time anew; a new file in a removed one's inode gets its own.
struct FileVersion {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNanos = 0;
    int64_t changedNanos = 0;
    bool operator==(const FileVersion&) const = default;
};

// The version of the regular file that the game name reaches spelled
// exactly as it stands (no look-up without regard to case). A network file
// system is asked for what its server holds now, as an open would ask.
// False when there is no such regular file or it cannot be looked at.
bool SpelledFileVersion(std::string_view dosName, FileVersion& version);
// The version of an open file, when it is settled: when any later change
// of the file is sure to stamp another change time. A file system stamps
// with a clock that moves in steps (a few milliseconds here, 2 s on a FAT
// stick), so a file changed twice within one step keeps the first change's
// time; a change time at least one step behind the clock, read before the
// file is looked at, cannot be stamped again. False for a file changed
// more recently than that, and for anything but a regular file.
bool SettledFileVersion(const RecordFile& file, FileVersion& version);
// The step allowed for (2 s unless a test asks for less; below 0, 2 s).
void SetSettleNanosForTesting(int64_t nanos);
