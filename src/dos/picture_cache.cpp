// The kept pictures: a handful of names, each with the set of watches its
// file is in, or the version of its file and the poll at which that version
// was last seen.
#include "dos/picture_cache.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "dos/file_watch.h"
#include "dos/platform.h"

namespace {

struct Entry {
    std::string name;
    // The set of watches the file and its way are in; 0 when its version
    // is looked at instead.
    uint64_t watchSet;
    FileVersion version;
    uint64_t seenAtPoll;
    KeptPicture picture;
};

// The game draws from a fixed set of a dozen small pictures: a list is
// quicker to search than a table.
std::vector<std::unique_ptr<Entry>> Kept;
uint64_t Found = 0;
constexpr uint64_t NoPoll = UINT64_MAX;
uint64_t WatchesHeardAtPoll = NoPoll;

std::vector<std::unique_ptr<Entry>>::iterator Find(std::string_view name) {
    auto it = Kept.begin();
    while (it != Kept.end() && (*it)->name != name) ++it;
    return it;
}

// One look at the watches serves every watched picture; those whose set
// of watches may have changed are forgotten.
void ForgetWhatTheWatchesHeard(uint64_t poll) {
    WatchesHeardAtPoll = poll;
    auto watched = [](const std::unique_ptr<Entry>& e) { return e->watchSet != 0; };
    if (std::none_of(Kept.begin(), Kept.end(), watched)) return;
    const uint64_t unchanged = UnchangedWatchSet();
    std::erase_if(Kept, [&](const std::unique_ptr<Entry>& e) { return watched(e) && e->watchSet != unchanged; });
}

}  // namespace

KeptPicture* KeptPictureFor(std::string_view name) {
    const uint64_t poll = KeyboardPolls();
    if (WatchesHeardAtPoll != poll) ForgetWhatTheWatchesHeard(poll);
    auto it = Find(name);
    if (it == Kept.end()) return nullptr;
    Entry& entry = **it;
    if (entry.watchSet == 0 && entry.seenAtPoll != poll) {
        FileVersion now;
        if (!SpelledFileVersion(name, now) || !(now == entry.version)) {
            Kept.erase(it);
            return nullptr;
        }
        entry.seenAtPoll = poll;
    }
    ++Found;
    return &entry.picture;
}

void KeepPicture(std::string_view name, uint64_t watchSet, const FileVersion& version, const ImageHead& head,
                 std::vector<uint8_t> pixels) {
    auto it = Find(name);
    if (it == Kept.end()) it = Kept.insert(Kept.end(), std::make_unique<Entry>());
    Entry& entry = **it;
    entry.name = std::string(name);
    entry.watchSet = watchSet;
    entry.version = version;
    entry.seenAtPoll = KeyboardPolls();
    entry.picture = KeptPicture{head, std::move(pixels), {}, -1, {}};
}

void ForgetKeptPictures() {
    Kept.clear();
    WatchesHeardAtPoll = NoPoll;
    StopWatchingFiles();
}

int KeptPictureCount() { return int(Kept.size()); }

uint64_t KeptPicturesFound() { return Found; }
