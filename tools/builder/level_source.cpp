/*
 * Turns the text of a level into a LevelSource, line by line, and writes a screen's enemies out as
 * text. ParseLevelSource takes the keyword off each line and hands the remaining words to
 * ReadOutline, ReadShape or ReadInts, which get their numbers through ToInt and return false on
 * what they cannot read. Cave lines go to the screen named last, so a screen line must come before
 * them. The first fault ends the reading with a message.
 */
#include "level_source.h"

#include <algorithm>
#include <sstream>

namespace {

// Accepts only digits with an optional minus, so "+5", "4.5" and a lone "-" fail. Six characters
// at most keep the value between -99999 and 999999, so std::stoi below cannot go out of range and
// throw.
bool ToInt(const std::string& word, int& value) {
    if (word.empty() || word.size() > 6) return false;
    size_t start = (word[0] == '-') ? 1 : 0;
    if (start == word.size()) return false;
    for (size_t i = start; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
    }
    value = std::stoi(word);
    return true;
}

// Reads n integers from the rest of the line.
bool ReadInts(std::istringstream& words, int n, int* out) {
    for (int i = 0; i < n; ++i) {
        std::string word;
        if (!(words >> word) || !ToInt(word, out[i])) return false;
    }
    // A word left over fails the line: a rect with five numbers is refused, not cut to four.
    std::string extra;
    return !(words >> extra);
}

// Clears the outline first, so a second ceiling or floor line for a screen replaces the earlier
// one, whereas shapes add up.
bool ReadOutline(std::istringstream& words, std::vector<OutlinePoint>& outline) {
    std::string pair;
    outline.clear();
    while (words >> pair) {
        size_t comma = pair.find(',');
        OutlinePoint point;
        // The pair is cut at its first comma: "120,4" gives 120 and 4. "1,2,3" fails because ToInt
        // refuses "2,3", and a space after the comma leaves an empty y, which fails too.
        if (comma == std::string::npos || !ToInt(pair.substr(0, comma), point.x) ||
            !ToInt(pair.substr(comma + 1), point.y)) {
            return false;
        }
        // An equal x is refused as well, so no column gets two heights.
        if (!outline.empty() && point.x <= outline.back().x) return false;
        outline.push_back(point);
    }
    return !outline.empty();
}

// Collects the numbers in v and copies them to a..d at the end; circles and spikes have three, so
// their d stays 0. On false the shape may be half filled, and the caller drops it.
bool ReadShape(const std::string& what, std::istringstream& words, CaveShape& shape) {
    std::string form;
    int v[4] = {0, 0, 0, 0};
    if (what == "stalactite" || what == "stalagmite") {
        shape.kind = what == "stalactite" ? CaveShape::Stalactite : CaveShape::Stalagmite;
        if (!ReadInts(words, 3, v)) return false;
    } else {
        if (what == "dig") {
            std::string weapon;
            words >> weapon;
            if (weapon == "rocket") shape.weapon = DigWeapon::Rocket;
            else if (weapon == "bomb") shape.weapon = DigWeapon::Bomb;
            else return false;
        }
        words >> form;
        bool circle = form == "circle";
        if (!circle && form != "rect") return false;
        if (what == "dig") {
            // The shape, then "shots N".
            std::string word;
            for (int i = 0; i < (circle ? 3 : 4); ++i) {
                if (!(words >> word) || !ToInt(word, v[i])) return false;
            }
            // The shape's numbers are read one by one above because ReadInts would reject the word
            // "shots" after them. Here it reads the count and refuses anything that follows.
            if (!(words >> word) || word != "shots" || !ReadInts(words, 1, &shape.shots)) return false;
            if (shape.shots < 1 || shape.shots > MaxShotsPerDig) return false;
        } else if (!ReadInts(words, circle ? 3 : 4, v)) {
            return false;
        }
        if (what == "rock") shape.kind = circle ? CaveShape::RockCircle : CaveShape::RockRect;
        else if (what == "free") shape.kind = circle ? CaveShape::FreeCircle : CaveShape::FreeRect;
        else shape.kind = circle ? CaveShape::DigCircle : CaveShape::DigRect;
        // Corners must come as left top, then right bottom; equal coordinates pass, giving a rect
        // one pixel wide or high.
        if (!circle && (v[2] < v[0] || v[3] < v[1])) return false;
    }
    shape.a = v[0];
    shape.b = v[1];
    shape.c = v[2];
    shape.d = v[3];
    return true;
}

}  // namespace

bool ParseLevelSource(const std::string& text, LevelSource& level, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    int screen = -1;
    int tightStretches = 0;
    // Starts from the defaults, so nothing of an earlier level stays in `level`. After a fault it
    // holds whatever was read up to then.
    level = LevelSource();
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message matches the one in an
        // editor.
        ++number;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (keyword == "theme") {
            if (!(words >> level.theme)) return fail("theme needs a name");
            continue;
        }
        if (keyword == "teaches") {
            level.teaches = true;
            continue;
        }
        if (keyword == "rough") {
            int v = 0;
            if (!ReadInts(words, 1, &v) || v < 0 || v > 20) return fail("rough needs 0..20");
            level.rough = v;
            continue;
        }
        if (keyword == "screen") {
            int v = 0;
            if (!ReadInts(words, 1, &v) || v < 1 || v > 5) return fail("screen needs 1..5");
            screen = v - 1;
            continue;
        }
        // The keywords handled above belong to the whole level and may stand anywhere; from here
        // on a line needs a screen. Naming a screen again goes on filling the same one.
        if (screen < 0) return fail("'" + keyword + "' before the first screen");
        ScreenSource& s = level.screens[size_t(screen)];
        if (keyword == "ceiling" || keyword == "floor") {
            if (!ReadOutline(words, keyword == "ceiling" ? s.ceiling : s.floor)) {
                return fail(keyword + " needs x,y points with x rising");
            }
        } else if (keyword == "rock" || keyword == "free" || keyword == "dig" || keyword == "stalactite" ||
                   keyword == "stalagmite") {
            CaveShape shape;
            if (!ReadShape(keyword, words, shape)) {
                return fail("cannot read this " + keyword +
                            (keyword == "dig" ? " (dig rocket|bomb rect|circle ... shots 1.." +
                                                    std::to_string(MaxShotsPerDig) + ")"
                                              : ""));
            }
            s.shapes.push_back(shape);
        } else if (keyword == "enemy1" || keyword == "enemy2") {
            int v[2];
            if (!ReadInts(words, 2, v)) return fail(keyword + " needs x and y");
            auto& list = keyword == "enemy1" ? s.enemies1 : s.enemies2;
            if (list.size() >= 3) return fail("at most three enemies of a kind on a screen");
            list.push_back({v[0], v[1]});
        } else if (keyword == "tight") {
            int v[2];
            if (!ReadInts(words, 2, v) || v[1] < v[0]) return fail("tight needs the first and last column");
            // Both ends count: 300 to 360 is 61 columns, 0 to 119 just passes and 0 to 120 is
            // refused.
            if (v[1] - v[0] + 1 > MaxTightColumns) {
                return fail("a tight stretch is at most " + std::to_string(MaxTightColumns) + " columns");
            }
            // The counter runs over all five screens, so a second stretch fails even on another
            // screen.
            if (++tightStretches > 1) return fail("at most one tight stretch a level");
            s.tight = {v[0], v[1]};
        } else if (keyword == "climb") {
            int v = 0;
            if (!ReadInts(words, 1, &v)) return fail("climb needs the helicopter's x");
            s.climbColumns.push_back(v);
        } else {
            return fail("unknown keyword '" + keyword + "'");
        }
    }
    // A screen the text never names is caught here too, as its outlines are still empty. The fault
    // belongs to no single line, so the message names the screen.
    for (size_t i = 0; i < level.screens.size(); ++i) {
        if (level.screens[i].ceiling.empty() || level.screens[i].floor.empty()) {
            error = "screen " + std::to_string(i + 1) + " needs a ceiling and a floor";
            return false;
        }
    }
    return true;
}

std::string EnemyFileText(const ScreenSource& screen) {
    std::string text;
    auto line = [&](int value) { text += std::to_string(value) + "\r\n"; };
    line(int(screen.enemies1.size()));
    line(int(screen.enemies2.size()));
    for (const EnemyStart& e : screen.enemies1) {
        line(e.x);
        line(e.y);
    }
    for (const EnemyStart& e : screen.enemies2) {
        line(e.x);
        line(e.y);
    }
    return text;
}
