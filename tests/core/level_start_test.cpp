// Setting up a game: the reset, the first screen's enemy file, the level
// picture and the six sprites captured where their pictures were drawn.
#include <gtest/gtest.h>

#include <string>

#include "core/level_start.h"
#include "dos/crt.h"
#include "dos/palette_reveal.h"
#include "support/scenario.h"

using namespace scenario;

namespace {

// The level start as a program of its own. Returns the exit code (-1:
// StartLevel returned).
int StartLevelOn(Machine& m, uint8_t level) {
    return m.Run([level] { StartGameAt(level); });
}

// Everything a game changes, set to values a fresh game never has.
void DirtyTheGameState() {
    // Each value differs from what a fresh start leaves, such as HeliX 333 against 10, so a field
    // the reset misses shows up in the checks. Call it before the level start, never after.
    G.HeliX = 333;
    G.HeliY = 222;
    G.HeliFacing = 1;
    G.Rocket = Projectile{400, 300, 1, 0};
    G.Bomb = BombRecord{200, 100, 0};
    // Slots count from 1 up to and including EnemySlots.
    for (int i = 1; i <= EnemySlots; ++i) {
        // The cast is needed because brace initialisation refuses to narrow a non-constant int to
        // int16_t.
        G.EnemyRockets[i] = Projectile{int16_t(500 + i), 7, 1, 0};
        // Slots are left active and dead on purpose: a slot the enemy file does not fill must be
        // switched off, and one it fills must come back alive.
        G.Enemies1[i] = Enemy{1, 77, 88, 1};
        G.Enemies2[i] = Enemy{1, 99, 66, 1};
    }
    G.Weapon = 3;
    G.DriftCounter = 55;
    G.Screen = 4;
}

// What one enemy slot should hold after the start. The coordinates count only when active is true.
struct Placement {
    bool active;
    int16_t x, y;
};

// One enemy file and the slots it should give. The arrays count from 0 and the game's slots from
// 1, so kind1[0] describes slot 1.
struct EnemyFileCase {
    const char* name;
    const char* contents;
    Placement kind1[3];
    Placement kind2[3];
};

const Placement None{false, 0, 0};

class EnemyFile : public testing::TestWithParam<EnemyFileCase> {};

}  // namespace

// Runs the real level start over a dirtied state, then compares slots 1 to 3 of both kinds with
// the case. The enemy file is written after the minimal data set so that it takes the place of
// that set's own, and its directory must match the level passed to the start.
TEST_P(EnemyFile, FillsTheSlotsOfBothKinds) {
    const EnemyFileCase& c = GetParam();
    Machine m;
    WriteMinimalDataSet();
    WriteGameFile("level1\\1.txt", c.contents);
    DirtyTheGameState();
    EXPECT_EQ(StartLevelOn(m, 1), -1);
    for (int i = 1; i <= 3; ++i) {
        const Placement& p1 = c.kind1[i - 1];
        const Placement& p2 = c.kind2[i - 1];
        EXPECT_EQ(G.Enemies1[i].Active, p1.active) << "kind 1 slot " << i;
        EXPECT_EQ(G.Enemies2[i].Active, p2.active) << "kind 2 slot " << i;
        // An idle slot's coordinates are left unchecked, since the cases promise nothing about
        // them.
        if (p1.active) {
            EXPECT_EQ(G.Enemies1[i].X, p1.x) << "kind 1 slot " << i;
            EXPECT_EQ(G.Enemies1[i].Y, p1.y) << "kind 1 slot " << i;
            EXPECT_EQ(G.Enemies1[i].Dead, 0);
        }
        if (p2.active) {
            EXPECT_EQ(G.Enemies2[i].X, p2.x) << "kind 2 slot " << i;
            EXPECT_EQ(G.Enemies2[i].Y, p2.y) << "kind 2 slot " << i;
            EXPECT_EQ(G.Enemies2[i].Dead, 0);
        }
        // Every enemy rocket waits, idle, 30 pixels right of the rocket.
        EXPECT_EQ(G.EnemyRockets[i].Idle, 1);
        // The reset puts the rocket at (10, 10), hence 10 + 30 = 40 here.
        EXPECT_EQ(G.EnemyRockets[i].X, 40);
        EXPECT_EQ(G.EnemyRockets[i].Y, 10);
    }
}

// The file holds two counts, then an x and y pair for each enemy, the first kind before the
// second. In BothKinds, 2 and 1 are the counts, 300 100 and 450 300 go to kind 1, and 500 50 to
// kind 2. Case names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyFile,
    testing::Values(
        EnemyFileCase{"NoEnemies", "0\r\n0\r\n", {None, None, None}, {None, None, None}},
        EnemyFileCase{"ThreeOfTheFirstKind",
                      "3\r\n0\r\n300\r\n100\r\n450\r\n300\r\n500\r\n50\r\n",
                      {{true, 300, 100}, {true, 450, 300}, {true, 500, 50}},
                      {None, None, None}},
        EnemyFileCase{"BothKinds", "2\r\n1\r\n300\r\n100\r\n450\r\n300\r\n500\r\n50\r\n",
                      {{true, 300, 100}, {true, 450, 300}, None},
                      {{true, 500, 50}, None, None}},
        EnemyFileCase{"CommentsAfterTheNumbers",
                      "1 enemies of the first kind\r\n  1\tand one of the second\r\n\r\n"
                      "-20 left of the screen\r\n+40\r\n600 x\r\n400 y\r\n",
                      {{true, -20, 40}, None, None},
                      {{true, 600, 400}, None, None}},
        // Only three fit: the fourth and fifth pairs are skipped, and the
        // second kind still reads its own pair.
        EnemyFileCase{"MoreThanThreeOfAKind",
                      "5\n1\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
                      {{true, 1, 2}, {true, 3, 4}, {true, 5, 6}},
                      {{true, 11, 12}, None, None}},
        EnemyFileCase{"NegativeCountIsNone", "-2\n1\n70\n80\n",
                      {None, None, None},
                      {{true, 70, 80}, None, None}},
        // Values missing at the end of the file read as 0.
        EnemyFileCase{"ShortFile", "2\n0\n10\n", {{true, 10, 0}, {true, 0, 0}, None}, {None, None, None}}),
    [](const testing::TestParamInfo<EnemyFileCase>& info) { return std::string(info.param.name); });

// Level 4 is used so that G.Level has to come from the argument.
TEST(LevelStart, ResetsThePlayerAndTheWeapons) {
    Machine m;
    WriteMinimalDataSet();
    DirtyTheGameState();
    EXPECT_EQ(StartLevelOn(m, 4), -1);
    EXPECT_EQ(G.HeliX, 10);
    EXPECT_EQ(G.HeliY, 10);
    EXPECT_EQ(G.HeliFacing, 0);
    EXPECT_EQ(G.Rocket.X, 10);
    EXPECT_EQ(G.Rocket.Y, 10);
    EXPECT_EQ(G.Rocket.Idle, 1);
    EXPECT_EQ(G.Bomb.X, 1);
    EXPECT_EQ(G.Bomb.Y, 1);
    EXPECT_EQ(G.Bomb.Idle, 1);
    EXPECT_EQ(G.Weapon, 1);
    EXPECT_EQ(G.DriftCounter, 0);
    EXPECT_EQ(G.Screen, 1);
    EXPECT_EQ(G.Level, 4);
    // The last picture loaded was the right-facing helicopter, 30 rows.
    EXPECT_EQ(G.LoadResult, 30);
    EXPECT_EQ(GetColor(), 7);
    // One block for each captured sprite. They outlive the run because graphics were not stopped.
    EXPECT_EQ(LiveHeapBlocks(), 6);
}

TEST(LevelStart, DrawsUnderABlackPaletteAndThenRevealsIt) {
    Machine m;
    WriteMinimalDataSet();
    // Drops what was logged during set-up, so the palettes examined below come from the level
    // start alone.
    m.host.ClearLogs();
    EXPECT_EQ(StartLevelOn(m, 1), -1);
    const auto& palettes = m.host.Palettes();
    // Must stop the test here: with fewer than two entries, size() - 2 would wrap round and index
    // far outside the log.
    ASSERT_GE(palettes.size(), 2u);
    const auto& black = palettes[palettes.size() - 2];
    const auto& shown = palettes.back();
    // Entry 0 is left out of the black check, while the revealed palette is compared in all 16
    // entries.
    for (int i = 1; i < 16; ++i) EXPECT_EQ(black.rgb[i], 0u) << i;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(shown.rgb[i], HardwareColorRgb(uint8_t(G.DefaultPalette.Colors[i]))) << i;
    }
}

// A picture lands one row below the place it is drawn at, so a capture starting at that place
// takes one row of the cave first and then the sprite. A 30-row helicopter therefore gives a
// 31-row sprite.
TEST(LevelStart, SpritesAreCapturedWithTheLevelPicturesRowAbove) {
    Machine m;
    WriteMinimalDataSet();
    // The level picture marks screen row 10, which none of the sprite
    // pictures covers; each sprite picture has its own colour.
    Picture cave(640, 480, 7);
    // The mark runs the full width, so it shows in a capture at whatever column that starts.
    for (int x = 0; x < 640; ++x) cave.at(x, 9) = 3;  // picture row 9 lands on screen row 10
    WriteGamePicture("level1\\1.bmp", cave);
    auto shape = [](int w, int h, uint8_t colour) { return Picture(w, h, colour); };
    // The six colours differ from each other and from the cave's 7 and 3, so a buffer filled from
    // the wrong picture is noticed.
    WriteGamePicture("images\\eneroc.stg", shape(19, 6, 5));
    WriteGamePicture("images\\rocl.stg", shape(19, 6, 12));
    WriteGamePicture("images\\rocr.stg", shape(19, 6, 4));
    WriteGamePicture("images\\helup.stg", shape(51, 15, 11));
    WriteGamePicture("images\\hell.stg", shape(51, 30, 13));
    WriteGamePicture("images\\helr.stg", shape(51, 30, 14));
    EXPECT_EQ(StartLevelOn(m, 1), -1);

    // The right-facing helicopter is the one the player sees.
    EXPECT_EQ(GetPixel(35, 25), 14);
    EXPECT_EQ(GetPixel(35, 10), 3);

    // Here w and h are the captured size, with h one more than the height of the picture file.
    struct Sprite {
        const char* name;
        void* buffer;
        uint16_t size;
        int w, h;
        uint8_t colour;
    };
    // Left and right rockets share one size field, as do the left and right helicopters, so both
    // pictures of a pair must have the same dimensions.
    const Sprite sprites[] = {
        {"eneroc", G.EnemyRocketSprite, G.EnemyRocketSpriteSize, 19, 7, 5},
        {"rocl", G.RocketLeftSprite, G.RocketSpriteSize, 19, 7, 12},
        {"rocr", G.RocketRightSprite, G.RocketSpriteSize, 19, 7, 4},
        {"helup", G.HeliUpSprite, G.HeliUpSpriteSize, 51, 16, 11},
        {"hell", G.HeliLeftSprite, G.HeliSpriteSize, 51, 31, 13},
        {"helr", G.HeliRightSprite, G.HeliSpriteSize, 51, 31, 14},
    };
    for (const Sprite& s : sprites) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(s.buffer, nullptr);
        // ImageSize takes inclusive corners: a 19 x 7 sprite is measured from (0, 0) to (18, 6).
        EXPECT_EQ(s.size, ImageSize(0, 0, int16_t(s.w - 1), int16_t(s.h - 1)));
        // Drawn on a cleared place: top row from the level picture, the
        // rest the sprite's picture, nothing beyond its rectangle.
        SetFillStyle(SolidFill, 0);
        // The cleared area is larger than the biggest sprite, 51 x 31, and wipes the previous
        // round's sprite. No sprite uses colour 0.
        Bar(200, 200, 300, 260);
        PutImage(200, 200, s.buffer, CopyPut);
        EXPECT_EQ(CountColour(200, 200, 200 + s.w - 1, 200, 3), s.w);
        // For a rocket this is 19 * 6 = 114 pixels, for a side-facing helicopter 51 * 30 = 1530.
        EXPECT_EQ(CountColour(200, 201, 200 + s.w - 1, 200 + s.h - 1, s.colour), s.w * (s.h - 1));
        // The first column to the right and the first row below must stay clear. Offset 5 lies
        // inside even the smallest sprite, 19 x 7, so both probes sit right against an edge.
        EXPECT_EQ(GetPixel(int16_t(200 + s.w), 205), 0);
        EXPECT_EQ(GetPixel(205, int16_t(200 + s.h)), 0);
    }
    // A shared size must not mean a shared buffer.
    EXPECT_NE(G.RocketLeftSprite, G.RocketRightSprite);
    EXPECT_NE(G.HeliLeftSprite, G.HeliRightSprite);
}

// --- Files of the level start that are missing or unusable.

struct LevelFileCase {
    const char* name;
    const char* file;      // removed, or replaced by an 8-bit picture
    bool eightBit;
    const char* message;
};

class LevelStartFile : public testing::TestWithParam<LevelFileCase> {};

// Spoils a single file of an otherwise complete set, so the failure can come only from that file.
// Level 3 has to match the level3 paths in the cases.
TEST_P(LevelStartFile, EndsTheProgramWithItsMessage) {
    const LevelFileCase& c = GetParam();
    Machine m;
    WriteMinimalDataSet();
    if (c.eightBit) {
        WriteGameFile(c.file, EightBitPicture(19, 6));
    } else {
        RemoveGameFile(c.file);
    }
    // Queued before the run because the failure message waits for a key; ScriptDone below confirms
    // that the key was taken.
    m.host.Type('k');
    EXPECT_EQ(StartLevelOn(m, 3), FileFailureExitCode);
    EXPECT_TRUE(m.host.ScriptDone());
    // The blanks at both ends of the message are compared too; the line end is added here and is
    // not part of the case.
    EXPECT_EQ(m.host.ConsoleOutput(), std::string(c.message) + "\n");
    EXPECT_FALSE(GraphicsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Files, LevelStartFile,
    testing::Values(
        LevelFileCase{"EnemyFile", "level3\\1.txt", false, " Ошибка файла level3\\1.txt! "},
        LevelFileCase{"Picture", "level3\\1.bmp", false, " Ошибка файла level3\\1.bmp! "},
        LevelFileCase{"PictureNotFourBit", "level3\\1.bmp", true, " Ошибка файла level3\\1.bmp! "},
        LevelFileCase{"EnemyRocket", "images\\eneroc.stg", false, " Ошибка файла images\\eneroc.stg! "},
        LevelFileCase{"RocketLeft", "images\\rocl.stg", false, " Ошибка файла images\\rocl.stg! "},
        LevelFileCase{"RocketRight", "images\\rocr.stg", true, " Ошибка файла images\\rocr.stg! "},
        LevelFileCase{"HeliUp", "images\\helup.stg", false, " Ошибка файла images\\helup.stg! "},
        LevelFileCase{"HeliLeft", "images\\hell.stg", false, " Ошибка файла images\\hell.stg! "},
        LevelFileCase{"HeliRight", "images\\helr.stg", false, " Ошибка файла images\\helr.stg! "}),
    [](const testing::TestParamInfo<LevelFileCase>& info) { return std::string(info.param.name); });
