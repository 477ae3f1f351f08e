// A new game at the level held in Level: the helicopter at the top left,
// weapons ready, the enemies of the first screen, its picture, and the six
// sprites captured from their pictures where they were drawn.
#include "core/level_start.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data_files.h"
#include "core/enemy_file.h"
#include "core/file_failure.h"
#include "core/game_state.h"
#include "core/play_watch.h"
#include "core/sums16.h"
#include "dos/dos.h"
#include "dos/graph.h"
#include "dos/palette_reveal.h"

namespace {

// The enemy rockets wait 30 pixels right of the player's rocket.
constexpr int16_t EnemyRocketOffset = 30;

// Sprite rectangles, as offsets from the top-left corner.
constexpr int16_t RocketRight = 18, RocketBottom = 6;
constexpr int16_t HeliRight = 50, HeliBottom = 30;
constexpr int16_t HeliUpBottom = 15;

void ResetHeliAndWeapons() {
    G.HeliX = StartX;
    G.HeliY = StartY;
    G.HeliFacing = 0;
    G.Rocket.X = G.HeliX;
    G.Rocket.Y = G.HeliY;
    G.Bomb.X = 1;
    G.Bomb.Y = 1;
    G.Rocket.Idle = 1;
    G.Bomb.Idle = 1;
    G.Weapon = 1;
    G.LoadResult = 0;
    G.DriftCounter = 0;
    G.Screen = 1;
}

std::string FirstScreenFile(std::string_view extension) { return DataFile::ScreenFile(G.Level, 1, extension); }

void ClearEnemiesAndTheirRockets() {
    for (int i = 1; i <= EnemySlots; ++i) {
        G.Enemies1[i].Active = 0;
        G.Enemies2[i].Active = 0;
        G.EnemyRockets[i].Idle = 1;
        G.EnemyRockets[i].X = Add16(G.Rocket.X, EnemyRocketOffset);
        G.EnemyRockets[i].Y = G.Rocket.Y;
    }
}

// The first screen's enemies. The level selection is still on screen while
// the file is read.
void ReadFirstScreenEnemies() {
    const std::string name = FirstScreenFile("txt");
    TextFile file;
    Assign(file, name);
    Reset(file);
    if (IOResult() != 0) FatalFileNameError(name, Closing::Close, false);
    const int16_t n1 = ReadLnInteger(file);
    const int16_t n2 = ReadLnInteger(file);
    ClearEnemiesAndTheirRockets();
    ReadEnemyPlacements(file, n1, n2);
    Close(file);
}

void DrawFirstScreen() {
    const std::string name = FirstScreenFile("bmp");
    LoadImageOrFail(0, 0, name, false, uint8_t(BackgroundColor), Closing::Close, false);
}

// Draws the picture opaque at (x, y) and copies the rectangle from (x, y) to
// (x + right, y + bottom) into a new buffer. With `measure`, `size` is set
// from the rectangle first; otherwise the size its twin sprite got is used.
// The rectangle's top row is screen row y, which the picture does not cover
// (it starts a row lower): the row keeps what the level picture put there.
void* CaptureSprite(int16_t x, int16_t y, std::string_view file, int16_t right, int16_t bottom,
                    uint16_t& size, bool measure) {
    LoadImageOrFail(x, y, file, false, uint8_t(BackgroundColor), Closing::Close, false);
    const int16_t x2 = Add16(x, right);
    const int16_t y2 = Add16(y, bottom);
    if (measure) size = ImageSize(x, y, x2, y2);
    void* buffer = GetMem(size);
    GetImage(x, y, x2, y2, buffer);
    return buffer;
}

// Each picture is drawn where the thing it shows stands at the start; later
// ones over earlier ones, so the right-facing helicopter at (10, 10) is the
// one the player sees.
void CaptureSprites() {
    const int16_t ex = G.EnemyRockets[1].X, ey = G.EnemyRockets[1].Y;
    const int16_t rx = G.Rocket.X, ry = G.Rocket.Y;
    const int16_t hx = G.HeliX, hy = G.HeliY;
    G.EnemyRocketSprite =
        CaptureSprite(ex, ey, DataFile::EnemyRocket, RocketRight, RocketBottom, G.EnemyRocketSpriteSize, true);
    G.RocketLeftSprite =
        CaptureSprite(rx, ry, DataFile::RocketLeft, RocketRight, RocketBottom, G.RocketSpriteSize, true);
    G.RocketRightSprite =
        CaptureSprite(rx, ry, DataFile::RocketRight, RocketRight, RocketBottom, G.RocketSpriteSize, false);
    G.HeliUpSprite = CaptureSprite(hx, hy, DataFile::HeliUp, HeliRight, HeliUpBottom, G.HeliUpSpriteSize, true);
    G.HeliLeftSprite = CaptureSprite(hx, hy, DataFile::HeliLeft, HeliRight, HeliBottom, G.HeliSpriteSize, true);
    G.HeliRightSprite = CaptureSprite(hx, hy, DataFile::HeliRight, HeliRight, HeliBottom, G.HeliSpriteSize, false);
}

}  // namespace

void StartLevel() {
    NoteGameStart();
    ResetHeliAndWeapons();
    ReadFirstScreenEnemies();
    BlackOutPalette();
    DrawFirstScreen();
    CaptureSprites();
    SetAllPalette(G.DefaultPalette);
    // Play draws in light grey: the outline of every disc.
    SetColor(BackgroundColor);
}
