// The keyboard buffer: characters and extended keys, its fifteen places,
// keys typed while the program is busy, UpCase, and reading a key when
// there is no window.
#include <gtest/gtest.h>

#include "dos/crt_fixture.h"
#include "dos/palette_reveal.h"

using namespace crt;

TEST(Keyboard, ExtendedKeyGivesZeroThenItsScanCode) {
    Machine m;
    OpenGraphics();
    m.host.Type('a');
    m.host.TypeExtended(72);
    m.host.Type(13);
    m.host.TypeExtended(59);
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(ReadKey(), 0);
    // The scan code is still waiting: KeyPressed says so and takes nothing.
    EXPECT_TRUE(KeyPressed());
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 72);
    EXPECT_EQ(ReadKeys(3), (std::vector<uint8_t>{13, 0, 59}));
    EXPECT_TRUE(m.host.ScriptDone());
    EXPECT_FALSE(KeyPressed());
}

TEST(Keyboard, KeyPressedNeverTakesAKey) {
    Machine m;
    OpenGraphics();
    m.host.Type('x');
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'x');
    EXPECT_FALSE(KeyPressed());
}

TEST(Keyboard, BufferKeepsFifteenKeystrokesAndDropsTheRest) {
    Machine m;
    OpenGraphics();
    std::vector<Keystroke> burst;
    for (uint8_t i = 0; i < 20; ++i) burst.push_back({uint8_t('a' + i), 0});
    m.host.TypeBurst(burst);
    ASSERT_TRUE(KeyPressed());
    std::vector<uint8_t> expected;
    for (uint8_t i = 0; i < KeyBufferSize; ++i) expected.push_back(uint8_t('a' + i));
    EXPECT_EQ(ReadKeys(KeyBufferSize), expected);
    EXPECT_FALSE(KeyPressed());
}

TEST(Keyboard, ExtendedKeyTakesOnePlaceOfTheFifteen) {
    Machine m;
    OpenGraphics();
    std::vector<Keystroke> burst(13, Keystroke{'1', 0});
    burst.push_back({0, 80});
    burst.push_back({0, 75});
    burst.push_back({'2', 0});  // the sixteenth: dropped
    m.host.TypeBurst(burst);
    ASSERT_TRUE(KeyPressed());
    std::vector<uint8_t> expected(13, '1');
    for (uint8_t byte : {0, 80, 0, 75}) expected.push_back(byte);
    EXPECT_EQ(ReadKeys(17), expected);
    EXPECT_FALSE(KeyPressed());
}

// A buffer that was full has room again once keys are read.
TEST(Keyboard, ReadingMakesRoomAgain) {
    Machine m;
    OpenGraphics();
    m.host.TypeBurst(std::vector<Keystroke>(15, Keystroke{'a', 0}));
    m.host.TypeBurst({{'b', 0}, {'c', 0}});
    ASSERT_TRUE(KeyPressed());  // the first burst: the buffer is full
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(ReadKey(), 'a');
    ASSERT_TRUE(KeyPressed());  // the second burst: room for both
    EXPECT_EQ(ReadKeys(13), (std::vector<uint8_t>(13, 'a')));
    EXPECT_EQ(ReadKeys(2), (std::vector<uint8_t>{'b', 'c'}));
}

// Keys typed during a pause wait for whatever reads keys next.
TEST(Keyboard, KeysTypedDuringAPauseWaitInTheBuffer) {
    Machine m;
    OpenGraphics();
    m.host.WaitMicros(300'000);
    m.host.Type(13);
    Pause(1);
    EXPECT_TRUE(m.host.ScriptDone());
    EXPECT_EQ(ReadKey(), 13);
}

TEST(Keyboard, ReadKeyWaitsFrameByFrameUntilTheKeyComes) {
    Machine m;
    OpenGraphics();
    m.host.WaitMicros(1'000'000);
    m.host.Type('z');
    EXPECT_EQ(ReadKey(), 'z');
    EXPECT_GE(m.host.Now(), 1'000'000u);
    EXPECT_LT(m.host.Now(), 1'000'000u + MicrosPerFrame);
    // The screen was shown once a frame meanwhile.
    EXPECT_GE(m.host.Presents(), 60);
    EXPECT_LE(m.host.Presents(), 62);
}

TEST(Keyboard, ReadKeyWithoutAWindowTakesAnyKeyAsEnter) {
    for (bool triedGraphics : {false, true}) {
        SCOPED_TRACE(triedGraphics ? "graphics failed to start" : "graphics never tried");
        Machine m;
        if (triedGraphics) {
            m.host.SetWindowAvailable(false);
            OpenGraphics();
            ASSERT_NE(GraphResult(), grOk);
        }
        m.host.WaitMicros(2'000'000);
        m.host.Type('q');
        EXPECT_EQ(ReadKey(), 13);
        EXPECT_TRUE(m.host.ScriptDone());
        EXPECT_EQ(m.host.Now(), 2'000'000u);
        EXPECT_EQ(m.host.Presents(), 0);
    }
}

TEST(Keyboard, UpCaseChangesOnlyLatinSmallLetters) {
    for (int c = 0; c < 256; ++c) {
        const int expected = c >= 'a' && c <= 'z' ? c - 32 : c;
        EXPECT_EQ(UpCase(uint8_t(c)), expected) << c;
    }
}
