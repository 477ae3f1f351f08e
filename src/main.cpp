// Rotor Cave: starts the SDL window host and runs the game on it; or, for a
// timed demo, runs the game on the headless host as fast as it goes.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/present_choice.h"
#include "app/settings.h"
#include "app/usage_docs.h"
#include "core/main_program.h"
#include "demo/play_record.h"
#include "demo/demo_session.h"
#include "dos/data_dir.h"
#include "dos/dos.h"
#include "dos/platform.h"
#include "host/headless_host.h"
#include "host/sdl_host.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void NoteStopRequest(int) { stopRequested = 1; }

// SIGINT, SIGTERM and SIGHUP (the terminal closed) end the program the way
// closing the window does: the demo gets its end line and the settings are
// saved. No SA_RESTART: a key wait on standard input must wake up for them.
void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = NoteStopRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    // Standard output only echoes the console, which the window shows: a
    // reader that went away must not end the game.
    std::signal(SIGPIPE, SIG_IGN);
}

std::string ExecutableDir() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    path.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

// Where the game's data may be: beside the program, in the share folder of
// an installed program (bin/ and share/rotorcave/, or a Debian package's
// games/ and share/games/rotorcave/), then where this build made it and
// where it installs.
std::vector<std::string> DataDirCandidates() {
    std::vector<std::string> candidates;
    const std::string exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        candidates.push_back(exeDir + "/data");
        candidates.push_back(exeDir + "/../share/rotorcave");
        candidates.push_back(exeDir + "/../share/games/rotorcave");
    }
    candidates.push_back(ROTORCAVE_BUILD_DATA_DIR);
    candidates.push_back(ROTORCAVE_INSTALL_DATA_DIR);
    return candidates;
}

// --help and --version answer at once; a bad command line is refused before
// any window opens. Returns the exit code when the program ends here.
std::optional<int> AnswerCommandLine(const CommandLineResult& commandLine) {
    if (!commandLine.error.empty()) {
        std::fputs(RefusalText("rotorcave", commandLine.error).c_str(), stderr);
        return BadCommandLineExitCode;
    }
    if (commandLine.options.help) {
        std::fputs(UsageText("rotorcave").c_str(), stdout);
        return 0;
    }
    if (commandLine.options.version) {
        std::puts("Rotor Cave " ROTORCAVE_VERSION);
        return 0;
    }
    return std::nullopt;
}

// --data DIR: the game reads its files there. A folder that cannot be
// entered is a bad value; one without the game's data gets the game's own
// message for the first file it misses.
// The fonts are always those installed with the program.
std::optional<int> EnterDataDir(const CommandLine& options) {
    const std::vector<std::string> candidates = DataDirCandidates();
    UseFontDirectory(FontDirAmong(candidates));
    if (options.dataDir.empty()) {
        ChangeToDataDirIfNeeded(candidates);
        return std::nullopt;
    }
    if (ChangeFolder(options.dataDir)) return std::nullopt;
    std::fprintf(stderr, "rotorcave: --data cannot enter '%s': %s\n", options.dataDir.c_str(), std::strerror(errno));
    return BadCommandLineExitCode;
}

// What the window starts with: the remembered settings, then the command line.
WindowChoices ChoicesFor(const CommandLine& options, const Settings& remembered) {
    WindowChoices choices;
    choices.fullscreen = options.fullscreen.value_or(remembered.fullscreen);
    // A scale from the command line also leaves the remembered size aside;
    // a size smaller than the picture's is none (the host refuses it too).
    choices.scale = options.scale > 0 ? options.scale : remembered.scale;
    if (options.scale == 0 && remembered.window.Known() && remembered.window.height > 0) {
        const WindowSpot& w = remembered.window;
        choices.place = WindowPlace{w.x, w.y, w.width, w.height};
    }
    choices.volume = options.volume.value_or(remembered.volume);
    choices.muted = options.mute;
    std::string warning;
    choices.present = AskedPresentPath(options.present, std::getenv("ROTORCAVE_PRESENT"), warning);
    if (!warning.empty()) std::fprintf(stderr, "rotorcave: %s\n", warning.c_str());
    return choices;
}

// The demo files are named from where the player started the program.
void MakeDemoPathsAbsolute(CommandLine& options) {
    for (std::string* path : {&options.recordDemo, &options.playDemo, &options.timeDemo, &options.stateDump}) {
        if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    }
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "rotorcave: %s\n", message.c_str());
    return 2;
}

// Runs the game to its end; the program's exit code.
int PlayOn(DemoFiles& files) {
    int code = 0;
    try {
        RotorCave();
    } catch (const ProgramHalt& halt) {
        code = halt.code;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "rotorcave: %s\n", failure.what());
        code = 1;
    }
    if (const std::string failed = CloseDemoFiles(files, code); !failed.empty()) {
        std::fprintf(stderr, "rotorcave: %s\n", failed.c_str());
        if (code == 0) code = OutputFailedExitCode;
    }
    return code;
}

// The demo on the headless host: no window, no sound, a virtual clock that
// every wait advances at once. One line of summary at the end.
int TimeDemo(DemoFiles& files) {
    HeadlessHost host;
    host.SetIdleLimitMicros(0);
    host.KeepLogs(false);
    StartDemoFiles(host, files, false);
    const auto start = std::chrono::steady_clock::now();
    const int code = PlayOn(files);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("timedemo: %s, %.3f s\n", PlaySummary().c_str(), seconds);
    UsePlatformHost(nullptr);
    return code;
}

// The settings the player changed in the window are written back; the file
// is not touched when nothing changed, nor when what stands at its name is
// no settings file.
void RememberSettings(const std::string& path, const SettingsRead& inFile, const WindowChoices& started,
                      const SdlHost& host) {
    const auto spot = [](const std::optional<WindowPlace>& place) {
        return place ? WindowSpot{place->x, place->y, place->width, place->height} : WindowSpot{};
    };
    const Settings before{started.fullscreen, started.volume, host.OpenedScale(), spot(host.OpenedPlace()), {}};
    const Settings after{host.Fullscreen(), host.Volume(), host.Scale(), spot(host.Place()), {}};
    if (after == before || !inFile.mayReplace) return;
    const Settings remembered = SettingsToRemember(inFile.settings, before, after);
    std::string error;
    if (SaveSettings(path, remembered, error)) return;
    if (path.empty()) std::fprintf(stderr, "rotorcave: the settings could not be saved: %s\n", error.c_str());
    else std::fprintf(stderr, "rotorcave: the settings could not be saved to %s: %s\n", path.c_str(), error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    CommandLineResult commandLine = ParseCommandLine(argc, argv);
    if (const std::optional<int> code = AnswerCommandLine(commandLine)) return *code;
    MakeDemoPathsAbsolute(commandLine.options);
    if (const std::optional<int> code = EnterDataDir(commandLine.options)) return *code;
    DemoFiles files;
    // A demo that will not play, or a file that cannot be written, ends the
    // program here with one message and exit code 2.
    const CommandLine& options = commandLine.options;
    const DemoFileNames names{options.recordDemo, options.playDemo.empty() ? options.timeDemo : options.playDemo,
                              options.stateDump};
    if (const std::string error = OpenDemoFiles(names, files); !error.empty())
        return Refuse(error);
    if (!commandLine.options.timeDemo.empty()) return TimeDemo(files);
    const std::string settingsPath = SettingsPath();
    const SettingsRead inFile = LoadSettings(settingsPath);
    for (const std::string& warning : inFile.warnings)
        std::fprintf(stderr, "rotorcave: %s: %s\n", settingsPath.c_str(), warning.c_str());
    const WindowChoices choices = ChoicesFor(commandLine.options, inFile.settings);

    InstallStopHandlers();
    SdlHost host;
    host.WatchStopFlag(&stopRequested);
    host.Choose(choices);
    StartDemoFiles(host, files, true);
    const int code = PlayOn(files);
    RememberSettings(settingsPath, inFile, choices, host);
    return code;
}
