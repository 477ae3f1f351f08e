// File versions from statx where the C library has it, since only statx can
// ask a network file system's server rather than what this machine
// remembers of the file; from stat elsewhere (the page's files live in its
// own memory).
#include "dos/file_version.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "dos/platform_internal.h"

namespace {

// The coarsest clock a file system Linux mounts stamps with: FAT's 2 s.
constexpr int64_t UsualSettleNanos = 2'000'000'000;
int64_t SettleNanos = UsualSettleNanos;

int64_t Nanos(const struct timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

#ifdef STATX_BASIC_STATS
constexpr unsigned VersionFields = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;

int64_t Nanos(const struct statx_timestamp& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

bool VersionAt(int directory, const char* path, int flags, FileVersion& version) {
    struct statx info {};
    if (statx(directory, path, flags | AT_STATX_FORCE_SYNC, VersionFields, &info) != 0) return false;
    if ((info.stx_mask & VersionFields) != VersionFields || !S_ISREG(info.stx_mode)) return false;
    version.device = uint64_t(info.stx_dev_major) << 32 | info.stx_dev_minor;
    version.inode = info.stx_ino;
    version.size = int64_t(info.stx_size);
    version.modifiedNanos = Nanos(info.stx_mtime);
    version.changedNanos = Nanos(info.stx_ctime);
    return true;
}
#else

bool VersionAt(int directory, const char* path, int flags, FileVersion& version) {
    struct stat info {};
    if (fstatat(directory, path, &info, flags) != 0 || !S_ISREG(info.st_mode)) return false;
    version.device = uint64_t(info.st_dev);
    version.inode = uint64_t(info.st_ino);
    version.size = int64_t(info.st_size);
    version.modifiedNanos = Nanos(info.st_mtim);
    version.changedNanos = Nanos(info.st_ctim);
    return true;
}
#endif

// The clock file systems stamp with: the kernel's coarse wall clock, which
// runs a little behind the precise one. The page's C library has no coarse
// clock (it fails, and a clock read as 0 would settle no file ever): there
// the precise one.
int64_t StampClockNanos() {
    struct timespec now {};
#ifdef CLOCK_REALTIME_COARSE
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0) return Nanos(now);
#endif
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanos(now);
}

}  // namespace

bool SpelledFileVersion(std::string_view dosName, FileVersion& version) {
    const std::string path = SpelledHostPath(dosName);
    return !path.empty() && VersionAt(AT_FDCWD, path.c_str(), 0, version);
}

// A change time ahead of the clock (a server whose clock runs fast) never
// settles, and its file is simply read every time.
bool SettledFileVersion(const RecordFile& file, FileVersion& version) {
    const int64_t now = StampClockNanos();
    return file.handle != nullptr && VersionAt(fileno(file.handle), "", AT_EMPTY_PATH, version) &&
           now - version.changedNanos >= SettleNanos;
}

void SetSettleNanosForTesting(int64_t nanos) { SettleNanos = nanos < 0 ? UsualSettleNanos : nanos; }
