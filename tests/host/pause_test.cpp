// The pause the window and the page share: the game's clock stands still
// while paused, and a key pressed then only ends the pause.
#include "host/pause.h"

#include <gtest/gtest.h>

TEST(HostPause, GameClockStandsStillWhilePausedAndGoesOnAfter) {
    HostPause pause;
    uint64_t host = 1'000'000;
    EXPECT_EQ(pause.GameMicros(host), 1'000'000u);
    EXPECT_TRUE(pause.Start());
    EXPECT_FALSE(pause.Start());  // paused already: the tab hidden while the window had lost focus
    int waits = 0;
    // The player comes back after three waits of 100 ms each.
    pause.HoldWhilePaused([&] { return host; },
                          [&] {
                              host += 100'000;
                              if (++waits == 3) pause.End();
                          },
                          [] { return false; });
    EXPECT_EQ(waits, 3);
    EXPECT_FALSE(pause.Paused());
    EXPECT_EQ(pause.GameMicros(host), 1'000'000u);
    host += 5'000;
    EXPECT_EQ(pause.GameMicros(host), 1'005'000u);
}

TEST(HostPause, KeyEndsThePauseOnlyWhenPausedAndQuitEndsTheHold) {
    HostPause pause;
    EXPECT_FALSE(pause.KeyEndsPause());  // an ordinary key: the game's
    pause.Start();
    EXPECT_TRUE(pause.KeyEndsPause());   // the key that ends the pause: not the game's
    EXPECT_FALSE(pause.KeyEndsPause());  // the next one is the game's again
    pause.Start();
    uint64_t host = 0;
    pause.HoldWhilePaused([&] { return host += 10; }, [] {}, [] { return true; });
    EXPECT_TRUE(pause.Paused());  // a stop asked for ends the hold, not the pause
    // Nothing runs while not paused.
    HostPause idle;
    bool waited = false;
    idle.HoldWhilePaused([] { return uint64_t(0); }, [&] { waited = true; }, [] { return false; });
    EXPECT_FALSE(waited);
}
