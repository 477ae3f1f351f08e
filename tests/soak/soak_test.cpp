// A long headless player: random keys, every shipped level, games ended by
// crashes, rams, victories and Esc, and after every tick the game's state,
// the heap and the stack checked. The real program runs from its intro;
// its play watcher hears every tick, checks it and types the next key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "core/game_state.h"
#include "core/main_program.h"
#include "core/play_watch.h"
#include "dos/dos.h"
#include "dos/graph.h"
#include "dos/platform.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t ScanUp = 72, ScanDown = 80, ScanRight = 77, ScanLeft = 75;
constexpr uint8_t Enter = 13, Esc = 27;
constexpr uint16_t OneSecond = 40000;
constexpr int PauseSeconds = 5;
constexpr int SpriteBuffers = 6;

uintptr_t StackHere() {
    volatile char here = 0;
    return reinterpret_cast<uintptr_t>(&here);
}

class Player {
public:
    Player(HeadlessHost& host, uint32_t seed, bool onlyRight) : host_(host), random_(seed), onlyRight_(onlyRight) {
        // A game ended by a crash, a ram or a victory pauses five seconds and
        // then asks the menus: the answer is queued at the pause's start.
        host_.onDelay = [this](uint16_t units) {
            lowestStack_ = std::min(lowestStack_, StackHere());
            // The intro's seconds are no game's end.
            if (units != OneSecond || !played_) return;
            if (pauseSeconds_++ % PauseSeconds == 0) {
                ++endings_;
                // The state still is the game that ended.
                if (G.Screen == 5 && G.HeliX + 50 > 630) ++victories_;
                AnswerMenus();
            }
        };
    }

    // From the main menu with its cursor anywhere (a scan code left over from
    // an arrow may move it first): play, then the next level in turn.
    void AnswerMenus() {
        for (int i = 0; i < 4; ++i) host_.TypeExtended(ScanUp);
        host_.Type(Enter);
        for (int i = 0; i < 5; ++i) host_.TypeExtended(ScanUp);
        const int level = nextLevel_;
        nextLevel_ = nextLevel_ % 5 + 1;
        for (int i = 1; i < level; ++i) host_.TypeExtended(ScanDown);
        host_.Type(Enter);
    }

    // One key for the next tick, or none; mostly onwards to the right.
    void TypeRandomKey() {
        if (onlyRight_) {
            host_.Type('M');
            return;
        }
        switch (random_() % 20) {
            case 0: case 1: case 2: case 3: case 4: host_.Type('M'); break;
            case 5: host_.TypeExtended(ScanRight); break;
            case 6: host_.Type('H'); break;
            case 7: host_.Type('3'); break;
            case 8: host_.TypeExtended(ScanUp); break;
            case 9: host_.Type('P'); break;
            case 10: host_.TypeExtended(ScanDown); break;
            case 11: host_.Type('K'); break;
            case 12: host_.TypeExtended(ScanLeft); break;
            case 13: host_.Type(' '); break;
            case 14: host_.Type(uint8_t('1' + random_() % 3)); break;
            case 15: if (random_() % 50 == 0) host_.Type(Esc); break;
            default: break;  // a tick without a key
        }
    }

    uint32_t endings_ = 0;
    uint32_t victories_ = 0;
    bool played_ = false;  // a game has started
    uintptr_t lowestStack_ = UINTPTR_MAX;

private:
    HeadlessHost& host_;
    std::mt19937 random_;
    bool onlyRight_;
    uint32_t pauseSeconds_ = 0;
    int nextLevel_ = 1;
};

// What must hold after every tick of a game in progress.
void CheckState(long tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    ASSERT_GE(G.Level, 1);
    ASSERT_LE(G.Level, 5);
    ASSERT_GE(G.Screen, 1);
    ASSERT_LE(G.Screen, 5);
    ASSERT_GE(G.Weapon, 1);
    ASSERT_LE(G.Weapon, 3);
    ASSERT_LE(G.HeliFacing, 1);
    ASSERT_LE(G.Rocket.Idle, 1);
    ASSERT_LE(G.Bomb.Idle, 1);
    for (int i = 1; i <= EnemySlots; ++i) {
        ASSERT_LE(G.EnemyRockets[i].Idle, 1);
        ASSERT_LE(G.Enemies1[i].Active, 1);
        ASSERT_LE(G.Enemies2[i].Active, 1);
    }
    ASSERT_EQ(G.Enemies1[0].Active, 0);
    ASSERT_EQ(G.Enemies2[0].Active, 0);
    // The six sprites of this game and nothing else.
    ASSERT_EQ(LiveHeapBlocks(), SpriteBuffers);
    ASSERT_NE(G.HeliRightSprite, nullptr);
    ASSERT_NE(G.EnemyRocketSprite, nullptr);
}

struct SoakResult {
    long ticks = 0;
    uint32_t endings = 0;  // crashes, rams and victories
    uint32_t victories = 0;
    int escapes = 0;
    uint64_t virtualSeconds = 0;
};

// The soak run under way, as the play watcher below sees it.
struct SoakRun {
    HeadlessHost* host = nullptr;
    Player* player = nullptr;
    SoakResult result;
    long tickGoal = 0;
    const void* sprites = nullptr;  // the sprite buffers of the game in play
    uint32_t endingsSoFar = 0;
    uintptr_t stackAfterFirstGames = 0;
};
SoakRun Run;

// Thrown from the watcher to end the run: the goal was reached, or a check
// failed.
struct SoakOver {};

void SoakGameStarted() {
    EXPECT_EQ(LiveHeapBlocks(), 0) << "sprites left from the game before, tick " << Run.result.ticks;
    Run.sprites = nullptr;
    Run.player->played_ = true;
}

void SoakGameEnded(GameEnd how) {
    if (how != GameEnd::Esc) return;
    ++Run.result.escapes;
    Run.player->AnswerMenus();
}

// After every tick: the state checked, and the next tick's key typed.
void SoakTickPlayed() {
    SoakResult& result = Run.result;
    ++result.ticks;
    Run.host->ClearLogs();  // the logs would grow for ever
    CheckState(result.ticks);
    if (::testing::Test::HasFatalFailure()) throw SoakOver{};
    // The sprites of a game stay the same buffers until it ends.
    if (Run.sprites != nullptr && Run.player->endings_ == Run.endingsSoFar && G.HeliRightSprite != Run.sprites) {
        ADD_FAILURE() << "sprites taken anew during a game, tick " << result.ticks;
        throw SoakOver{};
    }
    Run.sprites = G.HeliRightSprite;
    Run.endingsSoFar = Run.player->endings_;
    if (result.ticks == Run.tickGoal / 10) Run.stackAfterFirstGames = Run.player->lowestStack_;
    if (result.ticks == Run.tickGoal) throw SoakOver{};
    // A tick that read Esc is the game's last: the menus come next.
    if (Run.host->ScriptDone() && G.LastKey != Esc) Run.player->TypeRandomKey();
}

constexpr PlayWatcher SoakWatcher{SoakGameStarted, SoakGameEnded, SoakTickPlayed};

// Plays `ticks` ticks of the whole program, from its intro, on the data in
// the current directory.
SoakResult Soak(uint32_t seed, long ticks, bool onlyRight) {
    HeadlessHost host;
    UsePlatformHost(&host);
    ClearGameState();
    host.SetIdleLimitMicros(120'000'000);
    Player player(host, seed, onlyRight);
    Run = SoakRun{&host, &player, {}, ticks};
    WatchPlay(&SoakWatcher);
    // Typed during the intro, they wait for the menus.
    player.AnswerMenus();
    try {
        RotorCave();
    } catch (const SoakOver&) {
    } catch (const ProgramHalt& halt) {
        ADD_FAILURE() << "the program ended with code " << halt.code << " at tick " << Run.result.ticks
                      << ": " << host.ConsoleOutput();
    } catch (const ScriptExhausted& stuck) {
        ADD_FAILURE() << stuck.what() << " at tick " << Run.result.ticks;
    }
    WatchPlay(nullptr);
    SoakResult result = Run.result;
    result.endings = player.endings_;
    result.victories = player.victories_;
    result.virtualSeconds = host.Now() / 1'000'000;
    // A game ended inside a step returns into that step: the stack reached
    // in later games lies no deeper than in the first ones.
    EXPECT_GE(player.lowestStack_ + 4096, Run.stackAfterFirstGames) << "the stack grew from game to game";
    UsePlatformHost(nullptr);
    return result;
}

// A copy of the shipped data in a scratch directory, the current directory.
class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(ROTORCAVE_BUILD_DATA_DIR, dir_.Path(), fs::copy_options::recursive);
    }
    ScratchDir dir_;
};

void Report(const char* what, const SoakResult& r) {
    std::printf("%s: %ld ticks, %u games ended inside a tick (%u by a victory), %d by Esc, %llu s of play\n",
                what, r.ticks, unsigned(r.endings), unsigned(r.victories), r.escapes,
                (unsigned long long)r.virtualSeconds);
}

}  // namespace

TEST_F(ShippedData, RandomPlayOnEveryLevelKeepsStateHeapAndStackFlat) {
    ASSERT_TRUE(fs::exists("levels.inf")) << "build the game data first (target gamedata)";
    long total = 0;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        const SoakResult r = Soak(seed, 50'000, false);
        Report(("seed " + std::to_string(seed)).c_str(), r);
        ASSERT_FALSE(HasFailure());
        EXPECT_GT(r.endings, 20u);
        total += r.ticks;
    }
    EXPECT_EQ(total, 200'000);
}

// Five empty screens a level: flying on to the right wins again and again,
// each victory ending inside the tick that flew off the fifth screen.
TEST(SoakVictories, EveryVictoryReturnsIntoItsTick) {
    Machine m;
    WriteMinimalDataSet();
    UsePlatformHost(nullptr);
    const SoakResult r = Soak(7, 20'000, true);
    Report("victories", r);
    EXPECT_GE(r.victories, 10u);
    EXPECT_EQ(r.victories, r.endings);
}
