// The difficulty table of the docs, made from what the level checks found.
#include <string>

#include "level_rules.h"

namespace {

// Only exactly 1 takes the singular, so 0 would read "0 bats"; the callers leave zero counts out.
std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Two bats and one gunner give "2 bats, 1 gunner". A screen without enemies gives a dash, so its
// table cell is not blank.
std::string Enemies(const ScreenFacts& s) {
    std::string text;
    if (s.bats > 0) text = Count(s.bats, "bat", "bats");
    if (s.gunners > 0) text += (text.empty() ? "" : ", ") + Count(s.gunners, "gunner", "gunners");
    return text.empty() ? "—" : text;
}

// Screens with nothing to do are skipped, so each part carries its own screen number: one wall
// taking two rockets and a climb on screen 3 give "3: 1 wall (2 rockets), the climb".
std::string Digging(const LevelFacts& level) {
    std::string text;
    auto add = [&](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
    for (size_t s = 0; s < level.screens.size(); ++s) {
        const ScreenFacts& f = level.screens[s];
        std::string here;
        if (f.rocketWalls > 0) here += Count(f.rocketWalls, "wall", "walls") + " (" + Count(f.rockets, "rocket", "rockets") + ")";
        if (f.bombFloors > 0) {
            here += (here.empty() ? "" : ", ") + Count(f.bombFloors, "floor", "floors") + " (" + Count(f.bombs, "bomb", "bombs") + ")";
        }
        if (f.climb) here += std::string(here.empty() ? "" : ", ") + "the climb";
        if (!here.empty()) add(std::to_string(s + 1) + ": " + here);
    }
    return text.empty() ? "nothing" : text;
}

}  // namespace

std::string DifficultyTable(const std::array<LevelFacts, 5>& levels, const std::vector<std::string>& names) {
    std::string table =
        "| level | screen 1 | screen 2 | screen 3 | screen 4 | screen 5 | narrowest | to dig or climb (screen: what) |\n"
        "|---|---|---|---|---|---|---|---|\n";
    for (size_t l = 0; l < levels.size(); ++l) {
        // There may be fewer names than levels; a level past the end of the list keeps its number
        // and an empty name.
        std::string name = l < names.size() ? names[l] : "";
        // The bar has to go: left in the name, it would start a new cell and shift the rest of the
        // row. A name without one is used as it stands.
        size_t bar = name.find('|');
        if (bar != std::string::npos) {
            std::string russian = name.substr(0, bar), english = name.substr(bar + 1);
            while (!russian.empty() && russian.back() == ' ') russian.pop_back();
            while (!english.empty() && english.front() == ' ') english.erase(0, 1);
            name = russian + " (" + english + ")";
        }
        // Starts at the full screen height and can only go down, to the smallest value among the
        // five screens.
        int narrowest = 480;
        for (const ScreenFacts& s : levels[l].screens) narrowest = std::min(narrowest, s.narrowest);
        table += "| " + std::to_string(l + 1) + " " + name;
        for (const ScreenFacts& s : levels[l].screens) table += " | " + Enemies(s);
        table += " | " + std::to_string(narrowest) + " px | " + Digging(levels[l]) + " |\n";
    }
    return table;
}
