// Opening and closing the graphics screen. Every start reports on the text
// console; the lines show for a moment before the graphics screen returns.
#include "core/graphics_start.h"

#include <cstdint>

#include "core/game_state.h"
#include "dos/crt.h"
#include "dos/dos.h"
#include "dos/graph.h"

namespace {

// Nothing more to do than tell the player and wait for a key.
[[noreturn]] void GraphicsFailed() {
    Write("  Ошибка графического режима! <Нажмите любую клавишу> ");
    WriteLn();
    ReadKey();
    Halt(GraphicsFailureExitCode);
}

void FreeSprite(void*& sprite, uint16_t size) {
    FreeMem(sprite, size);
    sprite = nullptr;
}

}  // namespace

void StartGraphics() {
    ClrScr();
    Write(" Инициация графики ...");
    int16_t driver = VGA;
    int16_t mode = VGAHi;
    Write("...");
    WriteLn();
    // An empty path: the driver and font files are looked for in the
    // current directory.
    InitGraph(driver, mode, "");
    const int16_t error = GraphResult();
    // Back to the console whatever happened, so the next line is seen.
    RestoreCrtMode();
    if (error != grOk) GraphicsFailed();
    Write("  Графический драйвер успешно загружен! ");
    SetGraphMode(GetGraphMode());
}

// The handles are cleared as they are freed: the next game allocates new
// buffers, and nothing can draw from a released one in between.
void StopGraphics() {
    FreeSprite(G.HeliRightSprite, G.HeliSpriteSize);
    FreeSprite(G.HeliLeftSprite, G.HeliSpriteSize);
    FreeSprite(G.RocketRightSprite, G.RocketSpriteSize);
    FreeSprite(G.RocketLeftSprite, G.RocketSpriteSize);
    FreeSprite(G.EnemyRocketSprite, G.EnemyRocketSpriteSize);
    FreeSprite(G.HeliUpSprite, G.HeliUpSpriteSize);
    CloseGraph();
}
