/*
 * Moves the helicopter picture by wiping its old place and loading it again.
 */
#include "screens/cursor.h"

#include "core/data_files.h"
#include "core/game_state.h"
#include "dos/crt.h"
#include "dos/graph.h"
#include "dos/image_loader.h"

namespace {

constexpr uint16_t CursorClickHz = 1000;

}  // namespace

void MoveHeliCursor(int16_t x, int16_t fromY, int16_t toY) {
    Sound(CursorClickHz);
    // Both corners are painted, 51 by 31 pixels.
    Bar(x, fromY, int16_t(x + 50), int16_t(fromY + 30));
    LoadImage(x, toY, DataFile::HeliRight, true, uint8_t(BackgroundColor));
    NoSound();
}
