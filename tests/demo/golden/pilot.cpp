#include "pilot.h"

#include <stdexcept>

#include "demo/play_record.h"

namespace {

bool MenuKey(char c, Keystroke& key) {
    switch (c) {
        case 'E': key = {13, 0}; return true;
        case 'D': key = {0, 80}; return true;
        case 'U': key = {0, 72}; return true;
        case 'X': key = {27, 0}; return true;
        case 'S': key = {' ', 0}; return true;
        default: return false;
    }
}

bool PlayKey(char c, Keystroke& key) {
    switch (c) {
        case 'r': key = {'M', 0}; return true;
        case 'l': key = {'K', 0}; return true;
        case 'u': key = {'H', 0}; return true;
        case 'd': key = {'P', 0}; return true;
        case '>': key = {0, 77}; return true;
        case '<': key = {0, 75}; return true;
        case 'f': key = {' ', 0}; return true;
        case 'q': key = {'1', 0}; return true;
        case 'w': key = {'2', 0}; return true;
        case 'e': key = {'3', 0}; return true;
        case 'x': key = {27, 0}; return true;
        default: return false;
    }
}

}  // namespace

ScriptedPilot::ScriptedPilot(std::string_view script) {
    int count = 0;
    bool untilGameEnds = false;
    for (char c : script) {
        if (c == ' ' || c == '\n') continue;
        if (c >= '0' && c <= '9') {
            count = count * 10 + (c - '0');
            continue;
        }
        if (c == '*') {
            untilGameEnds = true;
            continue;
        }
        Step step{false, true, {0, 0}, untilGameEnds};
        untilGameEnds = false;
        if (c == '!') {
            step = Step{true, false, {0, 0}, true};
        } else if (MenuKey(c, step.key)) {
        } else if (PlayKey(c, step.key)) {
            step.play = true;
        } else if (c == '.') {
            step.play = true;
            step.typesKey = false;
        } else {
            throw std::invalid_argument(std::string("pilot script: no key '") + c + "'");
        }
        for (int i = 0; i < (count == 0 ? 1 : count); ++i) steps_.push_back(step);
        count = 0;
    }
}

// A key of play goes in at the first look after a tick has ended, so each
// tick reads the one meant for it; a menu key goes in whenever the buffer
// is empty. A step held until the game ends gives way to the next as soon
// as a game has ended since it began. Once the script has run out the
// program must end soon.
void ScriptedPilot::PumpEvents(KeyboardSink& keys) {
    if (++idlePumps_ > 100000) {
        throw ScriptExhausted(next_ >= steps_.size() ? "the pilot's script ran out and the game goes on"
                                                     : "the pilot's step " + std::to_string(next_) +
                                                           " waits for what never comes");
    }
    const size_t endings = ThePlayRecord().endings.size();
    if (next_ < steps_.size() && steps_[next_].untilGameEnds && endings > endingsSeen_) {
        ++next_;
        endingsSeen_ = endings;
        nextTick_ = 0;
    }
    if (next_ >= steps_.size() || !keys.Empty()) return;
    const Step& step = steps_[next_];
    const uint64_t ticks = ThePlayRecord().ticks;
    if (step.play && ticks < nextTick_) return;
    if (step.typesKey) keys.Push(step.key);
    idlePumps_ = 0;
    nextTick_ = step.play ? ticks + 1 : 0;
    if (step.untilGameEnds) return;
    ++next_;
    endingsSeen_ = endings;
}
