// Bad files and bad command lines met by the whole program, run as a player
// runs it: demos, settings and options of every kind of damage. Each case
// ends in time with its one message and its exit code, and leaves every
// file it was not told to write as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "demo/data_checksum.h"
#include "demo/demo_file.h"
#include "demo/replay.h"
#include "core/main_program.h"
#include "support/scenario.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

enum class Screen { None, Offscreen };  // no display at all, or SDL's offscreen window

struct BadRun {
    const char* what;
    std::string arguments;  // split at blanks
    // Writes the case's files into the scratch folder (which holds the
    // minimal data set); `header` is a demo's first line for that data.
    std::function<void(const std::string& header)> setup;
    int exitCode;
    std::string message;  // the start of standard error's first line
    std::vector<std::string> outputs = {};  // the files the run may write
    Screen screen = Screen::None;
    int signal = 0;  // sent half a second after graphics started
};

void Write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every plain file under the folder with its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.is_symlink()) files[entry.path().string()] = ReadAll(entry.path());
    }
    return files;
}

struct Ended {
    int code = -1;  // -1: killed by a signal, or still running at the limit
    bool hung = false;
    std::string standardError;
};

// What the console shows once graphics have started: the window is open,
// and the program hears its signals.
const std::string GraphicsStarted = "Графический драйвер успешно загружен!";

// Runs the program in `folder` with standard input holding one key, for at
// most 60 seconds; `signal` is sent half a second after graphics started.
Ended RunProgram(const std::string& folder, const std::vector<std::string>& arguments, Screen screen, int signal) {
    int errorPipe[2], outputPipe[2];
    if (pipe(errorPipe) != 0 || pipe(outputPipe) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        const int key = open("stdin.txt", O_RDONLY);
        dup2(key, 0);
        dup2(outputPipe[1], 1);
        dup2(errorPipe[1], 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (screen == Screen::Offscreen) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("LSAN_OPTIONS", "suppressions=" ROTORCAVE_SOURCE_DIR "/tests/badinput/sdl_leaks.supp", 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        std::vector<char*> argv{const_cast<char*>(ROTORCAVE_PROGRAM)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(ROTORCAVE_PROGRAM, argv.data());
        _exit(127);
    }
    close(errorPipe[1]);
    close(outputPipe[1]);
    Ended ended;
    std::string output;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point started{};
    bool signalled = signal == 0, errorOpen = true, outputOpen = true;
    while (errorOpen || outputOpen) {
        const auto now = std::chrono::steady_clock::now();
        if (started == std::chrono::steady_clock::time_point{} && output.find(GraphicsStarted) != std::string::npos)
            started = now;
        if (!signalled && started != std::chrono::steady_clock::time_point{} &&
            now - started > std::chrono::milliseconds(500)) {
            kill(child, signal);
            signalled = true;
        }
        if (now - start > std::chrono::seconds(60) && !ended.hung) {
            kill(child, SIGKILL);
            ended.hung = true;
        }
        pollfd readable[2] = {{errorPipe[0], POLLIN, 0}, {outputPipe[0], POLLIN, 0}};
        if (poll(readable, 2, 50) <= 0) continue;
        char buffer[4096];
        for (int i = 0; i < 2; ++i) {
            if ((readable[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            const ssize_t n = read(readable[i].fd, buffer, sizeof buffer);
            if (n > 0) (i == 0 ? ended.standardError : output).append(buffer, size_t(n));
            if (n <= 0) (i == 0 ? errorOpen : outputOpen) = false;
        }
    }
    close(errorPipe[0]);
    close(outputPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && !ended.hung) ended.code = WEXITSTATUS(status);
    return ended;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

void Nothing(const std::string&) {}
// A demo that answers the first key wait and then closes the window.
void GoodDemo(const std::string& header) { Write("good.demo", header + "\nkey 1 13 0\nquit 3\nend 3\n"); }
// A demo of a game on level 1 left with Esc, then the exit entry, recorded
// on the minimal data set (the same in every scratch folder).
void PlayedDemo(const std::string&) {
    std::string text;
    {
        Machine m;
        WriteMinimalDataSet();
        scenario::PlayLevel(m.host, 1);
        m.host.WaitMicros(500'000);
        m.host.Type(27);
        scenario::ExitFromMenu(m.host);
        StartDemoRecording(GameDataChecksum(), nullptr);
        m.Run(RotorCave);
        text = DemoText(RecordedDemo());
    }
    Write("played.demo", text);
}
// One of the game's files made a folder or a FIFO, with a demo for the
// data as it then is.
void DataFileIs(const char* name, bool folder) {
    fs::remove(name);
    if (folder) fs::create_directory(name);
    else mkfifo(name, 0600);
    GoodDemo(DemoHeaderLine(GameDataChecksum()));
}
// A settings file in the place the program reads it.
void Settings(const std::string& text) {
    fs::create_directories("config/rotorcave");
    Write("config/rotorcave/settings.ini", text);
}

const std::string BadValue = "rotorcave: --scale wants a whole number from 1 to 64, not '65'";

const BadRun Cases[] = {
    // The command line: refused before anything is read or shown.
    {"unknown option", "--fly", Nothing, 2, "rotorcave: unknown option '--fly'"},
    {"scale past its limit", "--scale 65", Nothing, 2, BadValue},
    {"volume not a number", "--volume loud", Nothing, 2, "rotorcave: --volume wants a number from 0 to 100, not 'loud'"},
    {"full screen and window", "--fullscreen --window", Nothing, 2,
     "rotorcave: --fullscreen and --window exclude each other"},
    {"value for a flag", "--help=1", Nothing, 2, "rotorcave: --help takes no value, not '1'"},
    {"dump without a replay", "--statdump d.dump", Nothing, 2, "rotorcave: --statdump goes with --playdemo or --timedemo"},
    {"data folder missing", "--data nowhere", Nothing, 2, "rotorcave: --data cannot enter 'nowhere'"},
    // Demos that will not play.
    {"demo is a folder", "--timedemo folder.demo", [](const std::string&) { fs::create_directory("folder.demo"); },
     2, "rotorcave: cannot read the demo {dir}/folder.demo: it is a folder"},
    {"demo is a device", "--timedemo /dev/zero", Nothing, 2,
     "rotorcave: cannot read the demo /dev/zero: it is not a plain file"},
    {"demo is a FIFO without a writer", "--timedemo fifo.demo",
     [](const std::string&) { mkfifo("fifo.demo", 0600); }, 2,
     "rotorcave: cannot read the demo {dir}/fifo.demo: it is not a plain file"},
    {"demo of a huge poll", "--timedemo huge.demo",
     [](const std::string& header) { Write("huge.demo", header + "\nend 4611686018427387903\n"); }, 2,
     "rotorcave: the demo {dir}/huge.demo line 2: its poll 4611686018427387903 is past 100000000"},
    {"demo of format 0", "--timedemo zero.demo",
     [](const std::string&) { Write("zero.demo", "rotorcave-demo 0 data 00000000\nend 1\n"); }, 2,
     "rotorcave: the demo {dir}/zero.demo line 1: there is no demo format 0"},
    {"demo damaged in the middle", "--timedemo damaged.demo",
     [](const std::string& header) { Write("damaged.demo", header + "\nkey 5 x 0\nkey 7 13 0\n"); }, 2,
     "rotorcave: the demo {dir}/damaged.demo line 2: damaged"},
    {"demo stopped before its end line", "--timedemo cut.demo",
     [](const std::string& header) { Write("cut.demo", header + "\nkey 40 13 0\n"); }, 1,
     "rotorcave: the demo stops at poll 40 without its end line: it was cut short"},
    {"dump over the demo", "--timedemo good.demo --statdump good.demo", GoodDemo, 2,
     "rotorcave: {dir}/good.demo is the demo being replayed; it is not written over"},
    {"dump over a data file", "--timedemo good.demo --statdump levels.inf", GoodDemo, 2,
     "rotorcave: {dir}/levels.inf is the game's levels.inf; it is not written over"},
    {"dump to a full disk", "--timedemo played.demo --statdump /dev/full", PlayedDemo, 5,
     "rotorcave: the state dump /dev/full could not be written: No space left on device"},
    {"a data file is a folder", "--timedemo good.demo",
     [](const std::string&) { DataFileIs("images/intro.stg", true); }, 3, ""},
    {"a data file is a FIFO", "--timedemo good.demo",
     [](const std::string&) { DataFileIs("images/intro.stg", false); }, 3, ""},
    // Settings files read before the window: no display here, so the
    // graphics error follows and a key from standard input ends it.
    {"settings a FIFO", "", [](const std::string&) { fs::create_directories("config/rotorcave"); mkfifo("config/rotorcave/settings.ini", 0600); },
     4, "rotorcave: {dir}/config/rotorcave/settings.ini: it is not a plain file; every setting stays at its default"},
    {"settings a folder", "", [](const std::string&) { fs::create_directories("config/rotorcave/settings.ini"); }, 4,
     "rotorcave: {dir}/config/rotorcave/settings.ini: it is a folder; every setting stays at its default"},
    {"settings with a damaged value", "", [](const std::string&) { Settings("[window]\nvolume=loud\nwidth=9\n"); }, 4,
     "rotorcave: {dir}/config/rotorcave/settings.ini: line 2: volume wants a number from 0 to 100, not 'loud'; it stays at 70"},
    {"settings of binary bytes", "", [](const std::string&) { Settings(std::string("\x7f" "ELF\0\0", 6)); }, 4,
     "rotorcave: {dir}/config/rotorcave/settings.ini: not a text file; every setting stays at its default"},
    // In the window (SDL's offscreen one): signals end the run as closing
    // the window does; a recording that cannot be written says so.
    {"record to a full disk, then SIGTERM", "--present surface --record /dev/full", Nothing, 5,
     "rotorcave: the demo /dev/full could not be written: No space left on device", {}, Screen::Offscreen, SIGTERM},
    {"record, then the terminal closes", "--present surface --record r.demo", Nothing, 0, "", {"r.demo"},
     Screen::Offscreen, SIGHUP},
    {"record, then Ctrl+C", "--present surface --record r.demo", Nothing, 0, "", {"r.demo"}, Screen::Offscreen, SIGINT},
};

class BadRunCase : public testing::TestWithParam<BadRun> {};

std::string WithDir(std::string text, const std::string& dir) {
    for (size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) text.replace(at, 5, dir);
    return text;
}

}  // namespace

TEST_P(BadRunCase, EndsInTimeWithItsMessageAndCodeAndWritesNothingElse) {
    const BadRun& c = GetParam();
    ScratchDir dir;
    WriteMinimalDataSet();
    Write("stdin.txt", "x");
    c.setup(DemoHeaderLine(GameDataChecksum()));
    const std::map<std::string, std::string> before = Files(dir.Path());

    const Ended ended = RunProgram(dir.Path(), Words(c.arguments), c.screen, c.signal);
    EXPECT_FALSE(ended.hung) << "still running after a minute";
    EXPECT_EQ(ended.code, c.exitCode) << ended.standardError;
    const std::string message = WithDir(c.message, dir.Path());
    const std::string firstLine = ended.standardError.substr(0, ended.standardError.find('\n'));
    EXPECT_TRUE(firstLine.starts_with(message)) << ended.standardError;
    if (ended.code == 2) {
        EXPECT_LE(std::count(ended.standardError.begin(), ended.standardError.end(), '\n'), 2);
    }

    std::map<std::string, std::string> after = Files(dir.Path());
    for (const std::string& output : c.outputs) {
        const std::string path = dir.Path() + "/" + output;
        ASSERT_TRUE(after.count(path)) << output << " not written";
        EXPECT_TRUE(after[path].starts_with("rotorcave-demo 1 data ")) << after[path];
        EXPECT_TRUE(after[path].find("\nend ") != std::string::npos) << "no end line:\n" << after[path];
        after.erase(path);
    }
    EXPECT_EQ(after, before) << "a file changed that the run was not told to write";
}

INSTANTIATE_TEST_SUITE_P(Program, BadRunCase, testing::ValuesIn(Cases), [](const testing::TestParamInfo<BadRun>& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    }
    return name;
});
