#include "app/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/whole_number.h"
#include "dos/whole_file.h"

namespace {

// Longer files are not settings files.
constexpr size_t LargestFile = 64 * 1024;

constexpr std::string_view Heading =
    "# Rotor Cave: what was last chosen in the window (F11, F9 and F10, its place and size).";

// One setting of the file: its key, the whole numbers it may hold, and
// where it lives in Settings. A newer setting is one more row.
struct SettingKey {
    std::string_view key;
    int low;
    int high;
    std::string_view wants;  // what the warning says a good value is
    int (*get)(const Settings&);
    void (*set)(Settings&, int);
};

const SettingKey Keys[] = {
    {"fullscreen", 0, 1, "0 or 1", [](const Settings& s) { return int(s.fullscreen); },
     [](Settings& s, int v) { s.fullscreen = v == 1; }},
    {"volume", 0, 100, "a number from 0 to 100", [](const Settings& s) { return s.volume; },
     [](Settings& s, int v) { s.volume = v; }},
    {"scale", 0, 64, "a whole number from 0 to 64", [](const Settings& s) { return s.scale; },
     [](Settings& s, int v) { s.scale = v; }},
    // The window's place, any point of the desktop, and its size (0: not
    // known, centred).
    {"window_x", -100000, 100000, "a whole number", [](const Settings& s) { return s.window.x; },
     [](Settings& s, int v) { s.window.x = v; }},
    {"window_y", -100000, 100000, "a whole number", [](const Settings& s) { return s.window.y; },
     [](Settings& s, int v) { s.window.y = v; }},
    {"window_width", 0, 100000, "a whole number from 0", [](const Settings& s) { return s.window.width; },
     [](Settings& s, int v) { s.window.width = v; }},
    {"window_height", 0, 100000, "a whole number from 0", [](const Settings& s) { return s.window.height; },
     [](Settings& s, int v) { s.window.height = v; }},
};

const SettingKey* FindKey(std::string_view key) {
    for (const SettingKey& setting : Keys) {
        if (setting.key == key) return &setting;
    }
    return nullptr;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// One line of the file into `read`: a setting of ours, a line kept for a
// newer version, or a warning.
void ReadLine(SettingsRead& read, std::string_view line, int lineNumber) {
    if (line.empty() || line == Heading) return;
    const size_t equals = line.find('=');
    const bool section = line.front() == '[' && line.back() == ']';
    if (line.front() == '#' || section) {
        read.settings.otherLines.emplace_back(line);
        return;
    }
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (equals == std::string_view::npos) {
        read.warnings.push_back(where + "no '=' in '" + std::string(line) + "'; the line is dropped");
        return;
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    const SettingKey* setting = FindKey(key);
    if (setting == nullptr) {
        read.settings.otherLines.emplace_back(line);
        return;
    }
    if (const std::optional<int> number = WholeNumber(value, setting->low, setting->high)) {
        setting->set(read.settings, *number);
        return;
    }
    read.warnings.push_back(where + std::string(key) + " wants " + std::string(setting->wants) + ", not '" +
                            std::string(value) + "'; it stays at " + std::to_string(setting->get(Settings{})));
}

bool MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

SettingsRead Refused(std::string why, bool mayReplace) {
    SettingsRead read;
    read.warnings.push_back(std::move(why) + "; every setting stays at its default");
    read.mayReplace = mayReplace;
    return read;
}

enum class NewFile { Written, InTheWay, Failed };

// Writes the whole text to a file made anew: never through a link planted
// at that name, never into a file that stands there. The text is on the
// disk when the file is Written; a file that failed is removed.
NewFile WriteNewFile(const std::string& path, const std::string& text, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return errno == EEXIST || errno == ELOOP ? NewFile::InTheWay : NewFile::Failed;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += size_t(n);
    }
    bool good = written == text.size() && fsync(fd) == 0;
    if (!good) error = std::strerror(errno);
    if (close(fd) != 0 && good) {
        error = std::strerror(errno);
        good = false;
    }
    if (good) return NewFile::Written;
    unlink(path.c_str());
    return NewFile::Failed;
}

// A run that ended in the middle of a save may have left its new file (or
// someone planted a link there): the name is ours, and what stands at it
// is removed (unlink removes a link, never what it points at) once.
bool WriteSettingsFile(const std::string& path, const std::string& text, std::string& error) {
    NewFile result = WriteNewFile(path, text, error);
    if (result == NewFile::InTheWay && unlink(path.c_str()) == 0) result = WriteNewFile(path, text, error);
    return result == NewFile::Written;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

SettingsRead ParseSettings(std::string_view text) {
    SettingsRead read;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ReadLine(read, line, ++lineNumber);
    }
    return read;
}

std::string FormatSettings(const Settings& settings) {
    std::string text = std::string(Heading) + "\n";
    for (const SettingKey& setting : Keys)
        text += std::string(setting.key) + "=" + std::to_string(setting.get(settings)) + "\n";
    for (const std::string& line : settings.otherLines) text += line + "\n";
    return text;
}

std::string SettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/rotorcave/settings.ini";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/rotorcave/settings.ini";
    return {};
}

// A FIFO without a writer would hold the game before its window, a device
// would feed it for ever: neither is read, nor ever written over.
SettingsRead LoadSettings(const std::string& path) {
    if (path.empty()) return {};
    const WholeFileRead file = ReadWholeFile(path, LargestFile);
    switch (file.result) {
        case FileRead::Missing: return {};
        case FileRead::NotPlain: return Refused(file.why, false);
        case FileRead::TooLong: return Refused("longer than a settings file can be", true);
        case FileRead::Failed: return Refused("cannot be read: " + file.why, true);
        case FileRead::Read: break;
    }
    if (file.text.find('\0') != std::string::npos) return Refused("not a text file", true);
    return ParseSettings(file.text);
}

bool SaveSettings(const std::string& path, const Settings& settings, std::string& error) {
    if (path.empty()) {
        error = "neither XDG_CONFIG_HOME nor HOME names a folder to keep them in";
        return false;
    }
    if (!MakeFolders(path)) {
        error = std::strerror(errno);
        return false;
    }
    struct stat about {};
    if (stat(path.c_str(), &about) == 0 && !S_ISREG(about.st_mode)) {
        error = "what stands there is not a plain file";
        return false;
    }
    // Written beside the old file and renamed over it, so that a run ended
    // halfway, or a power cut, never leaves half a file.
    const std::string fresh = path + ".new";
    if (!WriteSettingsFile(fresh, FormatSettings(settings), error)) return false;
    if (std::rename(fresh.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        unlink(fresh.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

Settings SettingsToRemember(const Settings& inFile, const Settings& started, const Settings& ended) {
    Settings remembered = inFile;
    if (ended.fullscreen != started.fullscreen) remembered.fullscreen = ended.fullscreen;
    if (ended.volume != started.volume) remembered.volume = ended.volume;
    if (ended.scale != started.scale) remembered.scale = ended.scale;
    if (ended.window != started.window) remembered.window = ended.window;
    return remembered;
}
