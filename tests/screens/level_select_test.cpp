// The level selection, played through the whole program. Which level it
// started shows by the enemy file the level start then fails to find; the
// selection screen is still in the screen memory at that moment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/crt.h"
#include "support/scenario.h"

using namespace scenario;

namespace {

std::string LevelMissing(int level) {
    return " Ошибка файла level" + std::to_string(level) + "\\1.txt! \n";
}

void RemoveEveryFirstEnemyFile() {
    for (int level = 1; level <= 5; ++level) RemoveGameFile("level" + std::to_string(level) + "\\1.txt");
}

// U and D are the arrows, E is Esc, any other character is typed as it is.
void TypeScript(HeadlessHost& host, std::string_view keys) {
    for (char c : keys) {
        if (c == 'U') {
            host.TypeExtended(ScanUp);
        } else if (c == 'D') {
            host.TypeExtended(ScanDown);
        } else if (c == 'E') {
            host.Type(Esc);
        } else {
            host.Type(uint8_t(c));
        }
    }
}

// White pixels of the stroked name of level n (1 to 5).
int NamePixels(int n) {
    const int top = 65 + 48 * n;
    return CountColour(350, top, 639, top + 47, 15);
}

struct SelectCase {
    const char* name;
    const char* keys;  // from the main menu's first entry
    int level;
    int clicks;
};

class SelectionKeys : public testing::TestWithParam<SelectCase> {};

}  // namespace

TEST_P(SelectionKeys, StartTheHighlightedLevel) {
    const SelectCase& c = GetParam();
    Machine m;
    WriteMinimalDataSet();
    RemoveEveryFirstEnemyFile();
    TypeScript(m.host, c.keys);
    m.host.Type('k');
    EXPECT_EQ(m.Run(RotorCave), FileFailureExitCode);
    EXPECT_TRUE(m.host.ScriptDone());
    EXPECT_EQ(m.host.ConsoleOutput(), Startups(2) + LevelMissing(c.level));
    EXPECT_EQ(G.Level, c.level);
    EXPECT_EQ(CountTones(m.host, 1000), c.clicks);
    // The selection is still on screen: the cursor beside the level chosen.
    for (int entry = 0; entry < 5; ++entry) {
        EXPECT_EQ(ScreenAt(75, 110 + 48 * entry + 15), entry == c.level - 1 ? 14 : 6) << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, SelectionKeys,
    testing::Values(SelectCase{"EnterStartsLevelOne", "\r\r", 1, 0},
                    SelectCase{"FourDownsStartLevelFive", "\rDDDD\r", 5, 4},
                    SelectCase{"DownOnTheLastEntryDoesNothing", "\rDDDDD\r", 5, 4},
                    SelectCase{"UpOnTheFirstEntryDoesNothing", "\rU\r", 1, 0},
                    SelectCase{"LettersP", "\rpP\r", 3, 2},
                    SelectCase{"LettersH", "\rDDDhH\r", 2, 5},
                    SelectCase{"OtherKeysDoNothing", "\rx2 \x08\r", 1, 0},
                    // Esc: the menu from its start, and the selection
                    // afresh with the cursor on level 1.
                    SelectCase{"EscThenPlayAgain", "\rDEU\r\r", 1, 1},
                    SelectCase{"EscPlayDownEnter", "\rE\rD\r", 2, 1}),
    [](const testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

TEST(LevelSelection, EscShowsTheMenuAgainWithoutAGame) {
    Machine m;
    WriteMinimalDataSet();
    RemoveGameFile("images\\keyboard.stg");
    TypeScript(m.host, "\rDDE");
    // The menu's cursor is on its first entry again: Down is the keyboard page.
    TypeScript(m.host, "D\rk");
    EXPECT_EQ(m.Run(RotorCave), FileFailureExitCode);
    EXPECT_EQ(m.host.ConsoleOutput(), Startups(2) + " Ошибка файла images\\keyboard.stg! \n");
    EXPECT_EQ(G.Level, 1);
    EXPECT_EQ(LiveHeapBlocks(), 0);
}

TEST(LevelSelection, ShowsTheFiveNamesInWhite) {
    Machine m;
    WriteMinimalDataSet();
    RemoveEveryFirstEnemyFile();
    TypeScript(m.host, "\r\rk");
    EXPECT_EQ(m.Run(RotorCave), FileFailureExitCode);
    for (int n = 1; n <= 5; ++n) EXPECT_GT(NamePixels(n), 0) << n;
    EXPECT_EQ(CountColour(0, 0, 349, 479, 15), 0);
}

TEST(LevelSelection, ThreeLinesLeaveLevelsFourAndFiveNamelessButPlayable) {
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        Machine m;
        WriteMinimalDataSet();
        RemoveEveryFirstEnemyFile();
        WriteGameFile("levels.inf", "One\r\nTwo\r\nThree\r\n");
        m.host.Type('\r');
        Down(m.host, level - 1);
        TypeScript(m.host, "\rk");
        EXPECT_EQ(m.Run(RotorCave), FileFailureExitCode);
        EXPECT_EQ(m.host.ConsoleOutput(), Startups(2) + LevelMissing(level));
        for (int n = 1; n <= 3; ++n) EXPECT_GT(NamePixels(n), 0) << n;
        EXPECT_EQ(NamePixels(4), 0);
        EXPECT_EQ(NamePixels(5), 0);
    }
}

TEST(LevelSelection, LongFirstLineGivesItsFirst255CharactersAndTheNextLineItsOwnName) {
    // The same screen as with the line cut at 255 by hand: the rest of the
    // long line is not taken for the second name.
    auto selectionScreen = [](const std::string& levels) {
        Machine m;
        WriteMinimalDataSet();
        RemoveEveryFirstEnemyFile();
        WriteGameFile("levels.inf", levels);
        TypeScript(m.host, "\r\rk");
        EXPECT_EQ(m.Run(RotorCave), FileFailureExitCode);
        EXPECT_GT(NamePixels(2), 0);
        return ScreenCopy();
    };
    const std::string first255(255, 'W');
    const std::string rest = "xyz" + std::string(42, 'q');
    const std::string others = "\r\nTwo\r\nThree\r\nFour\r\nFive\r\n";
    const std::vector<uint8_t> cut = selectionScreen(first255 + others);
    const std::vector<uint8_t> longLine = selectionScreen(first255 + rest + others);
    EXPECT_TRUE(cut == longLine);
}

TEST(LevelSelection, MissingFilesEndTheProgram) {
    struct Case {
        const char* file;
        bool eightBit;
        const char* message;
    };
    const Case cases[] = {
        {"images\\level.stg", false, " Ошибка файла images\\level.stg! \n"},
        {"images\\level.stg", true, " Ошибка файла images\\level.stg! \n"},
        {"levels.inf", false, " Ошибка файла levels.inf! \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Machine m;
        WriteMinimalDataSet();
        if (c.eightBit) {
            WriteGameFile(c.file, EightBitPicture(640, 480));
        } else {
            RemoveGameFile(c.file);
        }
        TypeScript(m.host, "\rk");
        EXPECT_EQ(m.Run(RotorCave), FileFailureExitCode);
        EXPECT_TRUE(m.host.ScriptDone());
        EXPECT_EQ(m.host.ConsoleOutput(), Startups(2) + c.message);
    }
}
