// A scripted pilot for the golden demos: a headless host that types the keys
// of a short script, the menu's keys whenever the keyboard buffer is empty
// and the keys of play one tick at a time.
//
// The script, blanks ignored, a count before a key repeats it:
//   menus (typed when the buffer is empty):  E Enter, D Down arrow, U Up
//     arrow, X Esc, S Space
//   play (one for each tick, from the game's first tick on):  r l u d  the
//     letters M K H P (right, left, up, down), > <  the right and left
//     arrows (0 and a scan code: two ticks), f Space, q w e  the weapons
//     1 2 3, x Esc, .  no key this tick
//   !  no keys until the game in progress has ended (crash, ram, victory)
//   *  before a key of play: that key every tick until the game has ended
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/headless_host.h"

class ScriptedPilot : public HeadlessHost {
public:
    explicit ScriptedPilot(std::string_view script);
    void PumpEvents(KeyboardSink& keys) override;

private:
    struct Step {
        bool play;
        bool typesKey;
        Keystroke key;
        bool untilGameEnds;
    };
    bool GameEnded();
    std::vector<Step> steps_;
    size_t next_ = 0;
    uint64_t nextTick_ = 0;
    uint64_t idlePumps_ = 0;
    size_t endingsSeen_ = 0;
};
