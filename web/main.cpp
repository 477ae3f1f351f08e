// Rotor Cave in a browser page: runs the game on the web host, with the data
// the page packed into its file system under /game.
#include <unistd.h>

#include <emscripten.h>

#include <exception>
#include <string>

#include "core/main_program.h"
#include "display/dos.h"
#include "display/platform.h"
#include "host/web_host.h"

// The page hears how the program ended: its exit code, or the message of a
// failure that is no part of the game (shown as the desktop prints it).
EM_JS(void, WebProgramEnded, (int code), { Module.rotorcaveHost.ended(code); });
EM_JS(void, WebProgramFailed, (const char* message), {
    Module.rotorcaveHost.failed(UTF8ToString(message));
});

// The page gives the program no command line yet. The desktop's options
// that make sense in a page (a demo to replay, a state dump to write) come
// in here: page.js hands them over as Module.arguments (from the page's
// address), main takes argc and argv and parses them as src/main.cpp does,
// and the dump is read back from the page's file system.
int main() {
    if (chdir("/game") != 0) {
        WebProgramFailed("rotorcave: the page holds no game data");
        return 1;
    }
    static WebHost host;
    UsePlatformHost(&host);
    try {
        RotorCave();
    } catch (const ProgramHalt& halt) {
        WebProgramEnded(halt.code);
        return halt.code;
    } catch (const std::exception& failure) {
        WebProgramFailed((std::string("rotorcave: ") + failure.what()).c_str());
        return 1;
    }
}
