#include "menu_pictures.h"

#include "canvas.h"
#include "cave_render.h"
#include "dos/graph.h"
#include "screens/intro_menu.h"
#include "screens/level_select.h"

#include <string_view>

namespace {

void Fill(uint8_t colour) { SetFillStyle(SolidFill, colour); }

void Box(int x1, int y1, int x2, int y2, uint8_t colour) {
    Fill(colour);
    Bar(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
}

// A raised panel: light top and left edges, dark bottom and right edges.
void Panel(const PanelBox& p) {
    static_assert(PanelRim == 5, "the rim drawn here is 5 pixels wide");
    Box(p.x1, p.y1, p.x2, p.y2, p.dark);
    Box(p.x1, p.y1, p.x2 - 2, p.y2 - 2, p.light);
    Box(p.x1 + 2, p.y1 + 2, p.x2 - 2, p.y2 - 2, p.face);
    Box(p.x1 + 4, p.y1 + 4, p.x2 - 4, p.y2 - 4, 0);
    Box(p.x1 + 5, p.y1 + 5, p.x2 - 5, p.y2 - 5, p.face);
}

// The picture `scale` times larger, light grey left out.
void PaintScaled(const Picture& picture, int x, int y, int scale) {
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            uint8_t colour = picture.at(column, row);
            if (colour == 7) continue;
            Box(x + column * scale, y + row * scale, x + column * scale + scale - 1, y + row * scale + scale - 1,
                colour);
        }
    }
}

// A cave drawn the way the levels are, for the backgrounds.
void CaveBackdrop(const char* theme, uint32_t seed, int ceilingBase, int floorBase) {
    ScreenSource cave;
    cave.ceiling = {{0, ceilingBase + 30}, {110, ceilingBase}, {260, ceilingBase + 45}, {420, ceilingBase + 10},
                    {560, ceilingBase + 50}, {639, ceilingBase + 20}};
    cave.floor = {{0, floorBase - 20}, {150, floorBase + 10}, {330, floorBase - 35}, {480, floorBase + 5},
                  {639, floorBase - 30}};
    for (int i = 0; i < 7; ++i) {
        CaveShape spike;
        spike.kind = (i % 2 == 0) ? CaveShape::Stalactite : CaveShape::Stalagmite;
        spike.a = 45 + i * 90;
        spike.b = 10 + (i * 7) % 9;
        spike.c = 28 + (i * 13) % 30;
        cave.shapes.push_back(spike);
    }
    RockTheme rock;
    FindRockTheme(theme, rock);
    RenderScreen(cave, rock, 5, seed);  // leaves the cave on the canvas
}

// Fine dots of `colour` over free space, so large areas do not look flat.
void Dither(int x1, int y1, int x2, int y2, uint8_t under, uint8_t colour) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if ((x + 2 * y) % 7 == 0 && (y % 2 == 0) && GetPixel(int16_t(x), int16_t(y)) == under) {
                PutPixel(int16_t(x), int16_t(y), colour);
            }
        }
    }
}

// Thick letters: the stroked font drawn several times side by side, on a
// dark rim.
void BoldText(int x, int y, std::string_view text, int size, uint8_t colour, uint8_t rim) {
    for (int dy = -2; dy <= 4; ++dy) {
        for (int dx = -2; dx <= 5; ++dx) DrawText(x + dx, y + dy, text, size, rim);
    }
    for (int dy = 0; dy <= 2; ++dy) {
        for (int dx = 0; dx <= 3; ++dx) DrawText(x + dx, y + dy, text, size, colour);
    }
}

// The column the helicopter cursor moves in, from its first place to its
// last, plain brown, since the game erases the cursor with brown bars.
void CursorColumn(int x, int top, int spacing, int entries) {
    Box(x, top, x + 50, top + spacing * (entries - 1) + 30, 6);
}

void Title(int y, int size) {
    const char* name = "Rotor Cave";
    BoldText(320 - TextWidthOf(name, size) / 2 - 2, y, name, size, 14, 0);
}

// The main menu's blue background, dotted.
void MenuBackdrop(int y1, int y2) {
    Box(0, y1, 639, y2, 1);
    Dither(0, y1, 639, y2, 1, 9);
}

// Where the main menu's hints stand; a help page drawn over the menu
// covers them with the menu's background, since they do not hold there.
constexpr int MenuHintsTop = 428;

// One entry of the main menu: Russian in large letters, English beneath.
void MenuEntry(int y, const char* russian, const char* english) {
    DrawOutlinedText(175, y - 4, russian, 3, 15, 0);
    DrawText(178, y + 26, english, 1, 14);
}

}  // namespace

Picture DrawIntro(const MenuArt& art) {
    OpenCanvas(7);
    CaveBackdrop("sandstone", 7, 40, 430);
    Title(70, 9);
    DrawOutlinedText(320 - TextWidthOf("Вертолёт в подземных пещерах", 2) / 2, 180, "Вертолёт в подземных пещерах", 2, 15, 0);
    PaintScaled(art.helicopter, 320 - 51 * 2, 240, 4);
    PaintScaled(art.enemy1, 500, 330, 2);
    PaintScaled(art.enemy2, 80, 300, 2);
    DrawText(24, 452, "1.0", 1, 15);
    return FullScreenPicture();
}

Picture DrawMainMenu(const MenuArt& art) {
    OpenCanvas(1);
    MenuBackdrop(0, 479);
    Title(20, 7);
    // The board the entries stand on.
    Panel(MenuBoard);
    CursorColumn(MenuCursorX, MenuCursorTop, MenuCursorSpacing, 4);
    MenuEntry(160, "Играть", "Play");
    MenuEntry(222, "Клавиши", "Keys");
    MenuEntry(284, "Об игре", "About");
    MenuEntry(346, "Выход", "Exit");
    PaintScaled(art.enemy1, 470, 180, 2);
    PaintScaled(art.enemy2, 470, 290, 2);
    DrawCentredText(320, MenuHintsTop + 2, "Вверх, вниз - выбор;  Enter - выполнить", 1, 15);
    DrawCentredText(320, MenuHintsTop + 24, "Up, Down: choose;  Enter: go", 1, 11);
    return FullScreenPicture();
}

namespace {

// A page of its own: the whole screen covered, and no light grey, since
// the game draws the page over the menu with light grey left out.
void PageBackdrop(const PanelBox& panel) {
    OpenCanvas(1);
    MenuBackdrop(0, 479);
    Panel(panel);
}

void BackHint(int y) { DrawCentredText(320, y, "Любая клавиша - назад  (any key)", 1, 15); }

}  // namespace

Picture DrawKeyboardHelp() {
    PageBackdrop(KeyboardPanel);
    DrawCentredText(320, 14, "Клавиши", 3, 14);
    DrawCentredText(320, 41, "Keys", 1, 11);
    DrawText(KeysPadColumn, 50, "геймпад", 1, 14);
    DrawText(KeysPadColumn, 64, "gamepad", 1, 11);
    struct Line {
        const char* keys;
        const char* alsoKeys;
        const char* russian;
        const char* english;
        const char* pad;
        const char* padEnglish;
    };
    const Line lines[] = {
        {"Стрелки", "или H P K M", "полёт и разворот", "arrows: fly and turn", "крестовина", "d-pad, stick"},
        {"1  2  3", "", "ракета, бомба, подъём", "rocket, bomb, climb charge", "X  Y  B", ""},
        {"Пробел", "", "огонь; ещё раз - взрыв", "Space: fire; again: detonate", "A", ""},
        {"Esc", "", "выход из игры в меню", "leave the game", "Back", ""},
        {"Enter", "", "выбор в меню", "choose in the menus", "Start", ""},
        // The window's own keys, in the game and in the menus.
        {"F11", "или Alt+Enter", "весь экран или окно", "full screen on and off", "", ""},
        {"Pause", "", "пауза до любой клавиши", "pause until any key", "", ""},
        {"F9  F10", "", "звук тише, громче", "speaker volume down, up", "", ""},
        {"PrintScreen", "", "снимок экрана", "screenshot to Pictures", "", ""},
    };
    int y = 86;
    for (const Line& line : lines) {
        DrawText(KeysKeyColumn, y, line.keys, 2, 14);
        if (*line.alsoKeys) DrawText(KeysKeyColumn + 2, y + 22, line.alsoKeys, 1, 14);
        DrawText(KeysTextColumn, y, line.russian, 1, 15);
        DrawText(KeysTextColumn, y + 18, line.english, 1, 11);
        DrawText(KeysPadColumn, y, line.pad, 1, 14);
        DrawText(KeysPadColumn, y + 18, line.padEnglish, 1, 11);
        y += *line.alsoKeys ? 44 : 38;
    }
    BackHint(438);
    return FullScreenPicture();
}

Picture DrawAbout() {
    PageBackdrop(AboutPanel);
    DrawCentredText(320, 24, "Об игре", 3, 14);
    DrawCentredText(320, 52, "About", 1, 11);
    BoldText(318 - TextWidthOf("Rotor Cave", 5) / 2, 78, "Rotor Cave", 5, 14, 0);
    DrawCentredText(320, 134, "Версия 1.0", 2, 15);
    DrawCentredText(320, 172, "Проведите вертолёт через пять", 1, 15);
    DrawCentredText(320, 194, "уровней по пять пещер, пробивая", 1, 15);
    DrawCentredText(320, 216, "скалу ракетой и бомбой.", 1, 15);
    DrawCentredText(320, 242, "Fly through five levels of five caves.", 1, 11);
    DrawCentredText(320, 280, "Свободная программа, лицензия MIT", 1, 15);
    DrawCentredText(320, 302, "Free software, MIT licence", 1, 11);
    // The stroked font's glyphs ask for this acknowledgement.
    DrawCentredText(320, 340, "Hershey Fonts: A. V. Hershey, NBS", 1, 11);
    DrawCentredText(320, 362, "format: James Hurt, Cognition Inc.", 1, 11);
    BackHint(418);
    return FullScreenPicture();
}

Picture DrawLevelList(const MenuArt& art) {
    OpenCanvas(0);
    Dither(0, 0, 639, 479, 0, 8);
    DrawOutlinedText(320 - TextWidthOf("Выбор уровня", 4) / 2, 14, "Выбор уровня", 4, 14, 0);
    DrawCentredText(320, 62, "Choose a level", 1, 11);
    Panel(LevelCursorPanel);
    CursorColumn(LevelCursorX, LevelCursorTop, LevelRowSpacing, 5);
    // The names are written by the game in white, from LevelNameX.
    static_assert(LevelNamesPanel.x1 + PanelRim + PanelTextClearance < LevelNameX);
    Panel(LevelNamesPanel);
    // Under each name the game writes, its English name.
    for (size_t k = 0; k < art.englishNames.size() && k < 5; ++k) {
        DrawText(LevelNameX + 2, LevelNameTop + LevelRowSpacing * int(k + 1) + LevelEnglishBelow, art.englishNames[k], 1, 11);
    }
    for (int k = 0; k < 5; ++k) {
        int y = 110 + 48 * k;
        DrawOutlinedText(140, y - 2, std::to_string(k + 1), 3, 14, 0);
        const Picture& screen = art.firstScreens[size_t(k)];
        Box(187, y - 3, 252, y + 38, 0);
        for (int row = 0; row < 40; ++row) {
            for (int column = 0; column < 64; ++column) {
                uint8_t c = screen.width ? screen.at(column * 10, row * 12) : 8;
                PutPixel(int16_t(188 + column), int16_t(y - 2 + row), c);
            }
        }
    }
    DrawCentredText(320, 400, "Вверх, вниз - выбор;  Enter - играть;  Esc - назад", 1, 15);
    DrawCentredText(320, 424, "Up, Down: choose;  Enter: play;  Esc: back", 1, 11);
    return FullScreenPicture();
}

Picture DrawWreck() {
    OpenCanvas(0);
    Panel(WreckPanel);
    DrawCentredText(60, 3, "Авария!", 3, 15);
    DrawCentredText(60, 40, "Crashed", 1, 14);
    return CaptureCanvas(0, 0, WreckPanel.x2 + 1, WreckPanel.y2 + 1);
}

Picture DrawVictory() {
    OpenCanvas(0);
    Panel(VictoryPanel);
    DrawCentredText(70, 3, "Победа!", 3, 15);
    DrawCentredText(70, 40, "Level cleared", 1, 14);
    return CaptureCanvas(0, 0, VictoryPanel.x2 + 1, VictoryPanel.y2 + 1);
}
