// Enemies for tests of play: round pictures of both kinds that the wiping
// disc covers, and slots filled by hand.
#pragma once

#include <cstdint>
#include <string>

#include "core/file_failure.h"
#include "core/game_state.h"
#include "support/play_fixture.h"
#include "support/test_support.h"

namespace enemies {

constexpr uint8_t ChaserColour = 9;    // kind 1
constexpr uint8_t ShooterColour = 10;  // kind 2
constexpr char WreckMessage[] = " Ошибка файла images\\dead.stg! ";

// A disc of radius 12 in a 31 x 30 grey picture. Drawn at (X, Y) it is
// centred on (X + 15, Y + 15), well inside the wiping disc of radius 15.
inline Picture RoundEnemy(uint8_t colour) {
    Picture p(31, 30, 7);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 31; ++x)
            if ((x - 15) * (x - 15) + (y - 14) * (y - 14) <= 144) p.at(x, y) = colour;
    return p;
}

// The whole of the wiping disc of radius 15 round (X + 15, Y + 15), as far
// as a 31 x 30 picture drawn at (X, Y) reaches (its rows start one lower):
// out to the picture's edges at their middles.
inline Picture DiscEnemy(uint8_t colour) {
    Picture p(31, 30, 7);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 31; ++x)
            if ((x - 15) * (x - 15) + (y + 1 - 15) * (y + 1 - 15) <= 225) p.at(x, y) = colour;
    return p;
}

inline void WriteEnemyPictures() {
    WriteGamePicture("images\\ene1.stg", RoundEnemy(ChaserColour));
    WriteGamePicture("images\\ene2.stg", RoundEnemy(ShooterColour));
}

inline Enemy& Slot(int kind, int slot) { return kind == 1 ? G.Enemies1[slot] : G.Enemies2[slot]; }

inline void Place(int kind, int slot, int16_t x, int16_t y) { Slot(kind, slot) = Enemy{1, x, y, 0}; }

inline uint8_t KindColour(int kind) { return kind == 1 ? ChaserColour : ShooterColour; }

// The console shows the wreck's file error: the helicopter was destroyed
// and, without a wreck picture, the program ended there.
inline bool Wrecked(const HeadlessHost& host) {
    return host.ConsoleOutput().find(WreckMessage) != std::string::npos;
}

}  // namespace enemies
