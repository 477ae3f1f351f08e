// Finding the game's data: names looked up without regard to case, as DOS
// did, and the move to the data directory when started elsewhere, through
// the program's one way of changing folder.
#include "dos/data_dir.h"

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "dos/file_watch.h"

namespace fs = std::filesystem;

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

fs::path DirPath(const std::string& dir) { return dir.empty() ? fs::path(".") : fs::path(dir); }

// The file `parts` (a path in `dir`), each part spelt in any letter case.
bool HoldsFile(const std::string& dir, std::initializer_list<std::string_view> parts) {
    std::string path = dir;
    for (std::string_view part : parts) {
        const std::string spelled = EntryIgnoringCase(path, part);
        if (spelled.empty()) return false;
        if (!path.empty()) path += '/';
        path += spelled;
    }
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::string EntryIgnoringCase(const std::string& dir, std::string_view name) {
    if (name.empty()) return {};
    const fs::path base = DirPath(dir);
    std::error_code ec;
    if (fs::exists(base / fs::path(name), ec)) return std::string(name);

    // Several entries may differ only in case on this system; take the first
    // in name order so the choice does not depend on the directory's order.
    std::string found;
    fs::directory_iterator it(base, ec);
    if (ec) return {};
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::string entry = it->path().filename().string();
        if (SameIgnoringCase(entry, name) && (found.empty() || entry < found)) found = entry;
    }
    return found;
}

// What the game reads first: the intro picture, and the level names when
// the menu is left for the level selection. Either is enough, so a level
// author's unfinished data is used and its missing files reported.
bool HoldsGameData(const std::string& dir) {
    return HoldsFile(dir, {"images", "intro.stg"}) || HoldsFile(dir, {"levels.inf"});
}

bool ChangeFolder(const std::string& path) {
    const bool entered = chdir(path.c_str()) == 0;
    NoteFolderChanged();
    return entered;
}

void ChangeToDataDirIfNeeded(const std::vector<std::string>& candidates) {
    if (HoldsGameData("")) return;
    for (const std::string& candidate : candidates) {
        if (candidate.empty() || !HoldsGameData(candidate)) continue;
        if (ChangeFolder(candidate)) return;
    }
}

std::string FontDirAmong(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        if (candidate.empty()) continue;
        const fs::path fonts = fs::path(candidate) / "fonts";
        std::error_code ec;
        if (fs::is_directory(fonts, ec)) return fonts.string();
    }
    return {};
}
