// The full-screen pictures of the menus and the two plates shown over the
// game (the wreck and the victory), drawn on the canvas with the game's own
// drawing operations and its stroked font.
#pragma once

#include <array>
#include <string>

#include "bmp_writer.h"

struct MenuArt {
    Picture helicopter;  // facing right, 51 x 30
    Picture enemy1;
    Picture enemy2;
    std::array<Picture, 5> firstScreens;  // screen 1 of each level, for the level list
};

Picture DrawIntro(const MenuArt& art);
Picture DrawMainMenu(const MenuArt& art);
// Drawn over the main menu with light grey left out.
Picture DrawKeyboardHelp();
Picture DrawAbout();
Picture DrawLevelList(const MenuArt& art);
Picture DrawWreck();    // shown at (260, 200)
Picture DrawVictory();  // shown at (250, 200)
