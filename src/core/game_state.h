// The whole state of the game: plain global records, all zero when the
// program starts. Every step of the game tick reads and writes them
// directly, and draws directly on the screen, which is state too: a pixel
// of colour 7 is free space and any other colour is solid.
#pragma once

#include <cstdint>

#include "dos/graph.h"

constexpr uint16_t BackgroundColor = 7;

// The player's rocket and each enemy rocket: a 19 x 7 picture at (X, Y).
struct Projectile {
    int16_t X;
    int16_t Y;
    uint8_t Dir;   // 0 flying right, 1 flying left
    uint8_t Idle;  // 1: nothing in flight
};

// The player's bomb: a disc of radius 5 centred on (X, Y).
struct BombRecord {
    int16_t X;
    int16_t Y;
    uint8_t Idle;
};

// One enemy slot: its picture is drawn with its top-left at (X, Y).
struct Enemy {
    uint8_t Active;  // the slot holds an enemy of the current screen
    int16_t X;
    int16_t Y;
    uint8_t Dead;
};

// Enemy tables and enemy rockets are indexed 1 to 3, as the game counts
// them; element 0 is never used.
constexpr int EnemySlots = 3;

struct GameState {
    int16_t HeliX;
    int16_t HeliY;
    uint8_t HeliFacing;  // 0 right, 1 left
    Projectile Rocket;
    BombRecord Bomb;
    Projectile EnemyRockets[EnemySlots + 1];
    Enemy Enemies1[EnemySlots + 1];
    Enemy Enemies2[EnemySlots + 1];
    void* HeliRightSprite;
    void* HeliLeftSprite;
    void* RocketRightSprite;
    void* RocketLeftSprite;
    void* HeliUpSprite;
    void* EnemyRocketSprite;
    uint16_t HeliSpriteSize;
    uint16_t RocketSpriteSize;
    uint16_t HeliUpSpriteSize;
    uint16_t EnemyRocketSpriteSize;
    int16_t LastKey;
    int16_t LoadResult;
    int16_t DriftCounter;
    int16_t KeyUp;
    int16_t KeyDown;
    int16_t KeyRight;
    int16_t KeyLeft;
    int16_t KeyFire;
    int16_t KeyWeapon1;
    int16_t KeyWeapon2;
    int16_t KeyWeapon3;
    uint8_t Weapon;  // 1 rocket, 2 bomb, 3 climb charge
    uint8_t Level;   // 1 to 5
    uint8_t Screen;  // 1 to 5
    PaletteType DefaultPalette;
};

// The one game state of the program. Game code names its fields through the
// reference `G` (G.HeliX, G.Rocket.Idle, ...).
extern GameState G;

// Back to the power-on state: every field zero, sprite handles empty.
void ClearGameState();

// The helicopter sprite of the current facing at (HeliX, HeliY).
void DrawHeli();
// The helicopter's 51 x 31 box painted in colour 7; leaves the fill at
// solid colour 7.
void EraseHeli();
