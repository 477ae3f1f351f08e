// Rotor Cave in a browser page: runs the game on the web host, with the data
// the page packed into its file system under /game.
//
// The page's address may carry options of the desktop's command line
// (page.js hands them over as the program's arguments): --playdemo FILE to
// replay a demo and --statdump FILE to write its state dump, both relative
// to /game; the dump's text goes to the page when the program ends. The
// options of the window (scale, fullscreen, volume, data) mean nothing here.
#include <unistd.h>

#include <emscripten.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "core/main_program.h"
#include "demo/demo_session.h"
#include "dos/dos.h"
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

int Refuse(const std::string& message) {
    WebProgramFailed(("rotorcave: " + message).c_str());
    return 2;
}

std::string WholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineResult commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.error.empty()) return Refuse(commandLine.error);
    const CommandLine& options = commandLine.options;
    if (chdir("/game") != 0) return Refuse("the page holds no game data");

    // Only a replay and its dump mean something in the page: a recording or
    // a timed demo would have nowhere to go.
    DemoFiles files;
    if (const std::string error = OpenDemoFiles({{}, options.playDemo, options.stateDump}, files); !error.empty())
        return Refuse(error);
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
