/*
 * Builds the game's data folder from text sources: sprites, five levels of five screens, menu
 * pages and level names, with previews on request. BuildDataSet sets the order, and later stages
 * use earlier results: the level checks need the weapon icon, and the menus need sprites and
 * rendered screens. The reading, parsing and writing helpers pass a failure up as a message in
 * error and a false result; files written before it stay in place. Screens and pages share one
 * canvas, so whatever captures it depends on what was painted last.
 */
#include "data_set.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include "canvas.h"
#include "core/level_start.h"
#include "dos/cp866.h"
#include "dos/graph.h"
#include "heli/controls.h"
#include "heli/crash.h"
#include "heli/screen_change.h"
#include "level_rules.h"
#include "menu_pictures.h"
#include "page_check.h"
#include "pixel_art.h"
#include "png_writer.h"
#include "screens/intro_menu.h"
#include "screens/level_select.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the line ends as they are in the file, so LevelNames has to drop the carriage
// return itself. On failure text is left as it was.
bool ReadText(const std::string& path, std::string& text, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return true;
}

// Binary mode matters here: BuildLevelNames brings its own CR LF, which text mode on Windows would
// turn into CR CR LF.
bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WritePicture(const std::string& path, const Picture& picture, std::string& error) {
    if (!WriteBmp(path, picture)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// What the player sees: pictures put on the screen as the game puts them
// (a picture loaded at (x, y) starts on row y + 1).
void Show(const Picture& picture, int x, int y, bool greyLeftOut) { PaintPicture(picture, x, y + 1, greyLeftOut ? 7 : -1); }

}  // namespace

// The names in data/levels.txt, one a line in UTF-8 (# starts a comment
// line): the Russian name, a bar, the English name.
std::vector<std::string> LevelNames(const std::string& sourceDir) {
    std::string text, error;
    std::vector<std::string> names;
    // An unreadable file gives an empty list and its message is dropped; BuildLevelNames then
    // reports that it found 0 names.
    if (!ReadText(sourceDir + "/levels.txt", text, error)) return names;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') names.push_back(line);
    }
    return names;
}

std::string RussianName(const std::string& names) {
    // Without a bar, find gives npos and substr takes the whole line. With "Abc | Def" the cut
    // leaves "Abc " and the loop drops the space.
    std::string russian = names.substr(0, names.find('|'));
    while (!russian.empty() && russian.back() == ' ') russian.pop_back();
    return russian;
}

std::string EnglishName(const std::string& names) {
    // The result is empty when there is no bar or only spaces follow it. Spaces before the name
    // are skipped, those after it stay.
    size_t bar = names.find('|');
    if (bar == std::string::npos) return "";
    size_t start = names.find_first_not_of(' ', bar + 1);
    return start == std::string::npos ? "" : names.substr(start);
}

namespace {

// The five Russian names to code page 866 with CR LF line ends; the game
// writes them, the English ones are in the level list's picture.
bool BuildLevelNames(const std::string& sourceDir, const std::string& outDir, std::string& error) {
    std::vector<std::string> names = LevelNames(sourceDir);
    if (names.size() != 5) {
        error = sourceDir + "/levels.txt: five level names are needed, found " + std::to_string(names.size());
        return false;
    }
    std::string text;
    for (const std::string& name : names) text += Utf8ToCp866(RussianName(name)) + "\r\n";
    return WriteText(outDir + "/levels.inf", text, error);
}

void Preview(const std::string& previewDir, const std::string& name, const Picture& picture, int scale) {
    if (!previewDir.empty()) WritePng(previewDir + "/" + name + ".png", ToRgb(picture, scale));
}

// The five screens of each level side by side at a quarter of their size,
// one level a row.
RgbImage ContactSheet(const std::array<BuiltLevel, 5>& levels) {
    // A 640 x 480 screen shrinks by 4 to w x h. The sheet is 5 * 160 + 6 * 4 = 824 wide, with a
    // gap at both outer sides; the third screen of level 2 lands at x = 4 + 2 * 164 = 332, y = 4 +
    // 124 = 128.
    const int w = 160, h = 120, gap = 4;
    RgbImage sheet(5 * w + 6 * gap, 5 * h + 6 * gap, 0x202020);
    for (int l = 0; l < 5; ++l) {
        for (int s = 0; s < 5; ++s) {
            RgbImage small = Shrink(ToRgb(levels[size_t(l)].screens[size_t(s)].screen), 4);
            Place(sheet, small, gap + s * (w + gap), gap + l * (h + gap));
        }
    }
    return sheet;
}

// Every sprite on one sheet, four times its size.
RgbImage SpriteSheet(const std::vector<Picture>& sprites) {
    const int scale = 4, gap = 8;
    // The first gap is the left margin and each sprite adds the gap to its right: two sprites 10
    // and 20 pixels wide need 8 + 48 + 88 = 144.
    int width = gap, height = 0;
    for (const Picture& p : sprites) {
        width += p.width * scale + gap;
        height = std::max(height, p.height * scale);
    }
    RgbImage sheet(width, height + 2 * gap, 0xAAAAAA);
    int x = gap;
    for (const Picture& p : sprites) {
        Place(sheet, ToRgb(p, scale), x, gap);
        x += p.width * scale + gap;
    }
    return sheet;
}

// The level list as the player sees it, with the names the game writes.
Picture ShownLevelList(const MenuArt& art, const std::vector<std::string>& names) {
    // The returned picture is not needed: the names go straight onto the list left on the canvas,
    // and the capture afterwards takes both.
    DrawLevelList(art);
    for (size_t n = 0; n < names.size(); ++n) {
        DrawText(LevelNameX, LevelNameTop + LevelRowSpacing * int(n + 1), RussianName(names[n]), LevelNameSize,
                 LevelNameColour);
    }
    return FullScreenPicture();
}

// The pages' text clear of the rims, and the help pages whole.
std::string PageFaults(const MenuArt& art, const std::vector<std::string>& names) {
    // Each fault becomes an indented line that starts with a newline, so the result can follow a
    // colon. An empty result means that the pages pass.
    std::vector<std::string> faults;
    auto add = [&](const std::vector<std::string>& more) { faults.insert(faults.end(), more.begin(), more.end()); };
    add(CheckTextMargins("the main menu", [&] { return DrawMainMenu(art); }, {MenuBoard}, 1, true));
    add(CheckTextMargins("the keys page", DrawKeyboardHelp, {KeyboardPanel}, 1, true));
    add(CheckTextMargins("the about page", DrawAbout, {AboutPanel}, 1, true));
    // The stored list picture lacks the Russian names, so the check draws the list through
    // ShownLevelList to cover them too.
    add(CheckTextMargins("the level list", [&] { return ShownLevelList(art, names); }, {LevelCursorPanel, LevelNamesPanel},
                         1, true));
    add(CheckTextMargins("the wreck", DrawWreck, {WreckPanel}, 0, false));
    add(CheckTextMargins("the victory", DrawVictory, {VictoryPanel}, 0, false));
    // PreviewScreens lays these two pages over the menu with colour 7 left out, so even one such
    // pixel would be a hole.
    for (const auto& [page, picture] : {std::pair{"the keys page", DrawKeyboardHelp()}, std::pair{"the about page", DrawAbout()}}) {
        if (std::count(picture.pixels.begin(), picture.pixels.end(), uint8_t(7)) > 0) {
            faults.push_back(std::string(page) + " has light grey, where the menu under it would show through");
        }
    }
    std::string text;
    for (const std::string& f : faults) text += "\n  " + f;
    return text;
}

// Writes the pages and the first screens as the player sees them, and
// returns the pages for the contact sheet.
std::vector<Picture> PreviewScreens(const std::string& previewDir, std::map<std::string, Picture>& pictures,
                                    const std::array<BuiltLevel, 5>& levels, const std::vector<std::string>& names) {
    // operator[] quietly adds an empty picture for a missing name, so sprites and pages must both
    // be in the map before this runs.
    std::vector<Picture> pages = {pictures["intro"]};
    auto shot = [&](const std::string& name) {
        Picture screen = CaptureCanvas(0, 0, 640, 480);
        Preview(previewDir, name, screen, 1);
        // Level starts are written but not returned, as the contact sheet has every level screen
        // anyway. That leaves seven pages: intro, menu, keys, about, level list, wreck and
        // victory.
        if (name.find("-start") == std::string::npos) pages.push_back(screen);
    };
    OpenCanvas(0);
    Show(pictures["menu"], 0, 0, false);
    Show(pictures["helr"], MenuCursorX, MenuCursorTop, true);
    shot("shown-menu");
    Show(pictures["keyboard"], 0, 0, true);
    shot("shown-keyboard");
    // The menu is painted afresh to take away the keys page and the cursor before the about page
    // goes on.
    Show(pictures["menu"], 0, 0, false);
    Show(pictures["about"], 0, 0, true);
    shot("shown-about");
    OpenCanvas(0);
    Show(pictures["level"], 0, 0, false);
    for (size_t n = 0; n < names.size(); ++n) {
        DrawText(LevelNameX, LevelNameTop + LevelRowSpacing * int(n + 1), RussianName(names[n]), LevelNameSize,
                 LevelNameColour);
    }
    Show(pictures["helr"], LevelCursorX, LevelCursorTop, true);
    shot("shown-level");
    for (int l = 0; l < 5; ++l) {
        OpenCanvas(0);
        // ScreenAsPicture moves the rows up by one and Show moves them down again, so screen row
        // 100 ends on row 100. Only row 0 stays black from the clearing.
        Show(ScreenAsPicture(levels[size_t(l)].screens[0].screen), 0, 0, false);
        Show(pictures["helr"], StartX, StartY, false);
        Show(pictures["wea1"], IconX, IconY, true);
        const ScreenSource& first = levels[size_t(l)].source.screens[0];
        for (const EnemyStart& e : first.enemies1) Show(pictures["ene1"], e.x, e.y, true);
        for (const EnemyStart& e : first.enemies2) Show(pictures["ene2"], e.x, e.y, true);
        // Level 1 is the background for the wreck and then the victory, put on without clearing in
        // between, so only levels 2 to 5 get a start picture.
        if (l == 0) {
            Show(pictures["dead"], WreckX, WreckY, false);
            shot("shown-wreck");
            Show(pictures["win"], WinX, WinY, false);
            shot("shown-victory");
        } else {
            shot("shown-level" + std::to_string(l + 1) + "-start");
        }
    }
    return pages;
}

// Every page as the player sees it, then every screen of every level, one
// level a row, all at half their size.
RgbImage ContactSheet(const std::vector<Picture>& pages, const std::array<BuiltLevel, 5>& levels) {
    const int w = 320, h = 240, gap = 6, columns = 5;
    // Rounds up: seven pages in five columns give (7 + 4) / 5 = 2 rows, and the levels follow from
    // row 2 on. The sheet is then 7 * 246 + 6 = 1728 high.
    const int pageRows = int(pages.size() + columns - 1) / columns;
    RgbImage sheet(columns * w + (columns + 1) * gap, (pageRows + 5) * (h + gap) + gap, 0x202020);
    auto place = [&](const Picture& picture, int column, int row) {
        Place(sheet, Shrink(ToRgb(picture), 2), gap + column * (w + gap), gap + row * (h + gap));
    };
    for (size_t i = 0; i < pages.size(); ++i) place(pages[i], int(i) % columns, int(i) / columns);
    for (int l = 0; l < 5; ++l) {
        for (int s = 0; s < 5; ++s) place(levels[size_t(l)].screens[size_t(s)].screen, s, pageRows + l);
    }
    return sheet;
}

}  // namespace

bool ReadSprite(const std::string& sourceDir, const std::string& name, Picture& picture, std::string& error) {
    std::string path = sourceDir + "/sprites/" + name + ".txt";
    std::string text;
    if (!ReadText(path, text, error)) return false;
    if (!ParsePixelArt(text, picture, error)) {
        // The parser sees only the text, so the path is added here; the message from ReadText has
        // it already.
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool BuildLevel(const std::string& sourceDir, int level, BuiltLevel& built, std::string& error) {
    std::string path = sourceDir + "/levels/level" + std::to_string(level) + ".txt";
    std::string text;
    if (!ReadText(path, text, error)) return false;
    if (!ParseLevelSource(text, built.source, error)) {
        error = path + ": " + error;
        return false;
    }
    RockTheme theme;
    if (!FindRockTheme(built.source.theme, theme)) {
        error = path + ": no rock theme '" + built.source.theme + "'";
        return false;
    }
    for (int s = 0; s < 5; ++s) {
        // Each screen has its own seed, the same in every build: level 3 with s = 4 gives 304. As
        // s stays below 100, no two screens share one.
        built.screens[size_t(s)] =
            RenderScreen(built.source.screens[size_t(s)], theme, built.source.rough, uint32_t(level * 100 + s));
    }
    return true;
}

std::array<SearchScreen, 5> SearchScreensOf(const BuiltLevel& built, const Picture& icon) {
    std::array<SearchScreen, 5> screens;
    for (size_t s = 0; s < 5; ++s) {
        // Row 0 is never covered by the loaded picture: the cleared screen's black.
        OpenCanvas(0);
        Show(ScreenAsPicture(built.screens[s].screen), 0, 0, false);
        Show(icon, IconX, IconY, true);
        screens[s].shown = CaptureCanvas(0, 0, ScreenWidth, ScreenHeight).pixels;
        // The labels come from the unmoved screen and still line up with shown from row 1 down,
        // because the two row moves above cancel out.
        screens[s].digLabel = built.screens[s].digLabel;
        screens[s].digWeapons = built.screens[s].digWeapons;
        screens[s].tight = built.source.screens[s].tight;
    }
    return screens;
}

LevelFacts CheckBuiltLevel(int number, const BuiltLevel& built, const Picture& icon) {
    std::array<SearchScreen, 5> search = SearchScreensOf(built, icon);
    LevelFacts facts = CheckLevelRules(number, built.source, search);
    // The search runs even when the rules have found faults, so a level can be reported for both.
    if (!SearchLevel(search).won) facts.faults.push_back("level " + std::to_string(number) + ": cannot be won at all");
    return facts;
}

bool BuildDataSet(const std::string& sourceDir, const std::string& outDir, const std::string& previewDir,
                  std::string& error) {
    std::error_code ec;
    fs::create_directories(outDir + "/images", ec);
    for (int l = 1; l <= 5; ++l) fs::create_directories(outDir + "/level" + std::to_string(l), ec);
    if (!previewDir.empty()) fs::create_directories(previewDir, ec);
    if (ec) {
        error = "cannot make the folders under " + outDir + ": " + ec.message();
        return false;
    }
    OpenCanvas();

    // Sprites: pixel art as drawn, and the two that face the other way.
    const char* spriteNames[] = {"helr", "helup", "rocr", "eneroc", "ene1", "ene2", "wea1", "wea2", "wea3"};
    // The pages join this map later under their file stems, which lets PreviewScreens fetch
    // sprites and pages from one place.
    std::map<std::string, Picture> sprites;
    for (const char* name : spriteNames) {
        if (!ReadSprite(sourceDir, name, sprites[name], error)) return false;
    }
    // Mirrored before the loop below, so that both are written and previewed like the nine drawn
    // ones.
    sprites["hell"] = MirrorPicture(sprites["helr"]);
    sprites["rocl"] = MirrorPicture(sprites["rocr"]);
    for (const auto& [name, picture] : sprites) {
        if (!WritePicture(outDir + "/images/" + name + ".stg", picture, error)) return false;
        Preview(previewDir, name, picture, 4);
    }

    // Levels.
    std::array<BuiltLevel, 5> levels;
    std::array<LevelFacts, 5> facts;
    // Faults of all five levels gather here before the build stops, so one run reports them
    // together. A read or write error still ends it at once.
    std::string faults;
    for (int l = 1; l <= 5; ++l) {
        BuiltLevel& built = levels[size_t(l - 1)];
        if (!BuildLevel(sourceDir, l, built, error)) return false;
        std::string folder = outDir + "/level" + std::to_string(l) + "/";
        for (int s = 1; s <= 5; ++s) {
            const RenderedScreen& screen = built.screens[size_t(s - 1)];
            if (!WritePicture(folder + std::to_string(s) + ".bmp", ScreenAsPicture(screen.screen), error)) return false;
            if (!WriteText(folder + std::to_string(s) + ".txt", EnemyFileText(built.source.screens[size_t(s - 1)]),
                           error)) {
                return false;
            }
        }
        facts[size_t(l - 1)] = CheckBuiltLevel(l, built, sprites["wea1"]);
        for (const std::string& fault : facts[size_t(l - 1)].faults) faults += "\n  " + fault;
    }
    if (!faults.empty()) {
        error = "the levels break the rules of a fair level:" + faults;
        // With the variable set the build goes on and can return true while error still holds the
        // faults, so callers must go by the result.
        if (std::getenv("ROTORCAVE_KEEP_UNFAIR") == nullptr) return false;
        std::cerr << "rc_databuilder: " << error << "\n";  // kept for a look at the previews
    }
    // Makes sure that there are exactly five names before LevelNames reads them again below, where
    // a failed read would not be reported.
    if (!BuildLevelNames(sourceDir, outDir, error)) return false;

    // Menus and plates.
    MenuArt art;
    art.helicopter = sprites["helr"];
    art.enemy1 = sprites["ene1"];
    art.enemy2 = sprites["ene2"];
    for (size_t l = 0; l < 5; ++l) art.firstScreens[l] = levels[l].screens[0].screen;
    const std::vector<std::string> names = LevelNames(sourceDir);
    for (const std::string& name : names) art.englishNames.push_back(EnglishName(name));
    // Checked before the first page is written, so a fault here leaves no page files from this
    // run, though sprites and levels are already out.
    if (std::string faults = PageFaults(art, names); !faults.empty()) {
        error = "the pages' text comes too close to an edge:" + faults;
        return false;
    }
    const std::pair<const char*, Picture> pictures[] = {
        {"intro.stg", DrawIntro(art)},        {"menu.stg", DrawMainMenu(art)}, {"keyboard.stg", DrawKeyboardHelp()},
        {"about.stg", DrawAbout()},           {"level.stg", DrawLevelList(art)}, {"dead.stg", DrawWreck()},
        {"win.bmp", DrawVictory()},
    };
    for (const auto& [name, picture] : pictures) {
        if (!WritePicture(outDir + "/images/" + name, picture, error)) return false;
        // "win.bmp" becomes win and "dead.stg" becomes dead, the names under which PreviewScreens
        // asks for them.
        std::string stem = std::string(name).substr(0, std::string(name).find('.'));
        Preview(previewDir, stem, picture, picture.width < 320 ? 3 : 1);
        sprites[stem] = picture;
    }
    if (!previewDir.empty()) {
        WritePng(previewDir + "/levels.png", ContactSheet(levels));
        for (int l = 1; l <= 5; ++l) {
            for (int s = 1; s <= 5; ++s) {
                Preview(previewDir, "level" + std::to_string(l) + "-" + std::to_string(s),
                        levels[size_t(l - 1)].screens[size_t(s - 1)].screen, 1);
                const ScreenFacts& checked = facts[size_t(l - 1)].screens[size_t(s - 1)];
                // Only screens where the checks counted a rocket wall or a bomb floor get a second
                // picture. It takes its pixels from checked.dug, which has to hold ScreenWidth *
                // ScreenHeight of them.
                if (checked.rocketWalls + checked.bombFloors == 0) continue;
                Picture dug(ScreenWidth, ScreenHeight);
                dug.pixels = checked.dug;
                Preview(previewDir, "dug-level" + std::to_string(l) + "-" + std::to_string(s), dug, 1);
            }
        }
        std::vector<Picture> all;
        // The fixed list keeps related sprites side by side; walking the map would give
        // alphabetical order with the pages mixed in.
        for (const char* name : {"helr", "hell", "helup", "rocr", "rocl", "eneroc", "ene1", "ene2", "wea1", "wea2", "wea3"}) {
            all.push_back(sprites[name]);
        }
        WritePng(previewDir + "/sprites.png", SpriteSheet(all));
        // PreviewScreens writes the shown- pictures as it goes and returns the pages, so this one
        // call makes both. It needs the pages that the loop above put into sprites.
        WritePng(previewDir + "/contact-sheet.png",
                 ContactSheet(PreviewScreens(previewDir, sprites, levels, LevelNames(sourceDir)), levels));
        WriteText(previewDir + "/difficulty.md", DifficultyTable(facts, names), error);
    }
    return true;
}
