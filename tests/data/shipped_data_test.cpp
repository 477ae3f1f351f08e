// The data set the build makes: every picture in the size and with the
// properties the game relies on, the level names, the enemy files, and
// every level passable from its start to its victory edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data_set.h"
#include "dos/data_dir.h"
#include "dos/graph.h"
#include "dos/image_loader.h"
#include "dos/platform.h"
#include "host/headless_host.h"
#include "level_check.h"
#include "menu_pictures.h"
#include "pixel_art.h"

namespace fs = std::filesystem;

namespace {

// The tests look at the built pictures as the game would show them. They draw through the game's
// own graphics calls on a headless host, copy the 640 by 480 screen and compare colour numbers
// pixel by pixel. The fixture moves into the built data directory and opens graphics before each
// test, so relative names work both for LoadImage and for plain file reads. Questions of
// passability go to SearchLevel, which gets the pixels shown together with the marks of the
// level's source description. Drawing state is shared: each drawing call changes the one screen,
// so a test copies the screen before it draws the next thing.
const std::string DataDir = ROTORCAVE_BUILD_DATA_DIR;
const std::string SourceDir = std::string(ROTORCAVE_SOURCE_DIR) + "/data";

std::string ReadFile(const std::string& path) {
    // Binary mode keeps carriage returns and header bytes as they are. A file that cannot be
    // opened gives an empty string, which the callers meet as a size of 0 by 0 or as too few
    // lines.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Graphics on a headless host, in the built data directory, so that the
// game's own file names ("images\helr.stg") find the shipped files.
class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        // The old directory has to be noted before the change, because TearDown returns to it. The
        // host must be in place before InitGraph, which opens graphics on it.
        previous_ = fs::current_path();
        ChangeFolder(DataDir);
        UsePlatformHost(&host_);
        int16_t driver = VGA, mode = VGAHi;
        InitGraph(driver, mode, "");
    }
    void TearDown() override {
        // The host is a member of the fixture and dies with it, so it is unhooked here, while it
        // still exists.
        UsePlatformHost(nullptr);
        ChangeFolder(previous_.string());
    }

    static void ClearScreen(uint8_t colour) {
        SetFillStyle(SolidFill, colour);
        // Bar takes its far corner as part of the area, hence the minus one. The fill style stays
        // set to this colour afterwards.
        Bar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
    }
    // The two pointers are a range, so this copies all 307200 pixels, one byte each. The copy
    // stays as it is when later calls draw over the screen.
    static std::vector<uint8_t> Screen() { return {ScreenPixels(), ScreenPixels() + 640 * 480}; }
    // Rows lie one after another, so x 10 on row 2 is byte 2 * 640 + 10 = 1290. Nothing checks the
    // range: x must stay below 640 and y below 480.
    static uint8_t At(const std::vector<uint8_t>& screen, int x, int y) { return screen[size_t(y) * 640 + x]; }

    // A level's screen as the game shows it: the cleared screen, the picture
    // drawn at (0, 0) and the weapon icon over it.
    std::vector<uint8_t> GameScreen(int level, int screen) {
        ClearScreen(0);
        std::string name = "level" + std::to_string(level) + "\\" + std::to_string(screen) + ".bmp";
        // LoadImage returns the height of the picture, so a full level screen gives 480. The check
        // is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(LoadImage(0, 0, name, false, 7), 480) << name;
        LoadImage(10, 450, "images\\wea1.stg", true, 7);
        return Screen();
    }

    // Puts together what the search needs from two places: the pixels come from the shipped
    // pictures as drawn, the dig labels, weapons and tight stretch from building the level's
    // source again. It draws all five screens in turn, so whatever stood on the screen before the
    // call is gone.
    std::array<SearchScreen, 5> ShippedLevel(int level) {
        BuiltLevel built;
        std::string error;
        EXPECT_TRUE(BuildLevel(SourceDir, level, built, error)) << error;
        std::array<SearchScreen, 5> screens;
        for (int s = 0; s < 5; ++s) {
            // Screens count from 0 in the arrays and from 1 in the file names.
            screens[size_t(s)].shown = GameScreen(level, s + 1);
            screens[size_t(s)].digLabel = built.screens[size_t(s)].digLabel;
            screens[size_t(s)].digWeapons = built.screens[size_t(s)].digWeapons;
            screens[size_t(s)].tight = built.source.screens[size_t(s)].tight;
        }
        return screens;
    }

private:
    HeadlessHost host_;
    fs::path previous_;
};

struct FileSize {
    int width;
    int height;
};

FileSize HeaderSize(const std::string& path) {
    std::string bytes = ReadFile(path);
    // The last field read is the two bytes at 28 and 29, so 30 bytes are the least that can be
    // read. A missing or shorter file counts as 0 by 0.
    if (bytes.size() < 30) return {0, 0};
    // Low byte first: 640 is stored as 80 02 in hex, which gives 128 | 2 << 8 = 640. The cast to
    // uint8_t is needed where char is signed, since 80 would otherwise turn into -128 and spoil
    // the upper bits.
    auto u16 = [&](size_t at) { return int(uint8_t(bytes[at])) | int(uint8_t(bytes[at + 1])) << 8; };
    EXPECT_EQ(u16(28), 4) << path << " is not 4 bits per pixel";
    // Width and height are 32-bit fields, each put together from two 16-bit halves.
    return {u16(18) | u16(20) << 16, u16(22) | u16(24) << 16};
}

}  // namespace

TEST_F(ShippedData, EveryPictureLoadsInTheSizeTheGameAssumes) {
    struct Expected {
        const char* name;
        int width, height;
    };
    const Expected sizes[] = {
        {"images\\helr.stg", 51, 30},    {"images\\hell.stg", 51, 30},     {"images\\helup.stg", 51, 15},
        {"images\\rocr.stg", 19, 6},     {"images\\rocl.stg", 19, 6},      {"images\\eneroc.stg", 19, 6},
        {"images\\intro.stg", 640, 480}, {"images\\menu.stg", 640, 480},   {"images\\keyboard.stg", 640, 480},
        {"images\\about.stg", 640, 480}, {"images\\level.stg", 640, 480},
    };
    for (const Expected& e : sizes) {
        std::string path = e.name;
        // The header is read by the host's file system, which wants forward slashes, while
        // LoadImage gets the name as the game writes it.
        std::replace(path.begin(), path.end(), '\\', '/');
        FileSize size = HeaderSize(path);
        EXPECT_EQ(size.width, e.width) << e.name;
        EXPECT_EQ(size.height, e.height) << e.name;
        // The header alone would not show that the pixels can be decoded, so the picture is loaded
        // too and must report the same height.
        EXPECT_EQ(LoadImage(0, 0, e.name, false, 7), e.height) << e.name;
    }
    for (int l = 1; l <= 5; ++l) {
        for (int s = 1; s <= 5; ++s) {
            FileSize size = HeaderSize("level" + std::to_string(l) + "/" + std::to_string(s) + ".bmp");
            EXPECT_EQ(size.width, 640);
            EXPECT_EQ(size.height, 480);
        }
    }
    // The plates over the game stay on the screen where they are drawn.
    FileSize wreck = HeaderSize("images/dead.stg");
    EXPECT_GT(wreck.width, 0);
    // Drawn at x 260 the last column is 260 + width - 1, which may be 639 at most. Rows start one
    // lower than the given y, so the last row is 200 + height, and 479 is the limit there.
    EXPECT_LE(260 + wreck.width, 640);
    EXPECT_LE(200 + wreck.height, 479);
    EXPECT_EQ(LoadImage(260, 200, "images\\dead.stg", false, 5), wreck.height);
    FileSize victory = HeaderSize("images/win.bmp");
    EXPECT_GT(victory.width, 0);
    EXPECT_LE(250 + victory.width, 640);
    EXPECT_LE(200 + victory.height, 479);
    EXPECT_EQ(LoadImage(250, 200, "images\\win.bmp", false, 5), victory.height);
}

TEST_F(ShippedData, PicturesCopiedWholeHaveGreyCornersAndMirrorsMatch) {
    for (const char* name : {"images\\helr.stg", "images\\hell.stg", "images\\helup.stg", "images\\rocr.stg",
                             "images\\rocl.stg", "images\\eneroc.stg"}) {
        // Black underneath, so that a corner the picture does not cover reads 0 and not the grey
        // that is expected.
        ClearScreen(0);
        int16_t height = LoadImage(0, 0, name, false, 7);
        // The first seven characters are "images\", so substr(7) leaves the bare file name to put
        // behind a forward slash.
        int width = HeaderSize(std::string("images/") + (std::string(name).substr(7))).width;
        std::vector<uint8_t> screen = Screen();
        for (int x : {0, width - 1}) {
            // A picture loaded at y 0 fills the rows from 1 to its height, so these are its first
            // and last rows.
            for (int y : {1, int(height)}) {
                EXPECT_EQ(At(screen, x, y), 7) << name << " corner " << x << "," << y;
            }
        }
    }
    for (auto [right, left] : {std::pair{"images\\helr.stg", "images\\hell.stg"},
                               std::pair{"images\\rocr.stg", "images\\rocl.stg"}}) {
        ClearScreen(0);
        int16_t height = LoadImage(0, 0, right, false, 7);
        // Both pictures are less than 100 wide, so at x 100 the left one stands clear of the right
        // one.
        LoadImage(100, 0, left, false, 7);
        // The comparison with a std::string compares the text; two plain character pointers would
        // be compared by address.
        int width = right == std::string("images\\helr.stg") ? 51 : 19;
        std::vector<uint8_t> screen = Screen();
        for (int y = 1; y <= height; ++y) {
            for (int x = 0; x < width; ++x) {
                // For a width of 51, column 0 is held against column 150 and column 50 against
                // column 100.
                ASSERT_EQ(At(screen, x, y), At(screen, 100 + width - 1 - x, y)) << left;
            }
        }
    }
}

TEST_F(ShippedData, EnemiesLeaveNoTrailWhenErasedByTheirDisc) {
    for (const char* name : {"images\\ene1.stg", "images\\ene2.stg"}) {
        ClearScreen(7);
        LoadImage(200, 200, name, true, 7);
        std::vector<uint8_t> drawn = Screen();
        // Makes sure that something was drawn at all, since an empty picture would pass the check
        // for a trail below.
        EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [](uint8_t c) { return c != 7; }), 200) << name;
        SetColor(7);
        SetFillStyle(SolidFill, 7);
        // The disc reaches from 200 to 230 both ways, and any enemy pixel outside it would stay
        // behind as a trail. The outline takes the colour from SetColor and the inside the fill
        // style, so both have to be grey.
        FillEllipse(215, 215, 15, 15);
        std::vector<uint8_t> erased = Screen();
        EXPECT_EQ(std::count_if(erased.begin(), erased.end(), [](uint8_t c) { return c != 7; }), 0) << name;
    }
    // The two kinds look clearly different.
    ClearScreen(7);
    LoadImage(0, 0, "images\\ene1.stg", true, 7);
    LoadImage(100, 0, "images\\ene2.stg", true, 7);
    std::vector<uint8_t> both = Screen();
    int differ = 0;
    for (int y = 0; y < 40; ++y) {
        // Each differing pixel adds one. The window of 40 by 40 is wider than the erasing disc, so
        // it holds the whole of either enemy.
        for (int x = 0; x < 40; ++x) differ += At(both, x, y) != At(both, 100 + x, y);
    }
    EXPECT_GT(differ, 200);
}

// An enemy against rock of its own colour is hard to see: no level's rock
// or bricks share a colour with either enemy. Black is left out, the rim of
// every picture, the rock's outline as well as the enemies'.
TEST_F(ShippedData, RockKeepsClearOfTheEnemiesColours) {
    std::set<int> enemyColours;
    for (const char* name : {"ene1", "ene2"}) {
        Picture art;
        std::string error;
        ASSERT_TRUE(ReadSprite(SourceDir, name, art, error)) << error;
        for (uint8_t c : art.pixels) {
            if (c != 7 && c != 0) enemyColours.insert(c);
        }
    }
    // With few or no colours collected, the comparison with the levels would pass without showing
    // anything.
    EXPECT_GE(enemyColours.size(), 4u);
    for (int level = 1; level <= 5; ++level) {
        for (int s = 1; s <= 5; ++s) {
            ClearScreen(0);
            std::string name = "level" + std::to_string(level) + "\\" + std::to_string(s) + ".bmp";
            // The picture is loaded without the weapon icon that GameScreen adds, so the icon's
            // colours do not count as the level's.
            ASSERT_EQ(LoadImage(0, 0, name, false, 7), 480) << name;
            std::vector<uint8_t> screen = Screen();
            std::set<int> shared;
            for (uint8_t c : screen) {
                if (enemyColours.count(c)) shared.insert(c);
            }
            // gtest builds the message only when the check fails, so begin() is read only when the
            // set holds something.
            EXPECT_TRUE(shared.empty()) << name << " shares colour " << *shared.begin() << " with an enemy";
        }
    }
}

TEST_F(ShippedData, WeaponIconsCoverEachOtherCompletely) {
    FileSize first = HeaderSize("images/wea1.stg");
    // The icon is drawn at y 450 and fills rows 451 to 450 + height; with 29 rows it ends on 479,
    // the last row of the screen.
    EXPECT_LE(first.height, 29);
    for (const char* name : {"images\\wea1.stg", "images\\wea2.stg", "images\\wea3.stg"}) {
        FileSize size = HeaderSize(std::string("images/") + std::string(name).substr(7));
        EXPECT_EQ(size.width, first.width) << name;
        EXPECT_EQ(size.height, first.height) << name;
        // Opaque: the same picture over two different backgrounds.
        ClearScreen(5);
        EXPECT_EQ(LoadImage(10, 450, name, true, 7), size.height);
        std::vector<uint8_t> overMagenta = Screen();
        ClearScreen(12);
        LoadImage(10, 450, name, true, 7);
        std::vector<uint8_t> overRed = Screen();
        for (int y = 451; y <= 450 + size.height; ++y) {
            for (int x = 10; x < 10 + size.width; ++x) {
                // Where the icon leaves a pixel out, one screen shows 5 and the other 12. Being
                // opaque and equal in size, each icon hides the one drawn there before it.
                ASSERT_EQ(At(overMagenta, x, y), At(overRed, x, y)) << name << " lets through at " << x << "," << y;
            }
        }
    }
}

TEST_F(ShippedData, MenusLeaveTheCursorsBrownAndTheNamesReadable) {
    ClearScreen(0);
    LoadImage(0, 0, "images\\menu.stg", false, 1);
    std::vector<uint8_t> menu = Screen();
    for (int y = 160; y <= 376; ++y) {
        for (int x = 100; x <= 150; ++x) {
            ASSERT_EQ(At(menu, x, y), 6) << "menu at " << x << "," << y;
        }
    }
    ClearScreen(0);
    LoadImage(0, 0, "images\\level.stg", false, 1);
    std::vector<uint8_t> levels = Screen();
    for (int y = 110; y <= 332; ++y) {
        for (int x = 50; x <= 100; ++x) {
            ASSERT_EQ(At(levels, x, y), 6) << "level list at " << x << "," << y;
        }
    }
    // The names are written in white at x 350 from y 113, 48 apart.
    for (int y = 113; y <= 305 + 30; ++y) {
        // The five names start at rows 113, 161, 209, 257 and 305, and 30 rows are allowed below
        // the last start. White anywhere here would run into the white letters.
        for (int x = 350; x < 620; ++x) {
            ASSERT_NE(At(levels, x, y), 15) << "white under the names at " << x << "," << y;
        }
    }
    // The help pages are whole: drawn over the menu as the game draws them,
    // grey left out, nothing of the menu shows through.
    for (const char* page : {"images\\keyboard.stg", "images\\about.stg"}) {
        ClearScreen(0);
        LoadImage(0, 0, page, false, 1);
        std::vector<uint8_t> alone = Screen();
        // No clearing is needed in between: the menu covers the full screen and replaces the page
        // drawn alone.
        LoadImage(0, 0, "images\\menu.stg", false, 1);
        LoadImage(0, 0, page, true, 7);
        std::vector<uint8_t> overMenu = Screen();
        for (int y = 1; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                ASSERT_EQ(At(overMenu, x, y), At(alone, x, y)) << page << ": the menu shows at " << x << "," << y;
            }
        }
    }
}

// Text that touches or crosses a panel's rim looks like a mistake: on the
// help pages and the plates, the face next to the rim is plain face colour
// all round, and the rim is only rim.
TEST_F(ShippedData, TextStandsClearOfThePanelsRims) {
    struct Page {
        const char* name;
        PanelBox panel;
        int firstRow;  // the screen row of the picture's first row, loaded at (0, 0)
        bool text;     // false: the game writes on this panel (the level names), the picture does not
    };
    // A full-screen picture covers the screen as it was drawn; a plate's
    // first row lands on screen row 1.
    const Page pages[] = {{"images\\menu.stg", MenuBoard, 0, true},
                          {"images\\level.stg", LevelCursorPanel, 0, false},
                          {"images\\level.stg", LevelNamesPanel, 0, false},
                          {"images\\keyboard.stg", KeyboardPanel, 0, true},
                          {"images\\about.stg", AboutPanel, 0, true},
                          {"images\\dead.stg", WreckPanel, 1, true},
                          {"images\\win.bmp", VictoryPanel, 1, true}};
    for (const Page& page : pages) {
        ClearScreen(7);
        LoadImage(0, 0, page.name, false, 7);
        std::vector<uint8_t> screen = Screen();
        const PanelBox& p = page.panel;
        // The strip that must stay plain begins where the rim ends and is PanelTextClearance wide.
        const int inner = PanelRim + PanelTextClearance;
        int textPixels = 0, offences = 0;
        std::string first;
        for (int y = p.y1; y <= p.y2; ++y) {
            for (int x = p.x1; x <= p.x2; ++x) {
                uint8_t c = At(screen, x, y + page.firstRow);
                bool rim = x < p.x1 + PanelRim || x > p.x2 - PanelRim || y < p.y1 + PanelRim || y > p.y2 - PanelRim;
                bool nearRim = x < p.x1 + inner || x > p.x2 - inner || y < p.y1 + inner || y > p.y2 - inner;
                // Three zones: a rim pixel may be the face, one of the two edge colours or black;
                // a pixel next to the rim must be the face; further in anything goes, and what is
                // not face is counted as text.
                bool fits = rim ? (c == p.face || c == p.light || c == p.dark || c == 0) : !nearRim || c == p.face;
                if (!rim && !nearRim) textPixels += c != p.face;
                if (fits) continue;
                // Only the first offence is kept for the message, in the picture's own
                // coordinates, without firstRow.
                if (offences++ == 0) first = std::to_string(x) + "," + std::to_string(y);
            }
        }
        EXPECT_EQ(offences, 0) << page.name << ": text on or next to the rim, first at " << first;
        if (page.text) {
            // A panel that lost its text would have no offences either, so a page that should
            // carry text must show a fair amount of it.
            EXPECT_GT(textPixels, 300) << page.name;
        }
    }
}

// Whether `text`, written in the stroked font at `size` in `colour`, stands
// anywhere on the screen as it is now.
bool ShowsText(const std::vector<uint8_t>& screen, const std::string& text, uint16_t size, uint8_t colour) {
    // The text is drawn on the live screen to learn its shape, which wipes what was there;
    // `screen` therefore has to be a copy taken earlier. The colour must not be 0, the background
    // used here.
    SetFillStyle(SolidFill, 0);
    Bar(0, 0, 639, 479);
    SetTextStyle(SansSerifFont, HorizDir, size);
    SetColor(colour);
    OutTextXY(0, 0, text);
    std::vector<std::pair<int, int>> strokes;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (ScreenPixels()[size_t(y) * 640 + x] == colour) strokes.emplace_back(x, y);
        }
    }
    EXPECT_GT(strokes.size(), 20u) << text;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Without strokes there is nothing to compare, and starting from true would report a
            // match at once.
            bool all = !strokes.empty();
            for (auto [dx, dy] : strokes) {
                // The bounds are tested before the pixel is read. Only the stroke pixels are
                // compared, whatever lies between them, and the first miss ends the attempt at
                // this position.
                if (x + dx >= 640 || y + dy >= 480 || screen[size_t(y + dy) * 640 + x + dx] != colour) {
                    all = false;
                    break;
                }
            }
            if (all) return true;
        }
    }
    return false;
}

TEST_F(ShippedData, KeysPageNamesTheWindowsOwnKeysToo) {
    ClearScreen(0);
    LoadImage(0, 0, "images\\keyboard.stg", false, 1);
    std::vector<uint8_t> page = Screen();
    for (const char* keys : {"Esc", "Enter", "F11", "Pause", "F9  F10", "PrintScreen"}) {
        EXPECT_TRUE(ShowsText(page, keys, 2, 14)) << keys;
    }
    // A key that must not be on the page, which also shows that the search can answer no.
    EXPECT_FALSE(ShowsText(page, "F12", 2, 14));
    // The gamepad's buttons, in their own column.
    for (const char* buttons : {"X  Y  B", "A", "Back", "Start", "или Alt+Enter"}) {
        EXPECT_TRUE(ShowsText(page, buttons, 1, 14)) << buttons;
    }
}

TEST_F(ShippedData, LevelNamesAreFiveRussianLinesThatFit) {
    std::string names = ReadFile("levels.inf");
    std::vector<std::string> lines;
    size_t start = 0;
    // Each turn takes the text up to the next CR LF and moves start behind it. For "AB\r\nC" the
    // loop ends with start at 4 while the size is 5, and the check below catches the leftover.
    for (size_t end; (end = names.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(names.substr(start, end - start));
    }
    EXPECT_EQ(start, names.size()) << "text after the last CR LF";
    ASSERT_EQ(lines.size(), 5u);
    // TextWidth measures in the current style, so the font and size must be set before the widths
    // are taken.
    SetTextStyle(SansSerifFont, HorizDir, 3);
    for (const std::string& name : lines) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find('\n'), std::string::npos);
        EXPECT_EQ(name.find('\r'), std::string::npos);
        int cyrillic = 0;
        for (char c : name) {
            uint8_t b = uint8_t(c);
            // In code page 866 the Russian letters lie in two runs: the capitals and the small
            // letters up to п, then from р onwards with both forms of Ё. The bytes between are not
            // letters.
            bool letter = (b >= 0x80 && b <= 0xAF) || (b >= 0xE0 && b <= 0xF1);
            EXPECT_TRUE(letter || b == ' ') << "byte " << int(b);
            cyrillic += letter;
        }
        EXPECT_GT(cyrillic, 3);
        // The names start at x 350, which leaves them 280 pixels.
        EXPECT_LE(350 + TextWidth(name), 630) << "too wide for the level list";
    }
}

TEST_F(ShippedData, ScreensJoinAndEveryLevelCanBeWon) {
    for (int level = 1; level <= 5; ++level) {
        std::array<SearchScreen, 5> screens = ShippedLevel(level);
        // The start: the helicopter's box and its crash frame are free.
        for (int y = 8; y <= 42; ++y) {
            for (int x = 8; x <= 62; ++x) {
                // Colour 7 is the free space. The area is 55 by 35 pixels, a little more than the
                // helicopter's 51 by 30.
                ASSERT_EQ(At(screens[0].shown, x, y), 7) << "level " << level;
            }
        }
        SearchOutcome outcome = SearchLevel(screens);
        EXPECT_TRUE(outcome.won) << "level " << level << ": " << outcome.Describe();
        for (const ScreenOutcome& screen : outcome.screens) {
            for (bool reached : screen.blockReached) {
                // A level can be won while some block stays out of reach, so each block is checked
                // apart from the victory.
                EXPECT_TRUE(reached) << "level " << level << ": " << outcome.Describe();
            }
        }
    }
}

// A person misjudges a step and is pulled down by the sink: every level is
// passable with room above and below the helicopter, except in the one
// stretch its description marks as tight, and that stretch is tight indeed.
TEST_F(ShippedData, EveryLevelLeavesAPersonRoomAboveAndBelow) {
    // Only the margin is set; the other options keep their defaults.
    const SearchOptions person{.margin = PersonMargin};
    for (int level = 1; level <= 5; ++level) {
        std::array<SearchScreen, 5> screens = ShippedLevel(level);
        SearchOutcome outcome = SearchLevel(screens, person);
        EXPECT_TRUE(outcome.won) << "level " << level << ": " << outcome.Describe();
        for (const ScreenOutcome& screen : outcome.screens) {
            for (bool reached : screen.blockReached) {
                EXPECT_TRUE(reached) << "level " << level << ": " << outcome.Describe();
            }
        }
        for (SearchScreen& screen : screens) {
            if (!screen.tight.Marked()) continue;
            // Without its mark the stretch has to leave the person's margin like the rest, and the
            // search must then fail. This changes the local screens, so it has to come after the
            // search that is expected to win.
            screen.tight = {};
            EXPECT_FALSE(SearchLevel(screens, person).won) << "level " << level << ": the tight stretch is not tight";
        }
    }
}

TEST_F(ShippedData, DifficultyRisesFromLevelOneToLevelFive) {
    auto wonWith = [&](int level, bool digs, bool climb) {
        return SearchLevel(ShippedLevel(level), SearchOptions{digs, climb}).won;
    };
    // The first two levels need neither weapon nor climb to get through.
    EXPECT_TRUE(wonWith(1, false, false));
    EXPECT_TRUE(wonWith(2, false, false));
    // From level 3 on rock must be blown away; level 5 also needs the climb.
    for (int level = 3; level <= 5; ++level) {
        // The climb is allowed and digging is not, so a failure here is down to the rock alone.
        EXPECT_FALSE(wonWith(level, false, true)) << "level " << level;
    }
    EXPECT_FALSE(wonWith(5, true, false));
    // Narrower passages: fewer rows at which the helicopter can leave a screen.
    auto narrowest = [&](int level) {
        SearchOutcome outcome = SearchLevel(ShippedLevel(level));
        // Starts at the full height of a screen and falls to the smallest count of exit rows among
        // the level's screens.
        int rows = 480;
        for (const ScreenOutcome& s : outcome.screens) rows = std::min(rows, s.exitRows);
        return rows;
    };
    EXPECT_GT(narrowest(1), narrowest(3));
    EXPECT_GT(narrowest(3), narrowest(5));
}

TEST_F(ShippedData, EnemiesStartClearOfRockAndAwayFromTheEntry) {
    // Indexed by the level number itself, so entry 0 stays unused.
    int mostOnAScreen[6] = {0, 0, 0, 0, 0, 0};
    int perLevel[6] = {0, 0, 0, 0, 0, 0};
    for (int level = 1; level <= 5; ++level) {
        for (int s = 1; s <= 5; ++s) {
            std::vector<uint8_t> shown = GameScreen(level, s);
            std::string name = "level" + std::to_string(level) + "/" + std::to_string(s) + ".txt";
            std::istringstream in(ReadFile(name));
            std::vector<int> values;
            for (std::string line; std::getline(in, line);) {
                // The file is read in binary, so getline leaves the CR of each CR LF on the line.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                values.push_back(std::stoi(line));
            }
            ASSERT_GE(values.size(), 2u) << name;
            int n1 = values[0], n2 = values[1];
            EXPECT_TRUE(n1 >= 0 && n1 <= 3 && n2 >= 0 && n2 <= 3) << name;
            // Two counts come first, then an x and a y for each enemy. Counts of 2 and 1 need 2 +
            // 2 * 3 = 8 numbers, and the second enemy has its x in values[4] and its y in
            // values[5]. The ASSERT stops the test before the loop could read past the end.
            ASSERT_EQ(values.size(), size_t(2 + 2 * (n1 + n2))) << name;
            for (int i = 0; i < n1 + n2; ++i) {
                int x = values[size_t(2 + 2 * i)], y = values[size_t(3 + 2 * i)];
                EXPECT_TRUE(EnemyStartsClear(shown, x, y)) << name << ": enemy at " << x << "," << y;
                EXPECT_GE(x, 200) << name << ": too close to where the helicopter comes in";
            }
            mostOnAScreen[level] = std::max(mostOnAScreen[level], n1 + n2);
            perLevel[level] += n1 + n2;
        }
    }
    EXPECT_LE(mostOnAScreen[1], 2);
    // Each kind may appear three times at most, so six is a full screen.
    EXPECT_EQ(mostOnAScreen[5], 6);
    for (int level = 2; level <= 5; ++level) {
        EXPECT_GT(perLevel[level], perLevel[level - 1]) << "level " << level;
    }
}

TEST_F(ShippedData, SpritesAreTheirPixelArt) {
    // The left-facing pictures are missing here because the mirror test holds them against helr
    // and rocr.
    for (const char* name : {"helr", "helup", "rocr", "eneroc", "ene1", "ene2", "wea1", "wea2", "wea3"}) {
        Picture art;
        std::string error;
        ASSERT_TRUE(ReadSprite(SourceDir, name, art, error)) << error;
        ClearScreen(0);
        // Loaded without leaving grey out, so the grey pixels are compared with the art as well.
        LoadImage(0, 0, std::string("images\\") + name + ".stg", false, 7);
        std::vector<uint8_t> screen = Screen();
        for (int y = 0; y < art.height; ++y) {
            for (int x = 0; x < art.width; ++x) {
                ASSERT_EQ(At(screen, x, y + 1), art.at(x, y)) << name;
            }
        }
    }
}
