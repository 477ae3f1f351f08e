// Time as the game sees it: Delay's exact length and the frames it shows
// meanwhile, Pause, the 60 Hz pace of KeyPressed, and the speaker's tone
// across waits.
#include <gtest/gtest.h>

#include "dos/crt_fixture.h"
#include "dos/palette_reveal.h"

using namespace crt;

TEST(Delay, LastsTwentyFiveMicrosecondsAUnit) {
    struct Case {
        uint16_t units;
        uint64_t micros;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 25}, Case{10, 250}, Case{300, 7'500},
                          Case{40000, 1'000'000}, Case{65535, 1'638'375}}) {
        SCOPED_TRACE(c.units);
        Machine m;
        OpenGraphics();
        const uint64_t start = m.host.Now();
        Delay(c.units);
        EXPECT_EQ(m.host.Now() - start, c.micros);
        ASSERT_EQ(m.host.Delays().size(), 1u);
        EXPECT_EQ(m.host.Delays()[0].units, c.units);
        EXPECT_EQ(m.host.Delays()[0].micros, start);
    }
}

// The victory's sweep: many short waits stay short and the screen is shown
// at the frame rate, never once a wait.
TEST(Delay, ManyShortWaitsShowTheScreenOnlyOnceAFrame) {
    Machine m;
    OpenGraphics();
    for (int i = 0; i < 1801; ++i) Delay(10);
    EXPECT_EQ(m.host.Now(), 1801u * 250u);
    EXPECT_GE(m.host.Presents(), 26);
    EXPECT_LE(m.host.Presents(), 28);
}

TEST(Delay, ShowsEachFrameOfALongWait) {
    Machine m;
    OpenGraphics();
    Delay(40000);
    EXPECT_GE(m.host.Presents(), 59);
    EXPECT_LE(m.host.Presents(), 61);
    // A frame apart, never closer.
    const std::vector<uint64_t>& shown = m.host.PresentTimes();
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i] - shown[i - 1], MicrosPerFrame);
}

// Tests look at the screen at the start of each wait: an explosion's frame
// is on the screen there.
TEST(Delay, TellsTheHostBeforeItWaits) {
    Machine m;
    OpenGraphics();
    std::vector<uint64_t> seenAt;
    m.host.onDelay = [&](uint16_t) { seenAt.push_back(m.host.Now()); };
    Delay(300);
    Delay(500);
    EXPECT_EQ(seenAt, (std::vector<uint64_t>{0, 7'500}));
}

TEST(Pause, IsThatManyOneSecondDelays) {
    for (uint8_t n : {0, 1, 5, 10}) {
        SCOPED_TRACE(int(n));
        Machine m;
        OpenGraphics();
        Pause(n);
        EXPECT_EQ(m.host.Delays().size(), n);
        for (const auto& d : m.host.Delays()) EXPECT_EQ(d.units, 40000);
        EXPECT_EQ(m.host.Now(), n * 1'000'000u);
    }
}

TEST(KeyPressed, EachCallWaitsForTheNextFrame) {
    Machine m;
    OpenGraphics();
    KeyPressed();
    const uint64_t first = m.host.Now();
    for (int i = 1; i <= 5; ++i) {
        KeyPressed();
        EXPECT_EQ(m.host.Now(), first + uint64_t(i) * MicrosPerFrame);
    }
    EXPECT_EQ(m.host.Presents(), 6);
}

// A tick that took longer than a frame is not held up further, and the
// frame clock starts again from its end.
TEST(KeyPressed, SlowTickIsNotHeldUp) {
    Machine m;
    OpenGraphics();
    KeyPressed();
    m.host.SleepUntil(m.host.Now() + 50'000);
    const uint64_t late = m.host.Now();
    KeyPressed();
    EXPECT_EQ(m.host.Now(), late);
    KeyPressed();
    EXPECT_EQ(m.host.Now(), late + MicrosPerFrame);
}

// A Delay showed a frame a moment ago: the tick's KeyPressed waits only for
// the rest of that frame.
TEST(KeyPressed, SharesTheFrameClockWithDelay) {
    Machine m;
    OpenGraphics();
    Delay(40000);
    const int presents = m.host.Presents();
    KeyPressed();
    EXPECT_LT(m.host.Now(), 1'000'000u + MicrosPerFrame);
    EXPECT_EQ(m.host.Presents(), presents + 1);
}

TEST(Sound, EveryToneIsLoggedAndLastsAcrossWaits) {
    Machine m;
    OpenGraphics();
    Sound(1000);
    Delay(400);
    EXPECT_EQ(SoundingHz(), 1000);
    EXPECT_EQ(m.host.Tone(), 1000);
    Sound(1000);
    Sound(2000);
    KeyPressed();
    EXPECT_EQ(m.host.Tone(), 2000);
    NoSound();
    NoSound();  // silent already: nothing changes
    EXPECT_EQ(SoundingHz(), 0);
    const auto& tones = m.host.Tones();
    ASSERT_EQ(tones.size(), 4u);
    EXPECT_EQ(tones[0].hz, 1000);
    EXPECT_EQ(tones[0].micros, 0u);
    EXPECT_EQ(tones[1].hz, 1000);
    EXPECT_EQ(tones[1].micros, 10'000u);
    EXPECT_EQ(tones[2].hz, 2000);
    EXPECT_EQ(tones[3].hz, 0);
    EXPECT_EQ(tones[3].micros, m.host.Now());
}

TEST(Sound, PowerOnSilencesTheSpeakerAndEmptiesTheKeyboard) {
    Machine m;
    OpenGraphics();
    m.host.TypeBurst({{'a', 0}, {0, 72}});
    ASSERT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(ReadKey(), 0);
    Sound(700);
    UsePlatformHost(&m.host);
    EXPECT_EQ(SoundingHz(), 0);
    EXPECT_EQ(m.host.Tone(), 0);
    m.host.SetIdleLimitMicros(1'000'000);
    // Neither the waiting 'a'... nor the scan code owed is left.
    EXPECT_FALSE(KeyPressed());
}
