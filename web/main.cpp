// Rotor Cave in a browser page: runs the game on the web host, with the data
// the page packed into its file system under /game.
//
// The page's address may carry options of the desktop's command line
// (page.js hands them over as the program's arguments): --playdemo FILE to
// replay a demo, --record FILE to record one and --statdump FILE to write
// the state dump, relative to /game (where the page puts a demo the player
// opened); the dump's text goes to the page when the program ends, and the
// demo recorded so far is the page's to save at any time. The options of
// the window (scale, fullscreen, volume, data) mean nothing here.
#include <emscripten.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "core/main_program.h"
#include "demo/demo_file.h"
#include "demo/replay.h"
#include "demo/demo_session.h"
#include "dos/data_dir.h"
#include "dos/dos.h"
#include "dos/platform.h"
#include "host/web_host.h"

// The page hears how the program ended: its exit code, or the message of a
// failure that is no part of the game (shown as the desktop prints it).
EM_JS(void, WebProgramEnded, (int code), { Module.rotorcaveHost.ended(code); });
EM_JS(void, WebProgramFailed, (const char* message), {
    Module.rotorcaveHost.failed(UTF8ToString(message));
});
EM_JS(void, WebStateDumpWritten, (const char* text), {
    Module.rotorcaveHost.stateDump = UTF8ToString(text);
});

namespace {

bool Recording = false;  // --record was given

int Refuse(const std::string& message) {
    WebProgramFailed(("rotorcave: " + message).c_str());
    return 2;
}

std::string WholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The demo recorded so far, as its file holds it: a run still going ends
// here as if the window were closed now, so the desktop replays it whole.
extern "C" EMSCRIPTEN_KEEPALIVE const char* RotorCaveDemoSoFar() {
    static std::string text;
    if (!Recording) return "";
    Demo demo = RecordedDemo();
    if (demo.endPoll == 0) {
        demo.events.push_back(DemoEvent{KeyboardPolls(), true, {0, 0}});
        demo.endPoll = KeyboardPolls();
    }
    text = DemoText(demo);
    return text.c_str();
}

int main(int argc, char** argv) {
    const CommandLineResult commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.error.empty()) return Refuse(commandLine.error);
    const CommandLine& options = commandLine.options;
    if (!ChangeFolder("/game")) return Refuse("the page holds no game data");

    // A timed demo, played without a picture, means nothing in the page.
    DemoFiles files;
    if (const std::string error = OpenDemoFiles({options.recordDemo, options.playDemo, options.stateDump}, files);
        !error.empty())
        return Refuse(error);
    Recording = files.record != nullptr;
    static WebHost host;
    StartDemoFiles(host, files, true);

    std::optional<int> halted;
    try {
        RotorCave();
    } catch (const ProgramHalt& halt) {
        halted = halt.code;
    } catch (const std::exception& failure) {
        WebProgramFailed((std::string("rotorcave: ") + failure.what()).c_str());
    }
    const bool dumped = files.dump != nullptr;
    CloseDemoFiles(files, halted.value_or(1));
    if (dumped) WebStateDumpWritten(WholeFile(options.stateDump).c_str());
    if (!halted) return 1;
    WebProgramEnded(*halted);
    return *halted;
}
