// The graphics screen: 640 x 480 pixels holding colour numbers 0 to 15,
// drawn through the classic graphics-library calls the game was written
// against. Every call clips: nothing outside the screen is drawn, and
// reading outside it gives colour 0, so the border of the screen is rock.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int16_t ScreenWidth = 640;
constexpr int16_t ScreenHeight = 480;

// Driver, mode and style constants the game passes.
constexpr int16_t VGA = 9;
constexpr int16_t VGAHi = 2;
constexpr int16_t grOk = 0;
constexpr int16_t grNotDetected = -2;
constexpr uint16_t SolidFill = 1;
constexpr uint16_t CopyPut = 0;
constexpr uint16_t DefaultFont = 0;
constexpr uint16_t SansSerifFont = 3;
constexpr uint16_t HorizDir = 0;

// A palette record: how many entries, then the hardware colour (0 to 63)
// shown for each colour number.
struct PaletteType {
    uint8_t Size;
    int8_t Colors[16];
};

// Start-up and shut-down. InitGraph opens the window (or the headless
// screen); GraphResult reports 0 on success. RestoreCrtMode shows the text
// console while graphics stay initialised; SetGraphMode brings the graphics
// screen back cleared with default settings and palette.
void InitGraph(int16_t& driver, int16_t& mode, std::string_view path);
int16_t GraphResult();
void RestoreCrtMode();
int16_t GetGraphMode();
void SetGraphMode(int16_t mode);
void CloseGraph();
bool GraphicsActive();

// Drawing settings: the fill (pattern and colour) of Bar and FillEllipse and
// the drawing colour (outline of FillEllipse, colour of OutTextXY).
void SetFillStyle(uint16_t pattern, uint16_t colour);
void SetColor(uint16_t colour);
uint16_t GetColor();
uint16_t GetFillColor();

// Bar: filled rectangle with both corners included and no outline.
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// FillEllipse with xr = yr: a midpoint-circle disc, interior in the fill
// colour and outline in the drawing colour. A disc drawn in colour 7 erases
// exactly what a disc of the same centre and radius drew.
void FillEllipse(int16_t x, int16_t y, uint16_t xr, uint16_t yr);
void PutPixel(int16_t x, int16_t y, uint16_t colour);
uint16_t GetPixel(int16_t x, int16_t y);

// Image capture: ImageSize gives the byte count (0 when it would not fit in
// 16 bits), GetImage copies the rectangle with its corners into a buffer of
// at least that size, PutImage draws it back with its top-left at (x, y).
// PutImage draws nothing when x < 0, y < 0 or the right edge would pass
// column 639; it cuts the image at row 479. A GetMem buffer too small for
// the rectangle (or, for PutImage, for the image its head describes) is
// neither filled nor drawn: the rectangle of size 0 leaves its buffer as it
// was and draws nothing.
uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* buffer);
void PutImage(int16_t x, int16_t y, const void* buffer, uint16_t op);

// Palette: which hardware colour each colour number shows. Changes only what
// the screen shows, never what GetPixel reads.
void SetPalette(uint16_t index, int16_t colour);
void SetAllPalette(const PaletteType& palette);
void GetPalette(PaletteType& palette);
PaletteType GetDefaultPalette();
// The colour a hardware value 0..63 shows as 0xRRGGBB: each two-bit channel
// (red bits 2 and 5, green 1 and 4, blue 0 and 3; the high bit weighs 0xAA,
// the low 0x55) scaled to 0, 0x55, 0xAA or 0xFF.
uint32_t HardwareColorRgb(uint8_t hardware);

// Stroked text. (x, y) is the top left corner of the text box; each byte is
// one glyph of code page 866.
void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size);
void OutTextXY(int16_t x, int16_t y, std::string_view cp866Text);
// Width in pixels the text would take in the current style.
int16_t TextWidth(std::string_view cp866Text);
