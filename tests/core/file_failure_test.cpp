// A data file that failed: the four ways of leaving graphics, the message
// on the console, the key awaited, and the picture that ends the program
// when it cannot be drawn.
#include <gtest/gtest.h>

#include "core/file_failure.h"
#include "dos/crt.h"
#include "support/scenario.h"

using namespace scenario;

namespace {

// --- Fatal file errors: the four ways of ending, each with a tone that was
// sounding when the file failed.

struct FatalCase {
    Closing closing;
    bool silence;
};

class FatalFileErrorCombinations : public testing::TestWithParam<FatalCase> {};

TEST_P(FatalFileErrorCombinations, MessageKeyWaitAndTheToneThroughTheWait) {
    const FatalCase c = GetParam();
    Machine m;
    WriteMinimalDataSet();
    m.host.WaitMicros(2'000'000);
    m.host.Type('k');
    const int code = m.Run([&] {
        StartGameAt(1);
        Sound(2000);
        FatalFileError(" Ошибка файла images\\dead.stg! ", c.closing, c.silence);
    });
    EXPECT_EQ(code, FileFailureExitCode);
    EXPECT_TRUE(m.host.ScriptDone());
    EXPECT_EQ(m.host.ConsoleOutput(), " Ошибка файла images\\dead.stg! \n");
    EXPECT_FALSE(GraphicsActive());
    // Stopping releases the game's six sprites; closing alone leaves them.
    EXPECT_EQ(LiveHeapBlocks(), c.closing == Closing::Stop ? 0 : 6);
    // The tone goes on while the message waits for its key.
    ASSERT_FALSE(m.host.Tones().empty());
    EXPECT_EQ(m.host.Tones().front().hz, 2000);
    for (const auto& change : m.host.Tones()) {
        if (change.hz == 0) {
            EXPECT_GE(change.micros, 2'000'000u);
        }
    }
    EXPECT_EQ(m.host.Tone(), 0);
}

INSTANTIATE_TEST_SUITE_P(All, FatalFileErrorCombinations,
                         testing::Values(FatalCase{Closing::Stop, true}, FatalCase{Closing::Stop, false},
                                         FatalCase{Closing::Close, true},
                                         FatalCase{Closing::Close, false}),
                         [](const testing::TestParamInfo<FatalCase>& info) {
                             return std::string(info.param.closing == Closing::Stop ? "Stop" : "Close") +
                                    (info.param.silence ? "Silence" : "KeepTone");
                         });

TEST(FatalFileError, TheNamedFileStandsInTheMessage) {
    Machine m;
    m.host.Type('k');
    const int code = m.Run([] {
        int16_t driver = VGA, mode = VGAHi;
        InitGraph(driver, mode, "");
        FatalFileNameError("level2\\3.bmp", Closing::Close, false);
    });
    EXPECT_EQ(code, FileFailureExitCode);
    EXPECT_EQ(m.host.ConsoleOutput(), " Ошибка файла level2\\3.bmp! \n");
}

TEST(FatalFileError, WaitsForItsKey) {
    Machine m;
    m.host.SetIdleLimitMicros(5'000'000);
    EXPECT_THROW(m.Run([] {
        int16_t driver = VGA, mode = VGAHi;
        InitGraph(driver, mode, "");
        FatalFileError(" Ошибка файла images\\dead.stg! ", Closing::Close, true);
    }),
                 ScriptExhausted);
}

// A picture is drawn and its height kept in LoadResult; one that cannot be
// opened or is not a 4-bit picture ends the program with its name.
TEST(LoadImageOrFail, DrawsThePictureOrEndsWithItsName) {
    struct Case {
        const char* what;
        const char* contents;  // nullptr: a good 12 x 9 picture; "": no file
        int16_t loadResult;
    } cases[] = {{"good", nullptr, 9}, {"missing", "", -1}, {"eight bits", "8", -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        if (c.contents == nullptr) {
            WriteGamePicture("images\\wea2.stg", Picture(12, 9, 3));
        } else if (*c.contents != '\0') {
            WriteGameFile("images\\wea2.stg", EightBitPicture(12, 9));
        }
        bool after = false;
        const bool fails = c.loadResult < 0;
        if (fails) m.host.Type('k');
        const int code = m.Run([&] {
            int16_t driver = VGA, mode = VGAHi;
            InitGraph(driver, mode, "");
            LoadImageOrFail(20, 30, "images\\wea2.stg", false, 7, Closing::Close, false);
            after = true;
        });
        EXPECT_EQ(code, fails ? FileFailureExitCode : -1);  // -1: the program went on
        EXPECT_EQ(G.LoadResult, c.loadResult);
        EXPECT_EQ(after, !fails);
        EXPECT_TRUE(m.host.ScriptDone());
        if (!fails) {
            EXPECT_TRUE(GraphicsActive());
            EXPECT_EQ(GetPixel(20, 31), 3u);
            EXPECT_EQ(m.host.ConsoleOutput(), "");
        } else {
            EXPECT_FALSE(GraphicsActive());
            EXPECT_EQ(m.host.ConsoleOutput(), " Ошибка файла images\\wea2.stg! \n");
        }
    }
}

}  // namespace
