// The one way a failed data file ends the program.
#include "core/file_failure.h"

#include <string>

#include "core/game_state.h"
#include "core/graphics_start.h"
#include "dos/crt.h"
#include "dos/dos.h"
#include "dos/graph.h"
#include "dos/image_loader.h"

namespace {

// Graphics end the way the caller asks; a game set up has sprites to free.
void LeaveGraphics(Closing closing) {
    if (closing == Closing::Stop) {
        StopGraphics();
    } else {
        CloseGraph();
    }
}

}  // namespace

// The message stands on the console until the player presses a key. Only
// then is the speaker silenced, if at all: a tone that sounded when the
// file failed goes on through the wait.
void FatalFileError(std::string_view message, Closing closing, bool silence) {
    LeaveGraphics(closing);
    Write(message);
    WriteLn();
    ReadKey();
    if (silence) NoSound();
    Halt(FileFailureExitCode);
}

void FatalFileNameError(std::string_view fileName, Closing closing, bool silence) {
    FatalFileError(" Ошибка файла " + std::string(fileName) + "! ", closing, silence);
}

void LoadImageOrFail(int16_t x, int16_t y, std::string_view file, bool transparent, uint8_t transColor,
                     Closing closing, bool silence) {
    G.LoadResult = LoadImage(x, y, file, transparent, transColor);
    if (G.LoadResult == -1 || G.LoadResult == -2) FatalFileNameError(file, closing, silence);
}
