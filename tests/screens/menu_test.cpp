// The intro and the main menu, played through the whole program. Which
// entry the menu chose shows by the picture it then fails to find: the
// keyboard page, the about page and the level selection each name their
// own file when it is missing.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "dos/crt.h"
#include "support/scenario.h"

using namespace scenario;

namespace {

const std::string KeyboardMissing = " Ошибка файла images\\keyboard.stg! \n";
const std::string AboutMissing = " Ошибка файла images\\about.stg! \n";
const std::string SelectionMissing = " Ошибка файла images\\level.stg! \n";

// Types a script: U and D are the Up and Down arrows, R the Right arrow,
// any other character is typed as it stands.
void TypeScript(HeadlessHost& host, std::string_view keys) {
    for (char c : keys) {
        if (c == 'U') {
            host.TypeExtended(ScanUp);
        } else if (c == 'D') {
            host.TypeExtended(ScanDown);
        } else if (c == 'R') {
            host.TypeExtended(77);
        } else {
            host.Type(uint8_t(c));
        }
    }
}

struct MenuCase {
    const char* name;
    const char* keys;
    const std::string* outcome;  // the message, or nullptr for the exit entry
    int clicks;
};

class MenuKeys : public testing::TestWithParam<MenuCase> {};

}  // namespace

TEST_P(MenuKeys, ChooseTheEntryTheCursorStandsOn) {
    const MenuCase& c = GetParam();
    Machine m;
    WriteMinimalDataSet();
    RemoveGameFile("images\\keyboard.stg");
    RemoveGameFile("images\\about.stg");
    RemoveGameFile("images\\level.stg");
    TypeScript(m.host, c.keys);
    if (c.outcome != nullptr) m.host.Type('k');  // for the message
    EXPECT_EQ(m.Run(RotorCave), c.outcome ? FileFailureExitCode : 0);
    EXPECT_TRUE(m.host.ScriptDone());
    EXPECT_EQ(m.host.ConsoleOutput(), Startups(2) + (c.outcome ? *c.outcome : ""));
    EXPECT_EQ(CountTones(m.host, 1000), c.clicks);
    // Each click is over before the next key is read.
    EXPECT_EQ(m.host.Tone(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, MenuKeys,
    testing::Values(MenuCase{"EnterPlays", "\r", &SelectionMissing, 0},
                    MenuCase{"UpOnTheFirstEntryDoesNothing", "U\r", &SelectionMissing, 0},
                    MenuCase{"DownToKeyboard", "D\r", &KeyboardMissing, 1},
                    MenuCase{"LowerP", "p\r", &KeyboardMissing, 1},
                    MenuCase{"UpperP", "P\r", &KeyboardMissing, 1},
                    MenuCase{"DownTwiceToAbout", "DD\r", &AboutMissing, 2},
                    MenuCase{"LowerH", "DDh\r", &KeyboardMissing, 3},
                    MenuCase{"UpperH", "DDH\r", &KeyboardMissing, 3},
                    MenuCase{"OtherKeysDoNothing", "xR\x1b" "1 D\r", &KeyboardMissing, 1},
                    MenuCase{"Exit", "DDD\r", nullptr, 3},
                    MenuCase{"DownOnTheLastEntryDoesNothing", "DDDD\r", nullptr, 3},
                    MenuCase{"DownAndBackUp", "DDDDUU\r", &KeyboardMissing, 5}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST(Menu, CursorMovesInStepsOf62AndIsErasedInBrown) {
    Machine m;
    WriteMinimalDataSet();
    Down(m.host, 2);
    // The menu waits with nothing more typed: the screen as it stands then.
    m.host.SetIdleLimitMicros(1'000'000);
    EXPECT_THROW(m.Run(RotorCave), ScriptExhausted);
    for (int entry = 0; entry < 4; ++entry) {
        const int y = 160 + 62 * entry;
        // The fixture's cursor is yellow out to the edges of its box, and
        // the wipe behind it takes all of it.
        const int cursor = entry == 2 ? 14 : 6;
        for (auto [x, dy] : {std::pair{125, 15}, {100, 15}, {150, 15}, {125, 30}}) {
            EXPECT_EQ(ScreenAt(x, y + dy), cursor) << entry << " at " << x << "," << y + dy;
        }
        EXPECT_EQ(ScreenAt(99, y + 15), 6) << entry;
        EXPECT_EQ(ScreenAt(151, y + 15), 6) << entry;
    }
    EXPECT_EQ(G.Level, 1);
    EXPECT_EQ(G.LastKey, 80);
}

TEST(Menu, HelpPageLetsTheMenuShowThroughItsGrey) {
    Machine m;
    WriteMinimalDataSet();
    TypeScript(m.host, "D\r");
    m.host.SetIdleLimitMicros(1'000'000);
    EXPECT_THROW(m.Run(RotorCave), ScriptExhausted);
    EXPECT_EQ(ScreenAt(320, 240), 2);
    EXPECT_EQ(ScreenAt(0, 240), 6);  // the page's grey margin
}

TEST(Menu, HelpAndAboutPagesReturnToTheMenuOnItsFirstEntry) {
    for (const char* page : {"D\r", "DD\r"}) {
        SCOPED_TRACE(page);
        Machine m;
        WriteMinimalDataSet();
        RemoveGameFile("images\\level.stg");
        TypeScript(m.host, page);
        m.host.Type('x');  // ends the page
        m.host.Type('\r');
        m.host.Type('k');
        EXPECT_EQ(m.Run(RotorCave), FileFailureExitCode);
        EXPECT_EQ(m.host.ConsoleOutput(), Startups(2) + SelectionMissing);
    }
}

TEST(Menu, ArrowOnAPageEndsItAndItsSecondCodeMovesTheCursor) {
    Machine m;
    WriteMinimalDataSet();
    RemoveGameFile("images\\keyboard.stg");
    TypeScript(m.host, "DD\r");  // the about page
    m.host.TypeExtended(ScanDown);
    m.host.Type('\r');
    m.host.Type('k');
    EXPECT_EQ(m.Run(RotorCave), FileFailureExitCode);
    EXPECT_TRUE(m.host.ScriptDone());
    EXPECT_EQ(m.host.ConsoleOutput(), Startups(2) + KeyboardMissing);
}

TEST(Intro, ShowsItsPictureForTenSecondsAndKeepsKeysForTheMenu) {
    Machine m;
    WriteMinimalDataSet();
    RemoveGameFile("images\\level.stg");
    m.host.Type('\r');
    m.host.Type('k');
    int introWaits = 0;
    bool keyTakenDuringIntro = false;
    m.host.onDelay = [&](uint16_t units) {
        if (units != 40000) return;
        ++introWaits;
        EXPECT_EQ(ScreenAt(320, 240), 1);
        EXPECT_NE(m.host.Palettes().back().rgb[1], 0u);
        if (introWaits > 1 && !m.host.ScriptDone()) keyTakenDuringIntro = true;
    };
    EXPECT_EQ(m.Run(RotorCave), FileFailureExitCode);
    EXPECT_EQ(introWaits, 10);
    EXPECT_TRUE(keyTakenDuringIntro);
    // The Enter typed during the intro chose play at once.
    EXPECT_EQ(m.host.ConsoleOutput(), Startups(2) + SelectionMissing);
}

// --- Pictures of the intro and the menu that are missing or unusable.

struct PictureCase {
    const char* name;
    const char* file;
    bool eightBit;
    const char* keys;
    const char* message;
};

class MenuPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(MenuPicture, EndsTheProgramWithItsMessageAfterAKey) {
    const PictureCase& c = GetParam();
    Machine m;
    WriteMinimalDataSet();
    if (c.eightBit) {
        WriteGameFile(c.file, EightBitPicture(640, 480));
    } else {
        RemoveGameFile(c.file);
    }
    TypeScript(m.host, c.keys);
    m.host.WaitMicros(30'000'000);
    m.host.Type('k');
    EXPECT_EQ(m.Run(RotorCave), FileFailureExitCode);
    EXPECT_TRUE(m.host.ScriptDone());
    EXPECT_GE(m.host.Now(), 30'000'000u);  // the message waited for its key
    const std::string out = m.host.ConsoleOutput();
    const std::string expected = std::string(c.message) + "\n";
    ASSERT_GE(out.size(), expected.size());
    EXPECT_EQ(out.substr(out.size() - expected.size()), expected);
    EXPECT_FALSE(GraphicsActive());
    EXPECT_EQ(m.host.Tone(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MenuPicture,
    testing::Values(
        PictureCase{"Intro", "images\\intro.stg", false, "", " Ошибка файла images\\intro.stg! "},
        PictureCase{"IntroNotFourBit", "images\\intro.stg", true, "", " Ошибка файла images\\intro.stg! "},
        PictureCase{"Menu", "images\\menu.stg", false, "", " Ошибка файла images\\menu.stg! "},
        PictureCase{"Cursor", "images\\helr.stg", false, "", " Ошибка файла images\\helr.stg! "},
        PictureCase{"Keyboard", "images\\keyboard.stg", true, "D\r", " Ошибка файла images\\keyboard.stg! "},
        PictureCase{"About", "images\\about.stg", false, "DD\r", " Ошибка файла images\\about.stg! "}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });
