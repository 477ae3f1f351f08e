// The off-screen canvas the builder draws on: the game's own graphics
// screen, bound to a headless host, so every picture is drawn by the same
// drawing operations the game uses.
#pragma once

#include <string_view>

#include "bmp_writer.h"

// Starts graphics on the canvas's headless host (again after another host
// was in use; otherwise it only clears the screen to `colour` and resets
// the drawing settings). The canvas's host stays the platform's host.
void OpenCanvas(uint8_t colour = 0);

// The rectangle of the screen with its top-left at (x, y), as a picture.
Picture CaptureCanvas(int x, int y, int width, int height);

// A full-screen picture of what the canvas shows. The game draws a 480-row
// picture loaded at (0, 0) on screen rows 1 to 480, so picture row r is
// screen row r + 1; the last row, which lands below the screen, repeats
// screen row 479.
Picture FullScreenPicture();
// The same move for a picture of the screen made elsewhere.
Picture ScreenAsPicture(const Picture& screen);

// Puts a picture on the canvas with its top-left pixel at (x, y), leaving
// out colour `skip` (-1: draw every pixel).
void PaintPicture(const Picture& picture, int x, int y, int skip = -1);

// With false, the text functions below draw nothing (until true again):
// a picture drawn both ways shows where its text is.
void ShowText(bool shown);

// Stroked text in the game's sans-serif font, from UTF-8: (x, y) is the top
// left corner. Size as the graphics library counts it.
void DrawText(int x, int y, std::string_view utf8, int size, uint8_t colour);
int TextWidthOf(std::string_view utf8, int size);
// The same text drawn several times around its place in `shadow`, then in
// `colour`, so it stands out on any background.
void DrawOutlinedText(int x, int y, std::string_view utf8, int size, uint8_t colour, uint8_t shadow);
// Text centred on column `centreX`.
void DrawCentredText(int centreX, int y, std::string_view utf8, int size, uint8_t colour);
