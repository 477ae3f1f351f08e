// The full-screen pictures of the menus and the two plates shown over the
// game (the wreck and the victory), drawn on the canvas with the game's own
// drawing operations and its stroked font.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "bmp_writer.h"

struct MenuArt {
    Picture helicopter;  // facing right, 51 x 30
    Picture enemy1;
    Picture enemy2;
    std::array<Picture, 5> firstScreens;  // screen 1 of each level, for the level list
    std::vector<std::string> englishNames;  // drawn under the names the game writes
};

// A raised panel: its outer rectangle, its face and its two edge colours.
// The rim (light top and left, dark bottom and right, a black line) is
// PanelRim pixels wide; the text on the face keeps PanelTextClearance
// pixels of plain face between itself and the rim.
struct PanelBox {
    int x1, y1, x2, y2;
    uint8_t face, light, dark;
};
constexpr int PanelRim = 5;
constexpr int PanelTextClearance = 4;

// The panels of the menus and the help pages, where they stand on the
// screen, and of the plates, where they stand in their pictures.
constexpr PanelBox MenuBoard{80, 140, 560, 400, 6, 14, 0};
constexpr PanelBox LevelCursorPanel{36, 96, 114, 346, 6, 14, 0};
constexpr PanelBox LevelNamesPanel{330, 96, 624, 368, 1, 9, 0};
// The help pages: whole screens, their panels in the middle.
constexpr PanelBox KeyboardPanel{12, 6, 627, 473, 1, 9, 0};
constexpr PanelBox AboutPanel{100, 14, 539, 465, 1, 9, 0};
// The columns of the keys page: the keys, what they do, the gamepad's buttons.
constexpr int KeysKeyColumn = 30;
constexpr int KeysTextColumn = 200;
constexpr int KeysPadColumn = 496;
// How far under the top of a level's name its English name starts.
constexpr int LevelEnglishBelow = 33;
constexpr PanelBox WreckPanel{0, 0, 119, 69, 4, 12, 0};
constexpr PanelBox VictoryPanel{0, 0, 139, 69, 2, 10, 0};

Picture DrawIntro(const MenuArt& art);
Picture DrawMainMenu(const MenuArt& art);
// Whole pages without light grey: the game draws them over the main menu
// with light grey left out, and nothing of the menu shows through.
Picture DrawKeyboardHelp();
Picture DrawAbout();
Picture DrawLevelList(const MenuArt& art);
Picture DrawWreck();    // shown at (260, 200)
Picture DrawVictory();  // shown at (250, 200)
