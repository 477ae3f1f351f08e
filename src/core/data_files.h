// The game's data files, by the DOS names the game opens them by: its
// pictures, each screen's picture and enemy file, and the level names. The
// game loads by these names, and a demo's data checksum reads this same
// table, so every file the game reads is one the checksum counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace DataFile {

constexpr const char* Intro = "images\\intro.stg";
constexpr const char* Menu = "images\\menu.stg";
constexpr const char* KeysPage = "images\\keyboard.stg";
constexpr const char* AboutPage = "images\\about.stg";
constexpr const char* LevelSelection = "images\\level.stg";
constexpr const char* HeliRight = "images\\helr.stg";  // also the menus' cursor
constexpr const char* HeliLeft = "images\\hell.stg";
constexpr const char* HeliUp = "images\\helup.stg";
constexpr const char* RocketLeft = "images\\rocl.stg";
constexpr const char* RocketRight = "images\\rocr.stg";
constexpr const char* EnemyRocket = "images\\eneroc.stg";
constexpr const char* Chaser = "images\\ene1.stg";
constexpr const char* Shooter = "images\\ene2.stg";
constexpr const char* Wreck = "images\\dead.stg";
constexpr const char* WeaponIcons[] = {"images\\wea1.stg", "images\\wea2.stg", "images\\wea3.stg"};
constexpr const char* Victory = "images\\win.bmp";
constexpr const char* LevelNames = "levels.inf";

constexpr int Levels = 5;
constexpr int ScreensPerLevel = 5;

// "level<L>\<S>.bmp" or "level<L>\<S>.txt".
std::string ScreenFile(int level, int screen, std::string_view extension);

// Every file above, in a fixed order: the pictures, each screen's picture
// and enemy file, the level names.
std::vector<std::string> All();

}  // namespace DataFile
