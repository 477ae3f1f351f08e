// The data builder's own parts: the bitmap round trip, the readers of its
// sources with their messages, and the passability search on small
// hand-made screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_writer.h"
#include "cave_render.h"
#include "dos/crt.h"
#include "dos/graph.h"
#include "dos/image_loader.h"
#include "dos/platform.h"
#include "host/headless_host.h"
#include "level_check.h"
#include "level_source.h"
#include "pixel_art.h"
#include "support/test_support.h"

TEST(BuilderRoundTrip, PicturesWrittenAndLoadedBackKeepEveryColour) {
    Machine m;
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    for (int width : {1, 7, 8, 9, 51, 640}) {
        Picture picture(width, 5);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < width; ++x) picture.at(x, y) = uint8_t((x * 7 + y * 3 + x / 3) % 16);
        }
        WriteGamePicture("images\\test.stg", picture);
        Delay(0);  // the game looks at the keyboard, and sees the new file
        SetFillStyle(SolidFill, 0);
        Bar(0, 0, 639, 479);
        ASSERT_EQ(LoadImage(0, 10, "images\\test.stg", false, 7), 5);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(GetPixel(int16_t(x), int16_t(11 + y)), picture.at(x, y)) << width << " wide at " << x;
            }
        }
    }
}

TEST(BuilderSources, PixelArtIsReadAndItsFaultsAreNamed) {
    Picture picture;
    std::string error;
    ASSERT_TRUE(ParsePixelArt("# a dot\nsize 3 2\ncolour . 7\ncolour k 0\npixels\n.k.\nkk.\n", picture, error)) << error;
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.at(1, 0), 0);
    EXPECT_EQ(picture.at(2, 1), 7);
    EXPECT_EQ(MirrorPicture(picture).at(0, 1), 7);
    EXPECT_EQ(MirrorPicture(picture).at(2, 1), 0);
    struct Bad {
        const char* text;
        const char* says;
    };
    const Bad faults[] = {
        {"size 3 2\ncolour . 7\npixels\n...\n..\n", "line 5: row is 2 wide"},
        {"size 3 1\ncolour . 7\npixels\n.x.\n", "'x' is not in the legend"},
        {"size 3 2\ncolour . 7\npixels\n...\n", "only 1 rows"},
        {"size 3 1\ncolour . 7\npixels\n...\n...\n", "more rows than the size says"},
        {"size 3 1\ncolour . 16\npixels\n...\n", "colour number 0..15"},
        {"colour . 7\npixels\n", "pixels come before the size"},
        {"size 3 1\nshade . 7\n", "unknown keyword 'shade'"},
        {"size 0 1\n", "size needs"},
    };
    for (const Bad& bad : faults) {
        EXPECT_FALSE(ParsePixelArt(bad.text, picture, error)) << bad.text;
        EXPECT_NE(error.find(bad.says), std::string::npos) << error;
    }
}

TEST(BuilderSources, LevelDescriptionsAreReadAndTheirFaultsAreNamed) {
    std::string screens;
    for (int s = 1; s <= 5; ++s) screens += "screen " + std::to_string(s) + "\nceiling 0,3\nfloor 0,470\n";
    LevelSource level;
    std::string error;
    ASSERT_TRUE(ParseLevelSource("theme ice\n" + screens + "dig bomb rect 1 2 30 40 shots 2  # plug\nenemy2 300 200\ntight 200 319\nteaches\n",
                                 level, error))
        << error;
    EXPECT_TRUE(level.screens[4].tight.Covers(319, 330));
    EXPECT_FALSE(level.screens[4].tight.Covers(320, 330));
    EXPECT_FALSE(level.screens[3].tight.Marked()) << "no tight stretch unless one is marked";
    EXPECT_EQ(level.theme, "ice");
    ASSERT_EQ(level.screens[4].shapes.size(), 1u);
    EXPECT_EQ(level.screens[4].shapes[0].kind, CaveShape::DigRect);
    EXPECT_EQ(level.screens[4].shapes[0].weapon, DigWeapon::Bomb);
    EXPECT_EQ(level.screens[4].shapes[0].shots, 2);
    EXPECT_TRUE(level.teaches);
    EXPECT_EQ(EnemyFileText(level.screens[4]), "0\r\n1\r\n300\r\n200\r\n");
    EXPECT_EQ(EnemyFileText(level.screens[0]), "0\r\n0\r\n");
    const std::pair<std::string, std::string> faults[] = {
        {"ceiling 0,3\n", "line 1: 'ceiling' before the first screen"},
        {screens + "ceiling 10,3 5,4\n", "x rising"},
        {screens + "rock square 1 2 3\n", "cannot read this rock"},
        {screens + "dig laser rect 1 2 3 4 shots 1\n", "cannot read this dig"},
        {screens + "dig rocket rect 1 2 3 4\n", "shots 1..8"},
        {screens + "dig rocket rect 1 2 3 4 shots 0\n", "cannot read this dig"},
        {screens + "dig bomb circle 1 2 3 shots 9\n", "cannot read this dig"},
        {screens + "enemy1 1 1\nenemy1 2 2\nenemy1 3 3\nenemy1 4 4\n", "at most three"},
        {screens + "screen 6\n", "screen needs 1..5"},
        {"screen 1\nceiling 0,3\n", "screen 1 needs a ceiling and a floor"},
        {screens + "lava 1 2\n", "unknown keyword 'lava'"},
        {screens + "tight 300\n", "tight needs the first and last column"},
        {screens + "tight 300 200\n", "tight needs the first and last column"},
        {screens + "tight 200 320\n", "at most 120 columns"},
        {"screen 1\ntight 10 20\n" + screens + "tight 300 310\n", "at most one tight stretch a level"},
    };
    for (const auto& [text, says] : faults) {
        EXPECT_FALSE(ParseLevelSource(text, level, error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

namespace {

// Five screens of free space with a rock border along the top and bottom
// rows, as the game would show them.
std::array<SearchScreen, 5> OpenLevel() {
    std::array<SearchScreen, 5> level;
    for (SearchScreen& s : level) {
        s.shown.assign(640 * 480, 7);
        for (int x = 0; x < 640; ++x) s.shown[x] = 0;
        s.digLabel.assign(640 * 480, 0);
    }
    return level;
}

void Wall(SearchScreen& s, int x1, int x2, uint8_t label = 0) {
    for (int y = 0; y < 480; ++y) {
        for (int x = x1; x <= x2; ++x) {
            s.shown[size_t(y) * 640 + x] = 4;
            s.digLabel[size_t(y) * 640 + x] = label;
        }
    }
}

}  // namespace

TEST(LevelSearch, FindsTheWayAndStopsAtWalls) {
    std::array<SearchScreen, 5> level = OpenLevel();
    SearchOutcome open = SearchLevel(level);
    EXPECT_TRUE(open.won) << open.Describe();

    Wall(level[2], 320, 321);
    SearchOutcome walled = SearchLevel(level);
    EXPECT_FALSE(walled.won);
    EXPECT_EQ(walled.screensEntered, 3);
    EXPECT_LT(walled.screens[2].furthestX, 320 - 52);

    // The same wall made of bricks for the rocket: blown away, the way is open.
    level[2].digWeapons = {DigWeapon::Rocket};
    Wall(level[2], 320, 321, 1);
    EXPECT_TRUE(SearchLevel(level).won);
    EXPECT_FALSE(SearchLevel(level, SearchOptions{false, true}).won);

    // Bricks behind solid rock are out of the rocket's reach.
    Wall(level[2], 300, 301);
    SearchOutcome hidden = SearchLevel(level);
    EXPECT_FALSE(hidden.won);
    EXPECT_FALSE(hidden.screens[2].blockReached[0]);
}

TEST(LevelSearch, APersonIsGivenRoomAboveAndBelowExceptInTheTightStretch) {
    // Screen 3: a passage at columns 300 to 360 with rock above row 200 and
    // from row 240 down: the helicopter's frame fits (y 203 to 207), six
    // rows more above and below do not.
    std::array<SearchScreen, 5> level = OpenLevel();
    for (int y = 0; y < 480; ++y) {
        if (y > 200 && y < 240) continue;
        for (int x = 300; x <= 360; ++x) level[2].shown[size_t(y) * 640 + x] = 4;
    }
    const SearchOptions person{.margin = PersonMargin};
    EXPECT_TRUE(SearchLevel(level).won);
    SearchOutcome squeezed = SearchLevel(level, person);
    EXPECT_FALSE(squeezed.won);
    EXPECT_EQ(squeezed.screensEntered, 3);
    EXPECT_LT(squeezed.screens[2].furthestX, 300 - 52);
    // The same passage marked as the level's tight stretch.
    level[2].tight = {300, 360};
    EXPECT_TRUE(SearchLevel(level, person).won);
    // A mark beside the passage waives nothing there; one that only touches
    // it waives the positions whose box meets it.
    level[2].tight = {400, 460};
    EXPECT_FALSE(SearchLevel(level, person).won);
    level[2].tight = {360, 360};
    EXPECT_FALSE(SearchLevel(level, person).won);
    level[2].tight = {250, 300};
    EXPECT_FALSE(SearchLevel(level, person).won);
    EXPECT_TRUE(HeliHasRoom(level[2].shown, 100, 205, PersonMargin));
    EXPECT_FALSE(HeliHasRoom(level[2].shown, 300, 205, PersonMargin));
    EXPECT_FALSE(HeliHasRoom(level[2].shown, 100, 480 - 32 - PersonMargin, PersonMargin)) << "below the screen is rock";
    EXPECT_TRUE(HeliHasRoom(level[2].shown, 100, 479 - 32 - PersonMargin, PersonMargin));
}

TEST(LevelSearch, TheStartNeedsNoRoomSinceTheGamePutsTheHelicopterThere) {
    // Rock in row 5, above the start at (10, 10): the frame at row 8 is free,
    // six rows more are not. Flown into from screen 1, the same rock stops a
    // person on screen 2.
    std::array<SearchScreen, 5> level = OpenLevel();
    for (int x = 0; x < 640; ++x) level[0].shown[size_t(5) * 640 + x] = 4;
    const SearchOptions person{.margin = PersonMargin};
    EXPECT_TRUE(SearchLevel(level, person).won);
    for (int x = 0; x < 640; ++x) {
        for (int y = 0; y < 200; ++y) level[1].shown[size_t(y) * 640 + x] = 4;
    }
    SearchOutcome entered = SearchLevel(level, person);
    EXPECT_TRUE(entered.won) << "below the rock screen 2 is open";
    EXPECT_LT(entered.screens[1].entryRows, SearchLevel(level).screens[1].entryRows);
}

TEST(LevelSearch, BombsOpenAFloorThatRocketsCannotReach) {
    // Screen 1: a wall from the top down to row 219 at x 320, and left of it
    // a brick floor at rows 200 to 219; the way on is under the floor.
    std::array<SearchScreen, 5> level = OpenLevel();
    SearchScreen& s = level[0];
    for (int y = 0; y < 220; ++y) {
        for (int x = 0; x <= 330; ++x) {
            bool wall = x >= 320;
            bool floor = y >= 200 && !wall;
            if (!wall && !floor) continue;
            s.shown[size_t(y) * 640 + x] = 4;
            s.digLabel[size_t(y) * 640 + x] = floor ? 1 : 0;
        }
    }
    s.digWeapons = {DigWeapon::Bomb};
    EXPECT_FALSE(SearchLevel(level, SearchOptions{false, false}).won);
    SearchOutcome bombed = SearchLevel(level);
    EXPECT_TRUE(bombed.won) << bombed.Describe();
    s.digWeapons = {DigWeapon::Rocket};
    SearchOutcome shot = SearchLevel(level);
    EXPECT_FALSE(shot.won) << "a rocket flies level and never meets the floor";
    EXPECT_FALSE(shot.screens[0].blockReached[0]);
}

TEST(LevelSearch, CrashFrameAndEnemyProbesSeeExactlyTheirPixels) {
    std::vector<uint8_t> shown(640 * 480, 7);
    auto put = [&](int x, int y, uint8_t c) { shown[size_t(y) * 640 + x] = c; };
    put(100 + 51, 200 + 10, 4);  // the unprobed ring
    put(100 - 2, 200 - 2, 4);    // a corner of the frame
    EXPECT_TRUE(HeliFrameFree(shown, 100, 200));
    put(100 + 52, 200 + 10, 4);
    EXPECT_FALSE(HeliFrameFree(shown, 100, 200));
    EXPECT_FALSE(HeliFrameFree(shown, 0, 200)) << "outside the screen is rock";

    std::vector<uint8_t> open(640 * 480, 7);
    open[size_t(300 + 10) * 640 + 300 + 32] = 4;  // between the box and the probes
    EXPECT_TRUE(EnemyStartsClear(open, 300, 300));
    open[size_t(300 + 30) * 640 + 300 + 34] = 4;  // the lower right probe
    EXPECT_FALSE(EnemyStartsClear(open, 300, 300));
}

TEST(CaveRendering, RockIsNeverTheColourOfFreeSpace) {
    HeadlessHost host;
    UsePlatformHost(&host);
    ScreenSource cave;
    cave.ceiling = {{0, 20}, {639, 40}};
    cave.floor = {{0, 440}, {639, 400}};
    cave.shapes.push_back({CaveShape::RockRect, 100, 150, 200, 250, DigWeapon::Rocket});
    cave.shapes.push_back({CaveShape::Stalactite, 400, 20, 120, 0, DigWeapon::Rocket});
    cave.shapes.push_back({CaveShape::DigRect, 300, 0, 305, 479, DigWeapon::Rocket});
    for (const char* name : {"sandstone", "ice", "mine", "moss", "crystal"}) {
        RockTheme theme;
        ASSERT_TRUE(FindRockTheme(name, theme)) << name;
        RenderedScreen screen = RenderScreen(cave, theme, 4, 1);
        auto at = [&](int x, int y) { return screen.screen.at(x, y); };
        for (int y = 150; y <= 250; ++y) {
            for (int x = 100; x <= 200; ++x) {
                ASSERT_NE(at(x, y), 7) << name << " boulder at " << x << "," << y;
            }
        }
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (screen.digLabel[size_t(y) * 640 + x]) {
                    ASSERT_NE(at(x, y), 7) << name << " bricks";
                }
            }
        }
        // Bricks fill only the free space of their shape, not the rock.
        EXPECT_EQ(screen.digLabel[size_t(5) * 640 + 302], 0) << name;
        EXPECT_EQ(screen.digLabel[size_t(300) * 640 + 302], 1) << name;
        EXPECT_EQ(at(50, 300), 7) << name;
        EXPECT_NE(at(50, 10), 7) << name;
        EXPECT_NE(at(50, 460), 7) << name;
    }
    UsePlatformHost(nullptr);
}
