// Heap buffers for the sprites, and the program's end through Halt.
#include <gtest/gtest.h>

#include <cstring>

#include "display/crt.h"
#include "display/dos.h"
#include "display/platform.h"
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
    m.Run([&] {
        Write("  Графический драйвер успешно загружен! ");
        RunError(106, "level1\\2.txt");
    });
    EXPECT_TRUE(Holds(m.host.ConsoleOutput(), "загружен! \n Ошибка ввода-вывода 106"));
    EXPECT_EQ(ConsoleRowText(1).rfind(" \x8e", 0), 0u);  // " О" in code page 866
}

}  // namespace
