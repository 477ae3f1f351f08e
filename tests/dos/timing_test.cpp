// Time as the game sees it: Delay's exact length and the frames it shows
// meanwhile, Pause, the 60 Hz pace of KeyPressed, and the speaker's tone
// across waits.
#include <gtest/gtest.h>

#include "dos/platform.h"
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

// While the game only looks at an empty keyboard with nothing new to show
// and no tone sounding, the host sleeps until its next event instead of
// waking for every frame; the frames in between are counted, so each key
// comes at the same poll and the same moment as before.
TEST(QuietFrames, KeysComeAtTheSamePollsAsWhenWokenEveryFrame) {
    struct Seen {
        uint64_t polls, micros;
        uint8_t key;
    };
    struct Run {
        std::vector<Seen> seen;
        int presents;
    };
    auto run = [](bool waits, bool tone) {
        Machine m;
        m.host.SetWaitsForEvents(waits);
        OpenGraphics();
        m.host.WaitMicros(2'500'000);
        m.host.Type('a');
        m.host.WaitMicros(700'017);
        m.host.TypeExtended(72);
        m.host.WaitMicros(1'900'000);
        m.host.Type(13);
        Run result;
        if (tone) Sound(440);
        // The menu's loop, then a page waiting in ReadKey.
        for (int keys = 0; keys < 2;) {
            if (!KeyPressed()) continue;
            result.seen.push_back({KeyboardPolls(), m.host.Now(), ReadKey()});
            if (result.seen.back().key != 0) ++keys;
        }
        result.seen.push_back({KeyboardPolls(), m.host.Now(), ReadKey()});
        result.presents = m.host.Presents();
        return result;
    };
    for (const bool tone : {false, true}) {
        SCOPED_TRACE(tone ? "a tone sounding" : "silence");
        const Run everyFrame = run(false, tone), waiting = run(true, tone);
        ASSERT_EQ(everyFrame.seen.size(), 4u);
        ASSERT_EQ(waiting.seen.size(), everyFrame.seen.size());
        for (size_t i = 0; i < everyFrame.seen.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(waiting.seen[i].key, everyFrame.seen[i].key);
            EXPECT_EQ(waiting.seen[i].polls, everyFrame.seen[i].polls);
            EXPECT_EQ(waiting.seen[i].micros, everyFrame.seen[i].micros);
        }
        EXPECT_GT(everyFrame.presents, 300);
        // A tone may need the frames; silence needs only those of the keys.
        if (tone) EXPECT_EQ(waiting.presents, everyFrame.presents);
        else EXPECT_LT(waiting.presents, 20);
    }
}

// Something drawn between two looks is shown at the next frame as ever.
TEST(QuietFrames, ADrawingBetweenLooksIsShownAtTheNextFrame) {
    Machine m;
    m.host.SetWaitsForEvents(true);
    OpenGraphics();
    m.host.WaitMicros(5'000'000);
    m.host.Type(13);
    KeyPressed();
    KeyPressed();
    const uint64_t before = m.host.Now();
    const int presents = m.host.Presents();
    PutPixel(3, 3, 14);
    KeyPressed();
    EXPECT_EQ(m.host.Presents(), presents + 1);
    EXPECT_LE(m.host.Now(), before + MicrosPerFrame);
}
