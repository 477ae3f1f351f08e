// The kept pictures: a handful of names, each with the version of its file
// and the poll at which that version was last seen.
#include "dos/picture_cache.h"

#include <memory>
#include <string>
#include <utility>

#include "dos/platform.h"

namespace {

struct Entry {
    std::string name;
    FileVersion version;
    uint64_t seenAtPoll;
    KeptPicture picture;
};

// The game draws from a fixed set of a dozen small pictures: a list is
// quicker to search than a table.
std::vector<std::unique_ptr<Entry>> Kept;
uint64_t Found = 0;

std::vector<std::unique_ptr<Entry>>::iterator Find(std::string_view name) {
    auto it = Kept.begin();
    while (it != Kept.end() && (*it)->name != name) ++it;
    return it;
}

}  // namespace

KeptPicture* KeptPictureFor(std::string_view name) {
    auto it = Find(name);
    if (it == Kept.end()) return nullptr;
    Entry& entry = **it;
    const uint64_t poll = KeyboardPolls();
    if (entry.seenAtPoll != poll) {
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

void KeepPicture(std::string_view name, const FileVersion& version, const ImageHead& head,
                 std::vector<uint8_t> pixels) {
    auto it = Find(name);
    if (it == Kept.end()) it = Kept.insert(Kept.end(), std::make_unique<Entry>());
    Entry& entry = **it;
    entry.name = std::string(name);
    entry.version = version;
    entry.seenAtPoll = KeyboardPolls();
    entry.picture = KeptPicture{head, std::move(pixels), {}, -1, {}};
}

void ForgetKeptPictures() { Kept.clear(); }

int KeptPictureCount() { return int(Kept.size()); }

uint64_t KeptPicturesFound() { return Found; }
