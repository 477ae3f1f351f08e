// Steering, weapon choice, the weapon icon and the slow sink.
#include <gtest/gtest.h>

#include "core/main_program.h"
#include "heli/controls.h"
#include "support/play_fixture.h"

using namespace play;

namespace {

struct KeyCase {
    const char* name;
    bool extended;  // an arrow: 0 first, then the code
    uint8_t code;
    uint8_t startFacing;
    int16_t startY;
    int dx, dy;
    uint8_t facing;
    int16_t lastKey;
};

// Two calls of HandleKey per case: a letter acts on the first, an arrow on
// the second, after its leading 0 has been read and matched nothing.
TEST(HandleKey, StepsAndTurnsOnePerKeyCode) {
    const KeyCase cases[] = {
        {"h", false, 'h', 0, 200, 0, -5, 0, 72},
        {"H", false, 'H', 0, 200, 0, -5, 0, 72},
        {"p", false, 'p', 0, 200, 0, 5, 0, 80},
        {"m facing right", false, 'm', 0, 200, 5, 0, 0, 77},
        {"k facing right", false, 'k', 0, 200, -5, 0, 1, 75},
        {"M facing left", false, 'M', 1, 200, 5, 0, 0, 77},
        {"Up arrow", true, 72, 0, 200, 0, -5, 0, 72},
        {"Down arrow", true, 80, 1, 200, 0, 5, 1, 80},
        {"Right arrow facing left", true, 77, 1, 200, 5, 0, 0, 77},
        {"Left arrow", true, 75, 0, 200, -5, 0, 1, 75},
        {"up past the top edge", false, 'h', 0, 2, 0, -5, 0, 72},
        {"a key that means nothing", false, 'z', 0, 200, 0, 0, 0, 'Z'},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.SetIdleLimitMicros(0);
        WriteIcons();
        StartPlay(100, c.startY);
        G.HeliFacing = c.startFacing;
        DrawHeli();
        if (c.extended) {
            m.host.TypeExtended(c.code);
        } else {
            m.host.Type(c.code);
        }
        HandleKey();
        if (c.extended) {
            EXPECT_EQ(G.LastKey, 0);
            EXPECT_EQ(G.HeliX, 100);
            EXPECT_EQ(G.HeliY, c.startY);
        }
        HandleKey();
        EXPECT_EQ(G.LastKey, c.lastKey);
        EXPECT_EQ(G.HeliX, 100 + c.dx);
        EXPECT_EQ(G.HeliY, c.startY + c.dy);
        EXPECT_EQ(G.HeliFacing, c.facing);
        if (G.HeliY > 0) {
            // The sprite of the new facing at the new place; the strip left
            // behind is free space.
            EXPECT_EQ(Pixel(G.HeliX + 25, G.HeliY + 15), c.facing == 0 ? HeliRightColour : HeliLeftColour);
            const int leftBehindX = c.dx > 0 ? 101 : c.dx < 0 ? 149 : 125;
            const int leftBehindY = c.dy > 0 ? G.HeliY - 3 : 215;
            if (c.dx != 0 || c.dy > 0) {
                EXPECT_EQ(Pixel(leftBehindX, leftBehindY), 7);
            }
        }
    }
}

TEST(HandleKey, WeaponKeysIncludingAnExtendedCodeThatEqualsADigit) {
    struct Case {
        bool extended;
        uint8_t code;
        uint8_t weapon;
    };
    const Case cases[] = {{false, '1', 1}, {false, '2', 2}, {false, '3', 3}, {true, 50, 2}, {false, '4', 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Machine m;
        m.host.SetIdleLimitMicros(0);
        WriteIcons();
        StartPlay(100, 200);
        G.Weapon = 3;
        if (c.extended) {
            m.host.TypeExtended(c.code);
        } else {
            m.host.Type(c.code);
        }
        HandleKey();
        HandleKey();
        EXPECT_EQ(G.Weapon, c.weapon);
        // The icon of the weapon now selected, drawn on the same call.
        EXPECT_EQ(Pixel(20, 461), c.weapon);
    }
}

TEST(HandleKey, WithoutAKeyStillDrawsTheIconAndMovesTheProjectiles) {
    Machine m;
    m.host.SetIdleLimitMicros(0);
    WriteIcons();
    StartPlay(100, 200);
    G.Weapon = 2;
    G.LastKey = 77;
    G.Rocket = Projectile{200, 100, 0, 0};
    G.Bomb = BombRecord{300, 100, 0};
    Wall(0, 440, 100, 479, 6);  // where the icon goes
    HandleKey();
    EXPECT_EQ(G.LastKey, 77);
    EXPECT_EQ(G.HeliX, 100);
    EXPECT_EQ(G.HeliY, 200);
    EXPECT_EQ(G.Weapon, 2);
    EXPECT_EQ(G.Rocket.X, 202);
    EXPECT_EQ(G.Bomb.Y, 102);
    EXPECT_EQ(Pixel(20, 461), 2);
    // The icon's grey frame is left out: what was there shows through.
    EXPECT_EQ(Pixel(10, 451), 6);
}

// The rocket steps first, then the bomb: where the two cross, the bomb is
// drawn over the rocket, and the fill is left at the bomb's red. (The
// tick's own steps come the other way round, bomb first.)
TEST(HandleKey, MovesTheRocketBeforeTheBomb) {
    Machine m;
    m.host.SetIdleLimitMicros(0);
    WriteIcons();
    StartPlay(100, 100);
    G.Rocket = Projectile{300, 200, 0, 0};
    G.Bomb = BombRecord{310, 195, 0};
    HandleKey();
    ASSERT_EQ(G.Rocket.X, 302);
    ASSERT_EQ(G.Bomb.Y, 197);
    EXPECT_EQ(Pixel(310, 201), 4);
    EXPECT_EQ(Pixel(303, 201), RocketColour);
    EXPECT_EQ(GetFillColor(), 4);
}

TEST(HandleKey, IconGhostsThroughTheNextOne) {
    Machine m;
    m.host.SetIdleLimitMicros(0);
    Picture across(20, 20, 7), down(20, 20, 7);
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 4; ++j) {
            across.at(i, j) = 1;  // a bar along the top
            down.at(j, i) = 2;    // a bar down the left side
        }
    }
    WriteGamePicture("images\\wea1.stg", across);
    WriteGamePicture("images\\wea2.stg", down);
    StartPlay(100, 200);
    HandleKey();
    m.host.Type('2');
    HandleKey();
    EXPECT_EQ(Pixel(10 + 15, 451 + 1), 1);  // the old icon where the new one is grey
    EXPECT_EQ(Pixel(10 + 1, 451 + 1), 2);
    EXPECT_EQ(Pixel(10 + 1, 451 + 15), 2);
    EXPECT_EQ(Pixel(10 + 15, 451 + 15), 7);
}

TEST(Drift, SinksFourPixelsOnEvery101stTick) {
    Machine m;
    m.host.SetIdleLimitMicros(0);
    WriteIcons();
    StartPlay(100, 200);
    for (int tick = 1; tick <= 100; ++tick) GameTick();
    EXPECT_EQ(G.HeliY, 200);
    EXPECT_EQ(G.DriftCounter, 100);
    GameTick();
    EXPECT_EQ(G.HeliY, 204);
    EXPECT_EQ(G.DriftCounter, 0);
    EXPECT_EQ(Pixel(125, 202), 7);
    EXPECT_EQ(Pixel(125, 232), HeliRightColour);
    for (int tick = 1; tick <= 100; ++tick) GameTick();
    EXPECT_EQ(G.HeliY, 204);
    GameTick();
    EXPECT_EQ(G.HeliY, 208);
}

// A broken icon ends the program: graphics stopped with the sprites
// released, the message on the console, a key awaited, exit code 0.
TEST(HandleKey, MissingOrBrokenIconIsFatal) {
    struct Case {
        uint8_t weapon;
        bool broken;  // present but not 4 bits a pixel
        const char* message;
    };
    const Case cases[] = {
        {1, false, " Ошибка файла images\\wea1.stg! "},
        {2, true, " Ошибка файла images\\wea2.stg! "},
        {3, false, " Ошибка файла images\\wea3.stg! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Machine m;
        WriteIcons();
        const std::string name = "images\\wea" + std::to_string(c.weapon) + ".stg";
        if (c.broken) {
            std::vector<uint8_t> bytes = EncodeBmp(Picture(20, 20, 3));
            bytes[28] = 8;
            WriteGameFile(name, std::string(bytes.begin(), bytes.end()));
        } else {
            RemoveGameFile(name);
        }
        m.host.WaitMicros(1'000'000);  // a key for the message, not for HandleKey
        m.host.Type(' ');
        const int code = m.Run([&] {
            StartPlay(100, 200);
            G.Weapon = c.weapon;
            HandleKey();
        });
        EXPECT_EQ(code, FileFailureExitCode);
        EXPECT_NE(m.host.ConsoleOutput().find(std::string(c.message) + "\n"), std::string::npos);
        EXPECT_TRUE(m.host.ScriptDone());
        EXPECT_FALSE(GraphicsActive());
        EXPECT_EQ(LiveHeapBlocks(), 0);
        EXPECT_EQ(m.host.Tone(), 0);
    }
}

}  // namespace
