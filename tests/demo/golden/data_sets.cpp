// The pieces of the golden demos' data sets.
#include "data_sets.h"

#include <algorithm>
#include <string>

#include "support/enemy_fixture.h"

namespace golden {

Picture FreeScreen() { return Picture(640, 480, 7); }

// Both corners are part of the rock. Corners outside the screen are clipped to FreeScreen's size,
// so the picture must be at least 640 by 480.
void Rock(Picture& p, int x1, int y1, int x2, int y2) {
    for (int y = std::max(0, y1); y <= std::min(479, y2); ++y)
        for (int x = std::max(0, x1); x <= std::min(639, x2); ++x) p.at(x, y) = RockColour;
}

// For an enemy at (400, 10) the walls fill columns 394 to 398 and 434 to 438, in rows 5 to 15 and
// 35 to 45.
void SideWalls(Picture& p, int x, int y) {
    for (int top : {y - 5, y + 25}) {
        Rock(p, x - 6, top, x - 2, top + 10);
        Rock(p, x + 34, top, x + 38, top + 10);
    }
}

namespace {

std::string EnemyFile(const Places& chasers, const Places& shooters) {
    // Both counts come before the places: a chaser at (400, 10) and a shooter at (400, 100) give
    // 1, 1, 400, 10, 400, 100. Empty lists give two zeros.
    std::string text = std::to_string(chasers.size()) + "\r\n" + std::to_string(shooters.size()) + "\r\n";
    for (const Places* kind : {&chasers, &shooters}) {
        for (auto [x, y] : *kind) text += std::to_string(x) + "\r\n" + std::to_string(y) + "\r\n";
    }
    return text;
}

}  // namespace

void WriteScreen(int level, int screen, const Picture& p, const Places& chasers, const Places& shooters) {
    const std::string base = "level" + std::to_string(level) + "\\" + std::to_string(screen);
    WriteGamePicture(base + ".bmp", p);
    WriteGameFile(base + ".txt", EnemyFile(chasers, shooters));
}

void WriteEndPictures() {
    Picture wreck(120, 80, 12), win(140, 80, 14);
    for (Picture* p : {&wreck, &win}) {
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x) {
                // Rows are drawn over columns: a 10 by 10 block ends with 21 pixels of colour 5,
                // 30 grey and 49 unchanged.
                if (x % 10 < 3) p->at(x, y) = 5;
                if (y % 10 < 3) p->at(x, y) = 7;
            }
    }
    WriteGamePicture("images\\dead.stg", wreck);
    WriteGamePicture("images\\win.bmp", win);
}

namespace {

// Round enemies, as the shipped ones are: the disc that wipes an enemy
// covers all of its picture, so it leaves nothing behind as it moves.
void WriteRoundEnemies() {
    for (int kind = 1; kind <= 2; ++kind) {
        Picture p(30, 30, 7);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                // Doubling keeps the centre (14.5, 13.5) in whole numbers. With radius 12 the disc
                // spans columns 3 to 26 and rows 2 to 25.
                const int dx = 2 * x - 29, dy = 2 * y - 27;
                if (dx * dx + dy * dy <= 24 * 24) p.at(x, y) = uint8_t(kind == 1 ? 9 : 10);
            }
        WriteGamePicture("images\\ene" + std::to_string(kind) + ".stg", p);
    }
}

}  // namespace

void BaseData() {
    WriteMinimalDataSet();
    WriteEndPictures();
    // Must follow the minimal data set, whose square enemies would otherwise replace these.
    WriteRoundEnemies();
}


void EdgeToEdgeData() {
    // Must come first, as it writes ene1 and ene2 as well.
    BaseData();
    WriteGamePicture("images\\helr.stg", Picture(51, 30, 14));
    WriteGamePicture("images\\hell.stg", Picture(51, 30, 13));
    WriteGamePicture("images\\helup.stg", Picture(51, 15, 12));
    WriteGamePicture("images\\rocr.stg", Picture(19, 6, 15));
    WriteGamePicture("images\\rocl.stg", Picture(19, 6, 15));
    WriteGamePicture("images\\eneroc.stg", Picture(19, 6, 5));
    WriteGamePicture("images\\ene1.stg", enemies::DiscEnemy(9));
    WriteGamePicture("images\\ene2.stg", enemies::DiscEnemy(10));
}

}  // namespace golden
