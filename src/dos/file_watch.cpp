// The watches are inotify's, on Linux; the mount table's changes come from
// /proc/self/mountinfo; both wait behind one epoll descriptor, so that a
// look at every watch is one call that returns at once. In the page, whose
// files live in its own memory, a count of every change made to them
// stands for the watches. Elsewhere nothing is watched.
#include "dos/file_watch.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && __has_include(<sys/inotify.h>)
#define ROTORCAVE_WATCHES_FILES 1
#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>
#include <string>

#include "dos/platform_internal.h"
#elif defined(__EMSCRIPTEN__)
#define ROTORCAVE_COUNTS_PAGE_CHANGES 1
#include <string>

#include "dos/platform_internal.h"

// The page's side (page_files.js): the count of every change made to the
// page's files, and whether a path's file and every folder on its way are
// in the memory file system.
extern "C" int PageFileChanges();
extern "C" int PageFileInMemory(const char* path);
#endif

namespace {

bool Enabled = true;

#ifdef ROTORCAVE_WATCHES_FILES

// The file systems whose files can change without this kernel seeing it:
// network file systems (another machine writes), FUSE (its server decides
// what a file holds), overlays (their lower layers can change beneath them)
// and /proc and /sys.
constexpr std::array<uint32_t, 20> UnwatchableFileSystems = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x65735546,  // FUSE, virtiofs
    0x00C36400,  // Ceph
    0x01021997,  // 9P
    0x6B414653,  // AFS
    0x5346414F,  // OpenAFS
    0x73757245,  // Coda
    0x7461636F,  // OCFS2
    0x01161970,  // GFS2
    0x564C,      // NCP
    0x20030528,  // OrangeFS
    0x0BD00BD0,  // Lustre
    0x47504653,  // GPFS
    0x794C7630,  // overlay
    0x9FA0,      // proc
    0x62656572,  // sysfs
    0x6E667364,  // nfsd
};

// What a folder's watch hears: its entries made, removed or renamed, its
// own permissions, and the folder itself removed or renamed. (Its files'
// permission changes come too, and only make the cache forget early.)
constexpr uint32_t FolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                  IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW | IN_ONLYDIR;
// What the file's watch hears: any write or truncation, by whatever name;
// its permissions, times and links; a writer closing it (which catches a
// write through a memory map once the writer closes); it removed or renamed.
constexpr uint32_t FileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW;

// Every change of the current folder by this program (see ChangeFolder).
uint64_t FolderChanges = 0;

// The watches standing, all made in the current folder as it stood after
// `folderChanges` changes.
struct Watches {
    uint64_t number = 0;
    int events = -1;  // inotify
    int mounts = -1;  // /proc/self/mountinfo
    int ready = -1;   // epoll over both
    uint64_t folderChanges = 0;
};
Watches Standing;
uint64_t SetsMade = 0;

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

void Drop() {
    CloseIfOpen(Standing.ready);
    CloseIfOpen(Standing.mounts);
    CloseIfOpen(Standing.events);
    Standing.number = 0;
}

bool Listen(int fd, uint32_t events) {
    struct epoll_event wanted {};
    wanted.events = events;
    return epoll_ctl(Standing.ready, EPOLL_CTL_ADD, fd, &wanted) == 0;
}

bool Start() {
    Standing.events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    Standing.mounts = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    Standing.ready = epoll_create1(EPOLL_CLOEXEC);
    Standing.folderChanges = FolderChanges;
    if (Standing.events < 0 || Standing.mounts < 0 || Standing.ready < 0 || !Listen(Standing.events, EPOLLIN) ||
        !Listen(Standing.mounts, EPOLLPRI)) {
        Drop();
        return false;
    }
    Standing.number = ++SetsMade;
    return true;
}

bool OnWatchableFileSystem(const std::string& path) {
    struct statfs info {};
    if (statfs(path.c_str(), &info) != 0) return false;
    // The magic numbers are 32 bits; f_type is signed and as wide as a word.
    for (uint32_t type : UnwatchableFileSystems) {
        if (uint32_t(info.f_type) == type) return false;
    }
    return true;
}

// The entry is looked at after its folder's watch stands, so that anything
// put in its place after the look is heard.
bool Watch(const std::string& path, bool folder) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return false;
    if (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)) return false;
    return inotify_add_watch(Standing.events, path.c_str(), folder ? FolderEvents : FileEvents) >= 0 &&
           OnWatchableFileSystem(path);
}

#elif defined(ROTORCAVE_COUNTS_PAGE_CHANGES)

// The set standing: made when the count of changes stood at `changes`.
// The count hears of every change of the current folder too.
struct Watches {
    uint64_t number = 0;
    int changes = 0;
};
Watches Standing;
uint64_t SetsMade = 0;

#endif

}  // namespace

#ifdef ROTORCAVE_WATCHES_FILES

uint64_t WatchBeforeOpening(std::string_view dosName) {
    if (!Enabled) return 0;
    const std::string path = SpelledHostPath(dosName);
    if (path.empty()) return 0;
    if (Standing.number != 0 && Standing.folderChanges != FolderChanges) Drop();
    if (Standing.number == 0 && !Start()) return 0;
    if (!Watch(".", true)) return 0;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (!Watch(path.substr(0, slash), true)) return 0;
    }
    return Watch(path, false) ? Standing.number : 0;
}

// No event waiting is one call that returns at once. Any event at all
// counts, the queue's overflow and a watch lost with its file included.
uint64_t UnchangedWatchSet() {
    if (Standing.number == 0) return 0;
    struct epoll_event heard {};
    if (Standing.folderChanges == FolderChanges && epoll_wait(Standing.ready, &heard, 1, 0) == 0) {
        return Standing.number;
    }
    Drop();
    return 0;
}

void StopWatchingFiles() { Drop(); }

void NoteFolderChanged() { ++FolderChanges; }

#elif defined(ROTORCAVE_COUNTS_PAGE_CHANGES)

// The count is read before the file is opened: what is read is that
// version or a later one, which the count has heard of.
uint64_t WatchBeforeOpening(std::string_view dosName) {
    if (!Enabled) return 0;
    const std::string path = SpelledHostPath(dosName);
    if (path.empty() || !PageFileInMemory(path.c_str())) return 0;
    const int changes = PageFileChanges();
    if (Standing.number == 0 || Standing.changes != changes) Standing = {++SetsMade, changes};
    return Standing.number;
}

uint64_t UnchangedWatchSet() {
    if (Standing.number != 0 && Standing.changes == PageFileChanges()) return Standing.number;
    Standing.number = 0;
    return 0;
}

void StopWatchingFiles() { Standing.number = 0; }

// The page's change of folder is counted with the files' changes.
void NoteFolderChanged() {}

#else

uint64_t WatchBeforeOpening(std::string_view) { return 0; }
uint64_t UnchangedWatchSet() { return 0; }
void StopWatchingFiles() {}
void NoteFolderChanged() {}

#endif

void SetFileWatchingForTesting(bool on) {
    Enabled = on;
    StopWatchingFiles();
}
