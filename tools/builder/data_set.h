// The whole data set of the game, built from the sources in data/: the
// sprites (pixel art), the menu pictures (drawn), five levels of five
// screens (rendered from their descriptions) and the level names.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cave_render.h"
#include "level_check.h"
#include "level_rules.h"
#include "level_source.h"

// The level description data/levels/level<L>.txt, read and rendered.
struct BuiltLevel {
    LevelSource source;
    std::array<RenderedScreen, 5> screens;
};

// Reads and renders level `level` (1 to 5) from the source folder.
bool BuildLevel(const std::string& sourceDir, int level, BuiltLevel& built, std::string& error);

// The search screens of a built level, as the game shows them with `icon`
// as the weapon icon.
std::array<SearchScreen, 5> SearchScreensOf(const BuiltLevel& built, const Picture& icon);

// The rules of a fair level checked on a built level, and what they found.
LevelFacts CheckBuiltLevel(int number, const BuiltLevel& built, const Picture& icon);

// The level names of data/levels.txt, "Russian | English" each, and the
// two halves of one.
std::vector<std::string> LevelNames(const std::string& sourceDir);
std::string RussianName(const std::string& names);
std::string EnglishName(const std::string& names);

// Reads a sprite's pixel art, data/sprites/<name>.txt.
bool ReadSprite(const std::string& sourceDir, const std::string& name, Picture& picture, std::string& error);

// Builds everything into `outDir` (images/, level1/ .. level5/, levels.inf);
// with a `previewDir`, also a PNG of every picture and a contact sheet of
// the levels. Reports on standard output what each level's search found.
bool BuildDataSet(const std::string& sourceDir, const std::string& outDir, const std::string& previewDir,
                  std::string& error);
