#include "app/settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "app/whole_number.h"

namespace {

// Longer files are not settings files.
constexpr size_t LargestFile = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Stores one line's setting; an error text when the line will not do.
std::string ApplyLine(Settings& settings, std::string_view key, std::string_view value) {
    if (key == "fullscreen") {
        const std::optional<int> flag = WholeNumber(value, 0, 1);
        if (!flag) return "fullscreen wants 0 or 1, not '" + std::string(value) + "'";
        settings.fullscreen = *flag == 1;
        return {};
    }
    if (key == "volume") {
        const std::optional<int> volume = WholeNumber(value, 0, 100);
        if (!volume) return "volume wants a number from 0 to 100, not '" + std::string(value) + "'";
        settings.volume = *volume;
        return {};
    }
    if (key == "scale") {
        const std::optional<int> scale = WholeNumber(value, 0, 64);
        if (!scale) return "scale wants a whole number from 0 to 64, not '" + std::string(value) + "'";
        settings.scale = *scale;
        return {};
    }
    // The window's place: any point of the desktop; its size: at least the
    // picture's.
    struct Edge {
        const char* key;
        int WindowSpot::*field;
        int least, most;
    };
    static const Edge edges[] = {{"window_x", &WindowSpot::x, -100000, 100000},
                                 {"window_y", &WindowSpot::y, -100000, 100000},
                                 {"window_width", &WindowSpot::width, 640, 100000},
                                 {"window_height", &WindowSpot::height, 480, 100000}};
    for (const Edge& edge : edges) {
        if (key != edge.key) continue;
        const std::optional<int> number = WholeNumber(value, edge.least, edge.most);
        if (!number) {
            return std::string(edge.key) + " wants a whole number from " + std::to_string(edge.least) + " to " +
                   std::to_string(edge.most) + ", not '" + std::string(value) + "'";
        }
        settings.window.*edge.field = *number;
        return {};
    }
    return "unknown setting '" + std::string(key) + "'";
}

bool MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

SettingsRead ParseSettings(std::string_view text) {
    SettingsRead read;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const size_t equals = line.find('=');
        std::string error = equals == std::string_view::npos
                                ? "no '=' in '" + std::string(line) + "'"
                                : ApplyLine(read.settings, Trimmed(line.substr(0, equals)),
                                            Trimmed(line.substr(equals + 1)));
        if (!error.empty()) return {Settings{}, "line " + std::to_string(lineNumber) + ": " + error};
    }
    return read;
}

std::string FormatSettings(const Settings& settings) {
    std::string text = "# Rotor Cave: what was last chosen in the window (F11, F9 and F10, its place and size).\n"
                       "fullscreen=" + std::string(settings.fullscreen ? "1" : "0") + "\n" +
                       "volume=" + std::to_string(settings.volume) + "\n" +
                       "scale=" + std::to_string(settings.scale) + "\n";
    if (settings.window.Known()) {
        text += "window_x=" + std::to_string(settings.window.x) + "\nwindow_y=" + std::to_string(settings.window.y) +
                "\nwindow_width=" + std::to_string(settings.window.width) +
                "\nwindow_height=" + std::to_string(settings.window.height) + "\n";
    }
    return text;
}

std::string SettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/rotorcave/settings.ini";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/rotorcave/settings.ini";
    return {};
}

SettingsRead LoadSettings(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {Settings{}, std::strerror(errno)};
    }
    std::string text(LargestFile + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    if (file.bad()) return {Settings{}, "cannot be read"};
    if (text.size() > LargestFile) return {Settings{}, "longer than a settings file can be"};
    if (text.find('\0') != std::string::npos) return {Settings{}, "not a text file"};
    return ParseSettings(text);
}

bool SaveSettings(const std::string& path, const Settings& settings, std::string& error) {
    if (path.empty() || !MakeFolders(path)) {
        error = path.empty() ? "no home folder" : std::strerror(errno);
        return false;
    }
    // Written beside the old file and renamed over it, so that a run ended
    // halfway never leaves half a file.
    const std::string fresh = path + ".new";
    {
        std::ofstream file(fresh, std::ios::binary | std::ios::trunc);
        file << FormatSettings(settings);
        file.close();
        if (!file) {
            error = std::strerror(errno);
            std::remove(fresh.c_str());
            return false;
        }
    }
    if (std::rename(fresh.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        std::remove(fresh.c_str());
        return false;
    }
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
