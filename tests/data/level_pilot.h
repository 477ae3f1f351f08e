// A pilot for the shipped levels, headless: it flies by a search over the
// screen as it stands, blows away the bricks in its way with rockets and
// bombs, and takes the climb charge where that is the way on. The enemies
// are taken out of the level it flies, so that the run follows the rock
// alone.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "data_set.h"
#include "dos/platform.h"
#include "host/headless_host.h"
#include "level_check.h"
#include "support/test_support.h"

namespace level_pilot {

struct RunEnded {
    bool won;
    std::string why;
};

inline bool Free(const std::vector<uint8_t>& s, int x, int y) {
    return x >= 0 && y >= 0 && x < 640 && y < 480 && s[size_t(y) * 640 + x] == 7;
}

// One planned key, or the end of a plan.
struct Plan {
    std::string keys;   // letters H P K M to move, then the weapon and Space
    std::string shot;   // "", "rocket", "bomb" or "climb"
};

class Pilot : public HeadlessHost {
public:
    explicit Pilot(const BuiltLevel& level) : level_(level) {
        onDelay = [this](uint16_t) { settling_ = true; };
    }
    // Instead of ending the run at the victory, start the next game, leave
    // it by Esc and the program by the menu's exit entry (for a demo, which
    // ends with the program).
    bool exitAfterVictory = false;
    int shots = 0;
    int climbs = 0;
    int ticks = 0;

    void PumpEvents(KeyboardSink& keys) override {
        if (won_ || !ScriptDone() || G.Screen == 0) return HeadlessHost::PumpEvents(keys);
        if (!keys.Empty()) return;
        for (const ToneChange& tone : Tones()) {
            if (tone.hz != 1999) continue;  // the victory's sweep
            if (!exitAfterVictory) throw RunEnded{true, "won"};
            won_ = true;
            TypeText("\r\r\x1b");
            for (int i = 0; i < 3; ++i) TypeExtended(80);
            Type(13);
            return HeadlessHost::PumpEvents(keys);
        }
        if (++ticks > 20000) throw RunEnded{false, "out of time"};
        keys.Push({uint8_t(NextKey()), 0});
    }

private:
    // While a shot flies or an explosion plays, wait, holding the height.
    char NextKey() {
        if (settling_ || !G.Rocket.Idle || !G.Bomb.Idle) {
            settling_ = false;
            return expectY_ >= 0 && G.HeliY > expectY_ + 2 ? 'H' : 'Z';
        }
        if (plan_.empty() || G.HeliX != expectX_ || G.HeliY != expectY_ || G.Screen != expectScreen_) MakePlan();
        char key = plan_.front();
        plan_.pop_front();
        expectX_ = G.HeliX + (key == 'M' ? 5 : key == 'K' ? -5 : 0);
        expectY_ = G.HeliY + (key == 'P' ? 5 : key == 'H' ? -5 : 0);
        expectScreen_ = G.Screen;
        if (key == ' ' || expectX_ == 585) expectX_ = -1;  // look again afterwards
        return key;
    }

    std::vector<uint8_t> ScreenWithoutHelicopter() const {
        std::vector<uint8_t> s(ScreenPixels(), ScreenPixels() + 640 * 480);
        for (int y = std::max<int>(0, G.HeliY); y <= std::min(479, G.HeliY + 30); ++y) {
            for (int x = std::max<int>(0, G.HeliX); x <= std::min(639, G.HeliX + 50); ++x) s[size_t(y) * 640 + x] = 7;
        }
        return s;
    }

    // A place the pilot may stand: its crash frame free now and after a sink.
    static bool Safe(const std::vector<uint8_t>& s, int x, int y) {
        return x >= 10 && x <= 585 && y >= 2 && y < 448 && HeliFrameFree(s, x, y) &&
               (x == 585 || HeliFrameFree(s, x, y + 4));
    }

    int FirstSolidLabel(const std::vector<uint8_t>& s, int x, int y, int dx, int dy) const {
        for (; x >= 0 && y >= 0 && x < 640 && y < 480; x += dx, y += dy) {
            if (!Free(s, x, y)) return level_.screens[size_t(G.Screen - 1)].digLabel[size_t(y) * 640 + x];
        }
        return 0;
    }

    // Whether the way to the right edge is open from (x, y) on `s`.
    static bool ExitOpen(const std::vector<uint8_t>& s, int x, int y) {
        std::vector<bool> seen(116 * 480, false);
        std::deque<std::pair<int, int>> queue = {{x, y}};
        while (!queue.empty()) {
            auto [cx, cy] = queue.front();
            queue.pop_front();
            if (cx == 585) return true;
            for (auto [dx, dy] : {std::pair{5, 0}, {-5, 0}, {0, 5}, {0, -5}}) {
                int nx = cx + dx, ny = cy + dy;
                if (!Safe(s, nx, ny) || seen[size_t((nx - 10) / 5) * 480 + size_t(ny)]) continue;
                seen[size_t((nx - 10) / 5) * 480 + size_t(ny)] = true;
                queue.emplace_back(nx, ny);
            }
        }
        return false;
    }

    // What to do at a reachable place when the exit cannot be reached: the
    // weapon that hits bricks from there, or a climb that opens the way.
    std::string ShotFrom(const std::vector<uint8_t>& s, int x, int y, int facing) const {
        if (facing == 0 && FirstSolidLabel(s, x + 53, y + 18, 1, 0)) return "1 ";
        if (facing == 1 && FirstSolidLabel(s, x - 3, y + 18, -1, 0)) return "1 ";
        if (FirstSolidLabel(s, x + 25, y + 33, 0, 1)) return "2 ";
        return "";
    }

    static bool ClimbOpensTheWay(const std::vector<uint8_t>& s, int x, int y) {
        int top = ClimbEnd(s, x, y);
        if (top < 0 || top > y - 40) return false;
        std::vector<uint8_t> swept = s;
        for (int row = top; row <= y + 50 && row < 480; ++row) {
            for (int column = x; column <= x + 50; ++column) swept[size_t(row) * 640 + column] = 7;
        }
        return ExitOpen(swept, x, top);
    }

    // A search from where the helicopter stands, facing included, to the
    // exit or else to the nearest place to shoot or climb from.
    void MakePlan() {
        std::vector<uint8_t> s = ScreenWithoutHelicopter();
        auto id = [](int x, int y, int f) { return (size_t((x - 10) / 5) * 480 + size_t(y)) * 2 + size_t(f); };
        std::vector<int32_t> from(116 * 480 * 2, -1);
        std::vector<char> move(from.size(), 0);
        std::deque<size_t> queue;
        size_t start = id(G.HeliX, G.HeliY, G.HeliFacing);
        from[start] = int32_t(start);
        queue.push_back(start);
        size_t goal = SIZE_MAX;
        std::string tail;
        std::vector<size_t> order;
        while (!queue.empty() && goal == SIZE_MAX) {
            size_t i = queue.front();
            queue.pop_front();
            order.push_back(i);
            int f = int(i % 2), y = int(i / 2 % 480), x = int(i / 2 / 480) * 5 + 10;
            if (x == 585) goal = i;
            const std::pair<char, std::array<int, 3>> moves[] = {
                {'H', {0, -5, f}}, {'P', {0, 5, f}}, {'K', {-5, 0, 1}}, {'M', {5, 0, 0}}};
            for (const auto& [key, d] : moves) {
                if (!Safe(s, x + d[0], y + d[1])) continue;
                size_t j = id(x + d[0], y + d[1], d[2]);
                if (from[j] != -1) continue;
                from[j] = int32_t(i);
                move[j] = key;
                queue.push_back(j);
            }
        }
        // No way to the exit: the nearest place to shoot bricks from, or
        // else the nearest climb that opens the way.
        for (size_t k = 0; goal == SIZE_MAX && k < order.size(); ++k) {
            size_t i = order[k];
            tail = ShotFrom(s, int(i / 2 / 480) * 5 + 10, int(i / 2 % 480), int(i % 2));
            if (!tail.empty()) goal = i;
        }
        std::vector<bool> climbTried(116, false);
        for (size_t k = 0; goal == SIZE_MAX && k < order.size(); ++k) {
            size_t i = order[k];
            int x = int(i / 2 / 480) * 5 + 10;
            if (climbTried[size_t((x - 10) / 5)]) continue;
            climbTried[size_t((x - 10) / 5)] = true;
            if (ClimbOpensTheWay(s, x, int(i / 2 % 480))) {
                goal = i;
                tail = "3 ";
            }
        }
        if (goal == SIZE_MAX || shots > 100) {
            throw RunEnded{false, "no way on from " + std::to_string(G.HeliX) + "," + std::to_string(G.HeliY) +
                                      " on screen " + std::to_string(G.Screen)};
        }
        if (tail == "3 ") ++climbs;
        else if (!tail.empty()) ++shots;
        std::string path;
        for (size_t i = goal; from[i] != int32_t(i); i = size_t(from[i])) path += move[i];
        plan_.assign(path.rbegin(), path.rend());
        plan_.insert(plan_.end(), tail.begin(), tail.end());
        if (plan_.empty()) plan_.push_back('Z');
    }

    const BuiltLevel& level_;
    bool won_ = false;
    std::deque<char> plan_;
    bool settling_ = false;
    int expectX_ = -1, expectY_ = -1, expectScreen_ = -1;
};

// The built data copied into the current directory, the enemies of level
// `levelNumber` taken out.
inline void CopyBuiltDataWithoutEnemies(int levelNumber) {
    namespace fs = std::filesystem;
    fs::copy(ROTORCAVE_BUILD_DATA_DIR, fs::current_path(), fs::copy_options::recursive);
    for (int s = 1; s <= 5; ++s) {
        std::ofstream("level" + std::to_string(levelNumber) + "/" + std::to_string(s) + ".txt") << "0\r\n0\r\n";
    }
}

// The level as the builder makes it from the sources in data/.
inline BuiltLevel ShippedLevel(int levelNumber) {
    BuiltLevel level;
    std::string error;
    HeadlessHost canvas;
    UsePlatformHost(&canvas);
    EXPECT_TRUE(BuildLevel(std::string(ROTORCAVE_SOURCE_DIR) + "/data", levelNumber, level, error)) << error;
    UsePlatformHost(nullptr);
    return level;
}

// From the intro: play, the level, and the pilot at the keys.
inline void StartFromTheMenu(Pilot& pilot, int levelNumber) {
    pilot.WaitMicros(12'000'000);  // the intro
    pilot.Type(13);                // play
    for (int i = 1; i < levelNumber; ++i) pilot.Type('P');
    pilot.Type(13);
}

}  // namespace level_pilot
