// The key codes the game compares against, all of them: what ReadKey gives,
// a character or an extended key's scan code after its 0. A scan code and a
// letter share a number, so the arrows and the letters beside them in the
// help page steer alike.
#pragma once

#include <cstdint>

constexpr int16_t KeyCodeUp = 72;       // Up arrow, H
constexpr int16_t KeyCodeDown = 80;     // Down arrow, P
constexpr int16_t KeyCodeRight = 77;    // Right arrow, M
constexpr int16_t KeyCodeLeft = 75;     // Left arrow, K
constexpr int16_t KeyCodeFire = 32;     // Space
constexpr int16_t KeyCodeWeapon1 = 49;  // 1: the rocket
constexpr int16_t KeyCodeWeapon2 = 50;  // 2: the bomb
constexpr int16_t KeyCodeWeapon3 = 51;  // 3: the climb charge
constexpr int16_t KeyCodeEnter = 13;
constexpr int16_t KeyCodeEsc = 27;
