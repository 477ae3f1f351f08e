// The pause the window and the page share: the game's clock stands still
// while paused, and a key pressed then only ends the pause.
#include "host/pause.h"

#include <gtest/gtest.h>

// The clock stops when the pause begins, not when the host starts waiting:
// time the host spends showing the pause, before and between its waits,
// is not the game's either.
TEST(HostPause, GameClockStandsStillWhilePausedAndGoesOnAfter) {
    HostPause pause;
    uint64_t host = 1'000'000;
    EXPECT_EQ(pause.GameMicros(host), 1'000'000u);
    EXPECT_TRUE(pause.Start(host));
    host += 70'000;  // the note painted on a busy machine
    EXPECT_EQ(pause.GameMicros(host), 1'000'000u);
    EXPECT_FALSE(pause.Start(host));  // paused already: the tab hidden while the window had lost focus
    int waits = 0;
    // The player comes back after three waits of 100 ms each.
    pause.HoldWhilePaused([&] { return host; },
                          [&] {
                              host += 100'000;
                              EXPECT_EQ(pause.GameMicros(host), 1'000'000u);
                              if (++waits == 3) pause.End(host);
                          },
                          [] { return false; });
    EXPECT_EQ(waits, 3);
    EXPECT_FALSE(pause.Paused());
    EXPECT_EQ(pause.GameMicros(host), 1'000'000u);
    host += 5'000;
    EXPECT_EQ(pause.GameMicros(host), 1'005'000u);
    // A second pause is kept off as well as the first.
    pause.Start(host);
    host += 2'000'000;
    pause.End(host);
    host += 1'000;
    EXPECT_EQ(pause.GameMicros(host), 1'006'000u);
}

TEST(HostPause, KeyEndsThePauseOnlyWhenPausedAndQuitEndsTheHold) {
    HostPause pause;
    EXPECT_FALSE(pause.KeyEndsPause(0));  // an ordinary key: the game's
    pause.Start(0);
    EXPECT_TRUE(pause.KeyEndsPause(0));   // the key that ends the pause: not the game's
    EXPECT_FALSE(pause.KeyEndsPause(0));  // the next one is the game's again

    // A stop asked for ends the hold, not the pause; the game's clock goes
    // on from then, so that a game waiting for its clock can come to its end.
    uint64_t host = 500;
    pause.Start(host);
    host += 300;
    pause.HoldWhilePaused([&] { return host; }, [] {}, [] { return true; });
    EXPECT_TRUE(pause.Paused());
    EXPECT_EQ(pause.GameMicros(host), 500u);
    host += 40;
    EXPECT_EQ(pause.GameMicros(host), 540u);
    pause.End(host);
    EXPECT_EQ(pause.GameMicros(host), 540u);

    // Nothing runs while not paused.
    HostPause idle;
    bool waited = false;
    idle.HoldWhilePaused([] { return uint64_t(0); }, [&] { waited = true; }, [] { return false; });
    EXPECT_FALSE(waited);
}
