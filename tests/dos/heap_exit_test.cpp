// Heap buffers for the sprites, and the program's end through Halt.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "dos/crt.h"
#include "dos/dos.h"
#include "dos/graph.h"
#include "dos/platform.h"
#include "dos/report.h"
#include "support/test_support.h"

namespace {

TEST(Heap, CountsLiveBlocks) {
    Machine m;
    EXPECT_EQ(LiveHeapBlocks(), 0);
    void* heli = GetMem(1000);
    void* rocket = GetMem(70);
    void* empty = GetMem(0);
    ASSERT_NE(heli, nullptr);
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(heli, rocket);
    std::memset(heli, 0xAB, 1000);  // the whole block is ours
    std::memset(rocket, 0xCD, 70);
    EXPECT_EQ(LiveHeapBlocks(), 3);
    FreeMem(heli, 1000);
    FreeMem(nullptr, 10);  // harmless
    EXPECT_EQ(LiveHeapBlocks(), 2);
    FreeMem(rocket, 70);
    FreeMem(empty, 0);
    EXPECT_EQ(LiveHeapBlocks(), 0);
}

TEST(Heap, PowerOnReleasesWhatWasLeft) {
    Machine m;
    GetMem(100);
    GetMem(200);
    EXPECT_EQ(LiveHeapBlocks(), 2);
    UsePlatformHost(&m.host);
    EXPECT_EQ(LiveHeapBlocks(), 0);
}

// A wrong FreeMem is the program's own fault: every build stops there with
// run-time error 204, and nothing is freed.
TEST(Heap, FreeWithTheWrongSizeOrABufferNotOursIsRunTimeError204) {
    struct Case {
        const char* what;
        bool foreign;
        uint16_t size;
    } cases[] = {{"size one too many", false, 65}, {"size one too few", false, 63},
                 {"buffer not from GetMem", true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        TypeKeyAfterReport(m.host);
        int foreign = 0;
        void* block = GetMem(64);
        bool after = false;
        int exit = m.Run([&] {
            Write("  Графический драйвер успешно загружен! ");
            FreeMem(c.foreign ? static_cast<void*>(&foreign) : block, c.size);
            after = true;
        });
        EXPECT_EQ(exit, 204);
        EXPECT_FALSE(after);
        EXPECT_TRUE(m.host.ScriptDone()) << "the report waited for its key";
        EXPECT_TRUE(Holds(m.host.ConsoleOutput(), "загружен! \n Ошибка 204 (неверная операция с указателем) \n"));
        EXPECT_EQ(LiveHeapBlocks(), 1);
        FreeMem(block, 64);
        EXPECT_EQ(LiveHeapBlocks(), 0);
    }
}

TEST(Halt, EndsTheProgramWithItsCodeAtOnce) {
    for (uint16_t code : {0, 1, 7, 255}) {
        Machine m;
        bool after = false;
        int exit = m.Run([&] {
            Halt(code);
            after = true;
        });
        EXPECT_EQ(exit, code);
        EXPECT_FALSE(after);
    }
}

TEST(Halt, SilencesTheSpeakerAndClosesTheWindow) {
    Machine m;
    int exit = m.Run([&] {
        ASSERT_TRUE(m.host.OpenWindow());
        Sound(1000);
        EXPECT_EQ(m.host.Tone(), 1000);
        Halt(0);
    });
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(m.host.Tone(), 0);
    EXPECT_EQ(SoundingHz(), 0);
    EXPECT_FALSE(m.host.WindowOpen());
}

TEST(RunError, ReportsOnTheConsoleAndEndsWithTheErrorNumber) {
    Machine m;
    TypeKeyAfterReport(m.host);
    int exit = m.Run([&] {
        Sound(2000);
        RunError(106, "level1\\2.txt");
    });
    EXPECT_EQ(exit, 106);
    EXPECT_TRUE(Holds(m.host.ConsoleOutput(),
                      " Ошибка ввода-вывода 106 (неверный числовой формат) в файле level1\\2.txt "));
    EXPECT_EQ(m.host.Tone(), 0);
    EXPECT_TRUE(Holds(ConsoleRowText(0) + ConsoleRowText(1), "106"));
}

// The report stands on a line of its own, also after text that did not end
// its line (the start-up message does not).
TEST(RunError, ReportStartsALineOfItsOwn) {
    Machine m;
    TypeKeyAfterReport(m.host);
    m.Run([&] {
        Write("  Графический драйвер успешно загружен! ");
        RunError(106, "level1\\2.txt");
    });
    EXPECT_TRUE(Holds(m.host.ConsoleOutput(), "загружен! \n Ошибка ввода-вывода 106"));
    EXPECT_EQ(ConsoleRowText(1).rfind(" \x8e", 0), 0u);  // " О" in code page 866
}

// An error in play, graphics on and a tone sounding: the console with the
// report takes the window, silent, until the player presses a key or closes
// the window; then the program ends with the error's code. Keys that keep
// coming from before (a held arrow key) do not end it.
TEST(RunError, ShowsTheReportInTheWindowUntilAKeyOrTheClose) {
    const uint64_t second = 1'000'000;
    struct Case {
        const char* what;
        std::function<void(HeadlessHost&)> script;
        uint64_t endsAt;  // the moment of the key or the close
    } cases[] = {
        {"a key", [](HeadlessHost& h) { TypeKeyAfterReport(h); }, second},
        {"the window closed",
         [&](HeadlessHost& h) {
             h.WaitMicros(second);
             h.TypeWindowClose();
         },
         second},
        {"a key held through, let go, then a key",
         [&](HeadlessHost& h) {
             for (int repeat = 0; repeat < 60; ++repeat) {
                 h.WaitMicros(33'000);
                 h.TypeExtended(77);
             }
             TypeKeyAfterReport(h);
         },
         60 * 33'000 + second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.host.KeepShownFrames(true);
        c.script(m.host);
        int exit = m.Run([&] {
            int16_t driver = VGA, mode = VGAHi;
            InitGraph(driver, mode, "");
            SetFillStyle(SolidFill, 4);
            Bar(0, 0, 639, 479);
            Sound(2000);
            RunError(106, "level1\\2.txt");
        });
        EXPECT_EQ(exit, 106);
        EXPECT_TRUE(m.host.ScriptDone());
        EXPECT_GE(m.host.Now(), c.endsAt);
        EXPECT_LT(m.host.Now(), c.endsAt + 100'000);
        ASSERT_FALSE(m.host.Tones().empty());
        EXPECT_EQ(m.host.Tones().back().hz, 0);
        EXPECT_LT(m.host.Tones().back().micros, second / 10) << "silent while the report stands";
        // The last frame is the console: black above its rows, the
        // report's light grey letters on its line.
        int row = 0;
        while (row < ConsoleRows && ConsoleRowText(row).find("106") == std::string::npos) ++row;
        ASSERT_LT(row, ConsoleRows);
        EXPECT_EQ(m.host.ShownRgbAt(0, 0), 0u);
        int lit = 0;
        for (int y = 40 + 16 * row; y < 56 + 16 * row; ++y) {
            for (int x = 0; x < 640; ++x) lit += m.host.ShownRgbAt(x, y) == HardwareColorRgb(7);
        }
        EXPECT_GT(lit, 200);
    }
}

// Without a key the program does not end.
TEST(RunError, WaitsForTheKeyInTheWindowAndWithoutOne) {
    for (bool window : {true, false}) {
        SCOPED_TRACE(window ? "in the window" : "no window");
        Machine m;
        m.host.SetIdleLimitMicros(2'000'000);
        EXPECT_THROW(m.Run([&] {
            int16_t driver = VGA, mode = VGAHi;
            if (window) InitGraph(driver, mode, "");
            RunError(100, "images\\helr.stg");
        }),
                     ScriptExhausted);
    }
}

}  // namespace
