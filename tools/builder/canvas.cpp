/*
 * Keeps one headless screen on which pictures are drawn, copied out as Picture values and painted
 * back. OpenCanvas comes first, since the other calls draw on whatever graphics host is active.
 * Text is turned from UTF-8 into code page 866 before it is measured or drawn.
 */
#include "canvas.h"

#include <string>

#include "dos/cp866.h"
#include "dos/graph.h"
#include "dos/platform.h"
#include "host/headless_host.h"

namespace {

HeadlessHost& CanvasHost() {
    // Built at the first call and kept for the whole run, so its address tells OpenCanvas whether
    // this host is still in use.
    static HeadlessHost host;
    return host;
}

bool textShown = true;

}  // namespace

void OpenCanvas(uint8_t colour) {
    // Graphics start again on the canvas's own host whenever another host
    // (a test's) has been in use since.
    if (PlatformHost() != &CanvasHost()) {
        UsePlatformHost(&CanvasHost());
        int16_t driver = VGA, mode = VGAHi;
        InitGraph(driver, mode, "");
    }
    SetColor(colour);
    SetFillStyle(SolidFill, colour);
    Bar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
}

Picture CaptureCanvas(int x, int y, int width, int height) {
    Picture picture(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            picture.at(column, row) = uint8_t(GetPixel(int16_t(x + column), int16_t(y + row)));
        }
    }
    return picture;
}

Picture ScreenAsPicture(const Picture& screen) {
    Picture picture(screen.width, screen.height);
    for (int row = 0; row < screen.height; ++row) {
        int screenRow = row + 1 < screen.height ? row + 1 : screen.height - 1;
        for (int x = 0; x < screen.width; ++x) picture.at(x, row) = screen.at(x, screenRow);
    }
    return picture;
}

Picture FullScreenPicture() { return ScreenAsPicture(CaptureCanvas(0, 0, ScreenWidth, ScreenHeight)); }

void PaintPicture(const Picture& picture, int x, int y, int skip) {
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            uint8_t colour = picture.at(column, row);
            // The colour is unsigned, so a skip of -1 equals none of its values.
            if (colour != skip) PutPixel(int16_t(x + column), int16_t(y + row), colour);
        }
    }
}

void ShowText(bool shown) { textShown = shown; }

void DrawText(int x, int y, std::string_view utf8, int size, uint8_t colour) {
    if (!textShown) return;
    SetTextStyle(SansSerifFont, HorizDir, uint16_t(size));
    SetColor(colour);
    OutTextXY(int16_t(x), int16_t(y), Utf8ToCp866(utf8));
}

int TextWidthOf(std::string_view utf8, int size) {
    // Measures even while text is hidden, so layout is the same with and without text.
    SetTextStyle(SansSerifFont, HorizDir, uint16_t(size));
    return TextWidth(Utf8ToCp866(utf8));
}

void DrawOutlinedText(int x, int y, std::string_view utf8, int size, uint8_t colour, uint8_t shadow) {
    // Fifteen shadow copies reach one pixel left and up but two right and down. The text itself
    // goes last, or the shadow would cover it.
    for (int dy = -1; dy <= 2; ++dy) {
        for (int dx = -1; dx <= 2; ++dx) {
            if (dx != 0 || dy != 0) DrawText(x + dx, y + dy, utf8, size, shadow);
        }
    }
    DrawText(x, y, utf8, size, colour);
}

void DrawCentredText(int centreX, int y, std::string_view utf8, int size, uint8_t colour) {
    DrawText(centreX - TextWidthOf(utf8, size) / 2, y, utf8, size, colour);
}
