/*
 * Builds the DOS names of the data files; All joins the fixed names with those ScreenFile makes
 * for each level and screen.
 */
#include "core/data_files.h"

#include "dos/dos.h"

namespace DataFile {

std::string ScreenFile(int level, int screen, std::string_view extension) {
    return "level" + Str(level) + "\\" + Str(screen) + "." + std::string(extension);
}

// 14 pictures, 3 icons, the victory picture, 5 x 5 x 2 screen files and the level names make 69. A
// new fixed name must be added here by hand.
std::vector<std::string> All() {
    std::vector<std::string> names{Intro,       Menu,       KeysPage,    AboutPage, LevelSelection, HeliRight,
                                   HeliLeft,    HeliUp,     RocketLeft,  RocketRight, EnemyRocket,  Chaser,
                                   Shooter,     Wreck};
    for (const char* icon : WeaponIcons) names.emplace_back(icon);
    names.emplace_back(Victory);
    for (int level = 1; level <= Levels; ++level) {
        for (int screen = 1; screen <= ScreensPerLevel; ++screen) {
            names.push_back(ScreenFile(level, screen, "bmp"));
            names.push_back(ScreenFile(level, screen, "txt"));
        }
    }
    names.emplace_back(LevelNames);
    return names;
}

}  // namespace DataFile
