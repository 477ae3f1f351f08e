// Reading the game's text files: numbers one per line (the screen enemy
// files) and lines as names (levels.inf), as the DOS run-time read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/report.h"
#include "support/test_support.h"

namespace {

// Each test writes a small file of chosen bytes, then opens and reads it inside a lambda handed to
// Machine's Run, as the game would. Run gives -1 when the lambda gets to its end and the error's
// number when a run-time error stops it. Tables drive three suites, for good numbers, malformed
// numbers and whole lines; the single tests after them cover mixed calls, opening twice and using
// a file that failed to open.
const char* const EnemyFile = "level1\\2.txt";

struct NumberCase {
    // Becomes the test's name in gtest, so it must be unique within its table and made of letters
    // and digits, without blanks.
    const char* what;
    std::string contents;
    bool wholeLines;  // ReadLn(f, n) for each value; otherwise Read(f, n)
    // Its length also sets how many reads are made, so zeros past the file's last value check
    // reading at the end: "1\r\n" with {1, 0, 0, 0} reads three times past it.
    std::vector<int> expected;
};

class NumberReading : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberReading, GivesTheValuesInOrder) {
    const NumberCase& c = GetParam();
    Machine m;
    WriteGameFile(EnemyFile, c.contents);
    std::vector<int> got;
    int exit = m.Run([&] {
        TextFile f;
        Assign(f, EnemyFile);
        Reset(f);
        // A failed ASSERT returns only from the lambda. The checks after Run still execute, and
        // the empty list then differs from the expected one.
        ASSERT_EQ(IOResult(), 0);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            got.push_back(c.wholeLines ? ReadLnInteger(f) : ReadInteger(f));
        }
        Close(f);
    });
    EXPECT_EQ(exit, -1) << m.host.ConsoleOutput();
    EXPECT_EQ(got, c.expected);
}

// Blanks and line ends before a number are skipped, so one read passes several empty lines to
// reach the 4. In CommentAfter the 40000 is too big for an integer, yet does no harm, because
// ReadLn drops the rest of the line unread as a number. The literal is split after \x1a because
// the 9 would otherwise become part of the hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    EnemyFiles, NumberReading,
    ::testing::Values(
        NumberCase{"CrLf", "2\r\n1\r\n300\r\n", true, {2, 1, 300}},
        NumberCase{"Lf", "2\n1\n300\n", true, {2, 1, 300}},
        NumberCase{"Cr", "2\r1\r300\r", true, {2, 1, 300}},
        NumberCase{"BlanksAndTabsBefore", "  \t 5\r\n\t-7\r\n", true, {5, -7}},
        NumberCase{"EmptyLinesBefore", "\r\n\r\n\n\r \r\n4\r\n9", true, {4, 9}},
        NumberCase{"CommentAfter", "3 enemies of kind one\r\n12\tx=40000 abc\r\n6", true, {3, 12, 6}},
        NumberCase{"MissingAtEnd", "1\r\n", true, {1, 0, 0, 0}},
        NumberCase{"EmptyFile", "", true, {0, 0}},
        NumberCase{"OnlyBlankLines", " \r\n\t\r\n\n", true, {0, 0}},
        NumberCase{"LastLineWithoutEnd", "1\r\n2", true, {1, 2, 0}},
        NumberCase{"Extremes", "32767\r\n-32768\r\n+15\r\n007\r\n-0\r\n", true,
                   {32767, -32768, 15, 7, 0}},
        NumberCase{"CtrlZEndsText", "5\r\n\x1a" "9\r\n", true, {5, 0, 0}},
        NumberCase{"CtrlZEndsNumber", "8\x1a" "9", true, {8, 0}},
        NumberCase{"SeveralOnOneLine", "1 2\t3\r\n4", false, {1, 2, 3, 4, 0}},
        NumberCase{"ReadLnSkipsTheRest", "1 2 3\r\n4 5\r\n", true, {1, 4, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

struct BadNumberCase {
    const char* what;
    std::string contents;
};

class BadNumber : public ::testing::TestWithParam<BadNumberCase> {};

// The good first line shows that the error comes from the second value and not from opening the
// file.
TEST_P(BadNumber, IsRunTimeError106) {
    Machine m;
    WriteGameFile(EnemyFile, "1\r\n" + GetParam().contents + "\r\n");
    TypeKeyAfterReport(m.host);
    bool readOn = false;
    int exit = m.Run([&] {
        TextFile f;
        Assign(f, EnemyFile);
        Reset(f);
        EXPECT_EQ(ReadLnInteger(f), 1);
        ReadLnInteger(f);
        // Reached only if the bad read returns, so a false flag proves that the error ended the
        // program at that read.
        readOn = true;
    });
    EXPECT_EQ(exit, 106);
    EXPECT_FALSE(readOn);
    EXPECT_TRUE(Holds(m.host.ConsoleOutput(), " Ошибка ввода-вывода 106 (неверный числовой формат) в файле level1\\2.txt "));
}

// A number must end at a blank, a line end or Ctrl-Z: "12abc" fails, while "12\tx" in the table
// above gives 12. The range is that of 16 bits, -32768 to 32767, tried one step beyond either end.
// In "+ 5" the blank ends the value after its sign, leaving no digits.
INSTANTIATE_TEST_SUITE_P(
    EnemyFiles, BadNumber,
    ::testing::Values(BadNumberCase{"Letters", "abc"}, BadNumberCase{"DigitsThenLetters", "12abc"},
                      BadNumberCase{"JustAbove", "32768"}, BadNumberCase{"JustBelow", "-32769"},
                      BadNumberCase{"FarAbove", "40000"},
                      BadNumberCase{"VeryLong", "1234567890123456789012345"},
                      BadNumberCase{"LoneMinus", "-"}, BadNumberCase{"LonePlus", "+ 5"},
                      BadNumberCase{"TwoSigns", "--5"}, BadNumberCase{"Fraction", "1.5"},
                      BadNumberCase{"Hexadecimal", "$10"}, BadNumberCase{"MinusAtEnd", "5-"}),
    [](const auto& info) { return std::string(info.param.what); });

struct LineCase {
    const char* what;
    std::string contents;
    std::vector<std::string> expected;
};

class LineReading : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineReading, GivesTheLinesInOrder) {
    const LineCase& c = GetParam();
    Machine m;
    WriteGameFile("levels.inf", c.contents);
    std::vector<std::string> got;
    int exit = m.Run([&] {
        TextFile f;
        Assign(f, "levels.inf");
        Reset(f);
        ASSERT_EQ(IOResult(), 0);
        // At the end of the file a read gives an empty string, the same as for an empty line.
        for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(ReadLnString(f));
        Close(f);
    });
    EXPECT_EQ(exit, -1) << m.host.ConsoleOutput();
    EXPECT_EQ(got, c.expected);
}

// A line keeps 255 characters at most: of the 300 in LongLineCut the 45 y's are dropped, and the
// next read starts at "second", not at the remainder. CR LF counts as one line end but LF CR as
// two, which puts an empty line between "a" and "b". Ctrl-Z ends the text for good, so Name3 is
// never read.
INSTANTIATE_TEST_SUITE_P(
    LevelNames, LineReading,
    ::testing::Values(
        LineCase{"MixedLineEnds", "one\rtwo\r\nthree\nfour", {"one", "two", "three", "four", ""}},
        LineCase{"CrLfIsOneLineEnd", "a\r\n\r\nb\r\n", {"a", "", "b", ""}},
        LineCase{"LfCrIsTwo", "a\n\rb", {"a", "", "b"}},
        LineCase{"LongLineCut", std::string(255, 'x') + std::string(45, 'y') + "\r\nsecond\r\n",
                 {std::string(255, 'x'), "second", ""}},
        LineCase{"Exactly255", std::string(255, 'z') + "\nnext", {std::string(255, 'z'), "next"}},
        LineCase{"CtrlZMidLine", "Name1\r\nNa\x1a" "me2\r\nName3\r\n", {"Name1", "Na", "", ""}},
        LineCase{"BytesAsTheyStand", "\x80\xAF\t x \r\n", {"\x80\xAF\t x ", ""}},
        LineCase{"ThreeOfFive", "A\r\nB\r\nC\r\n", {"A", "B", "C", "", ""}}),
    [](const auto& info) { return std::string(info.param.what); });

// ReadInteger stops right after its digits, so the first ReadLn drops " 34" and the second " 78".
// The empty line is then still there for ReadLnString to return.
TEST(TextFile, ReadLnSkipsToTheNextLine) {
    Machine m;
    WriteGameFile(EnemyFile, "12 34\r\n56 78\n\n9");
    int exit = m.Run([&] {
        TextFile f;
        Assign(f, EnemyFile);
        Reset(f);
        EXPECT_EQ(ReadInteger(f), 12);
        ReadLn(f);
        EXPECT_EQ(ReadInteger(f), 56);
        ReadLn(f);
        EXPECT_EQ(ReadLnString(f), "");
        EXPECT_EQ(ReadLnString(f), "9");
        ReadLn(f);  // past the end: nothing happens
        EXPECT_EQ(ReadInteger(f), 0);
        Close(f);
    });
    EXPECT_EQ(exit, -1) << m.host.ConsoleOutput();
}

TEST(TextFile, ReopeningStartsAgain) {
    Machine m;
    WriteGameFile(EnemyFile, "1\r\n2\r\n");
    int exit = m.Run([&] {
        TextFile f;
        Assign(f, EnemyFile);
        Reset(f);
        EXPECT_EQ(ReadLnInteger(f), 1);
        // No Close comes before this second Reset, which must itself go back to the start of the
        // open file.
        Reset(f);
        EXPECT_EQ(ReadLnInteger(f), 1);
        EXPECT_EQ(ReadLnInteger(f), 2);
        Close(f);
    });
    EXPECT_EQ(exit, -1) << m.host.ConsoleOutput();
}

TEST(TextFile, UseOfAFileNotOpenIsRunTimeError103) {
    // The error ends the run, so each of the three uses needs a Machine and a run of its own.
    for (int step = 0; step < 3; ++step) {
        Machine m;
        TypeKeyAfterReport(m.host);
        int exit = m.Run([&] {
            TextFile f;
            Assign(f, "levels.inf");  // never written: the open fails
            Reset(f);
            // The failed open is reported here as 2, file not found; the use that follows then
            // stops the program with its own number, 103.
            EXPECT_EQ(IOResult(), 2);
            if (step == 0) ReadInteger(f);
            if (step == 1) ReadLnString(f);
            if (step == 2) Close(f);
        });
        EXPECT_EQ(exit, 103) << "step " << step;
        EXPECT_TRUE(Holds(m.host.ConsoleOutput(), " Ошибка ввода-вывода 103 (файл не открыт) в файле levels.inf "));
    }
}

}  // namespace
