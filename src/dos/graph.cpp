// The graphics screen: colour numbers in memory, the drawing settings and
// the palette, switched on and off by the start-up calls. The window is
// opened by the first successful InitGraph and stays open for the whole run;
// the start-up and shut-down calls only choose whether it shows the graphics
// screen or the text console.
#include "dos/graph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "dos/platform.h"
#include "dos/platform_internal.h"
#include "dos/screen_memory.h"
#include "host/host.h"

uint8_t ScreenMemory[ScreenWidth * ScreenHeight];
uint8_t ScreenRowsDrawn[ScreenHeight];

namespace {

// Whether the host's last picture was the graphics screen, so that the rows
// drawn since then are all it needs to look at.
bool ScreenWasPresentedLast = false;
// The palette of the last picture given to the host.
PaletteType PresentedPalette{};

void ClearScreenMemory() {
    std::memset(ScreenMemory, 0, sizeof ScreenMemory);
    std::memset(ScreenRowsDrawn, 1, sizeof ScreenRowsDrawn);
}

// The VGA driver's palette at start-up: the sixteen EGA colours.
constexpr PaletteType DefaultPalette16 = {
    16, {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}};

constexpr int16_t grNoInitGraph = -1;
constexpr int16_t grInvalidMode = -10;
constexpr uint16_t EmptyFill = 0;
constexpr uint16_t XorPut = 1;
constexpr uint16_t OrPut = 2;
constexpr uint16_t AndPut = 3;
constexpr uint16_t NotPut = 4;
constexpr uint16_t WhiteColour = 15;
// Bytes before the pixels in an image buffer: width - 1 and height - 1,
// two bytes each, low byte first; then one byte per pixel, row by row.
constexpr int32_t ImageHeaderBytes = 4;

struct GraphicsState {
    bool windowOpen;
    bool initialised;  // between a successful InitGraph and CloseGraph
    bool textShown;    // RestoreCrtMode: the console is shown meanwhile
    int16_t result;
    int16_t mode;
    uint16_t drawColour;
    uint16_t fillPattern;
    uint16_t fillColour;
    PaletteType palette;
};

GraphicsState Graphics = {false, false, true, grOk, VGAHi, WhiteColour, SolidFill, WhiteColour, DefaultPalette16};

void TellHostPalette() {
    Host* host = PlatformHost();
    if (host == nullptr) return;
    uint32_t rgb[16];
    CurrentPaletteRgb(rgb);
    host->NotePalette(rgb);
}

bool SamePalette(const PaletteType& a, const PaletteType& b) {
    return a.Size == b.Size && std::memcmp(a.Colors, b.Colors, sizeof a.Colors) == 0;
}

void DefaultDrawingSettings() {
    Graphics.drawColour = WhiteColour;
    Graphics.fillPattern = SolidFill;
    Graphics.fillColour = WhiteColour;
}

// What a fresh graphics mode looks like: a cleared screen, the default
// settings and the default palette.
void EnterGraphicsScreen() {
    Graphics.textShown = false;
    ClearScreenMemory();
    DefaultDrawingSettings();
    ResetTextStyle();
    if (!SamePalette(Graphics.palette, DefaultPalette16)) {
        Graphics.palette = DefaultPalette16;
        TellHostPalette();
    }
}

// The empty fill paints in the background colour, every other pattern is
// drawn solid.
uint8_t EffectiveFillColour() {
    return Graphics.fillPattern == EmptyFill ? 0 : uint8_t(Graphics.fillColour);
}

// A horizontal run from x1 to x2 (x1 <= x2) on row y, clipped. Inline in
// the discs' and bars' loops, which draw hundreds of short runs a tick.
[[gnu::always_inline]] inline void HorizontalRun(int32_t x1, int32_t x2, int32_t y, uint8_t colour) {
    if (y < 0 || y >= ScreenHeight) return;
    x1 = std::max<int32_t>(x1, 0);
    x2 = std::min<int32_t>(x2, ScreenWidth - 1);
    if (x1 > x2) return;
    FillPixels(RowToDraw(y) + x1, colour, size_t(x2 - x1 + 1));
}

// round(sqrt(v)) in integers, exact for every v >= 0.
int64_t RoundedSquareRoot(int64_t v) {
    int64_t n = int64_t(std::sqrt(double(v)));
    while (n * n > v) --n;
    while ((n + 1) * (n + 1) <= v) ++n;
    // sqrt(v) >= n + 1/2 exactly when v > n^2 + n, for whole v.
    return v > n * n + n ? n + 1 : n;
}

// How far the outline reaches across at t rows from the centre, for the
// radius `across` in that direction and `down` in the other (0 <= t <=
// down). A circle uses round(sqrt(r^2 - t^2)) exactly.
int32_t OutlineReach(int32_t across, int32_t down, int32_t t) {
    if (across == down) return int32_t(RoundedSquareRoot(int64_t(across) * across - int64_t(t) * t));
    if (down == 0) return across;
    double share = double(t) / double(down);
    return int32_t(std::llround(double(across) * std::sqrt(std::max(0.0, 1.0 - share * share))));
}

// The outline's columns t (0 <= t <= rx) whose reach downwards is exactly
// u, as the run first..last: they form one run, since the reach only
// shrinks as t grows. Empty (first > last) when there is none.
void ColumnsReachingRow(const std::vector<int32_t>& down, int32_t u, int32_t& first, int32_t& last) {
    const int32_t xr = int32_t(down.size()) - 1;
    int32_t lo = 0, hi = xr + 1;  // first t whose reach is <= u
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (down[size_t(mid)] <= u) hi = mid; else lo = mid + 1;
    }
    first = lo;
    lo = -1, hi = xr;  // last t whose reach is >= u
    while (lo < hi) {
        int32_t mid = hi - (hi - lo) / 2;
        if (down[size_t(mid)] >= u) lo = mid; else hi = mid - 1;
    }
    last = lo;
}

// What one row of a disc draws, u rows from its centre: the outline pixels
// at +-reach and the outline runs +-(first..last), over a fill that spans
// +-edge, all as offsets from the centre column.
struct OutlineRow {
    int32_t reach, edge, first, last;
};

// The rows of a disc of one size, worked out once: discs of a few sizes come
// again and again (every live enemy is wiped by one on every tick, and the
// explosions between).
struct OutlineTable {
    int32_t rx = -1, ry = -1;
    std::vector<OutlineRow> rows;  // u = 0..ry
};

void WorkOut(OutlineTable& table, int32_t rx, int32_t ry) {
    std::vector<int32_t> downAtColumn(size_t(rx) + 1);
    for (int32_t t = 0; t <= rx; ++t) downAtColumn[size_t(t)] = OutlineReach(ry, rx, t);
    table.rx = rx;
    table.ry = ry;
    table.rows.resize(size_t(ry) + 1);
    for (int32_t u = 0; u <= ry; ++u) {
        OutlineRow& row = table.rows[size_t(u)];
        row.reach = OutlineReach(rx, ry, u);
        ColumnsReachingRow(downAtColumn, u, row.first, row.last);
        row.edge = row.first <= row.last ? std::max(row.reach, row.last) : row.reach;
    }
}

const OutlineTable& TableFor(int32_t rx, int32_t ry) {
    static OutlineTable tables[4];
    static size_t next = 0;
    for (const OutlineTable& table : tables) {
        if (table.rx == rx && table.ry == ry) return table;
    }
    OutlineTable& table = tables[next];
    next = (next + 1) % 4;
    WorkOut(table, rx, ry);
    return table;
}

// Whether an image buffer holds `bytes`. A heap block is held to the size
// it was given: a rectangle too large for an image has size 0, and the
// block GetMem gives for that is too small even for the image's head. A
// buffer from elsewhere is taken at its caller's word.
bool BufferHolds(const void* buffer, int64_t bytes) {
    const int32_t known = HeapBlockBytes(buffer);
    return known < 0 || bytes <= known;
}

uint8_t CombinePixel(uint8_t old, uint8_t value, uint16_t op) {
    switch (op) {
        case XorPut: return uint8_t((old ^ value) & 15);
        case OrPut: return uint8_t((old | value) & 15);
        case AndPut: return uint8_t(old & value & 15);
        case NotPut: return uint8_t(~value & 15);
        default: return uint8_t(value & 15);
    }
}

}  // namespace

// --- Platform internals.

void ResetGraphics() {
    Graphics.windowOpen = false;
    Graphics.initialised = false;
    Graphics.textShown = true;
    Graphics.result = grOk;
    Graphics.mode = VGAHi;
    Graphics.palette = DefaultPalette16;
    DefaultDrawingSettings();
    ClearScreenMemory();
    ScreenWasPresentedLast = false;
}

bool GraphicsShown() { return Graphics.initialised && !Graphics.textShown; }

const uint8_t* RowsDrawnSinceShown() { return ScreenWasPresentedLast ? ScreenRowsDrawn : nullptr; }

void NoteScreenPresented() {
    std::memset(ScreenRowsDrawn, 0, sizeof ScreenRowsDrawn);
    ScreenWasPresentedLast = true;
    PresentedPalette = Graphics.palette;
}

bool ScreenShownAsItStands() {
    if (!GraphicsShown() || !ScreenWasPresentedLast || !SamePalette(PresentedPalette, Graphics.palette))
        return false;
    return std::memchr(ScreenRowsDrawn, 1, sizeof ScreenRowsDrawn) == nullptr;
}

void NoteConsolePresented() { ScreenWasPresentedLast = false; }

bool WindowIsOpen() { return Graphics.windowOpen; }

void CurrentPaletteRgb(uint32_t rgb[16]) {
    for (int i = 0; i < 16; ++i) rgb[i] = HardwareColorRgb(uint8_t(Graphics.palette.Colors[i]));
}

// --- Start-up and shut-down.

void InitGraph(int16_t& driver, int16_t& mode, std::string_view path) {
    (void)path;  // no driver file to look for: the driver is built in
    if (!Graphics.windowOpen) {
        Host* host = PlatformHost();
        Graphics.windowOpen = host != nullptr && host->OpenWindow();
    }
    if (!Graphics.windowOpen) {
        Graphics.result = grNotDetected;
        driver = grNotDetected;
        return;
    }
    driver = VGA;
    mode = VGAHi;
    Graphics.initialised = true;
    Graphics.mode = VGAHi;
    Graphics.result = grOk;
    EnterGraphicsScreen();
}

// Reading the result clears it, so a later call reports only new trouble.
int16_t GraphResult() {
    int16_t result = Graphics.result;
    Graphics.result = grOk;
    return result;
}

void RestoreCrtMode() {
    if (Graphics.initialised) Graphics.textShown = true;
}

int16_t GetGraphMode() { return Graphics.mode; }

void SetGraphMode(int16_t mode) {
    if (!Graphics.initialised) {
        Graphics.result = grNoInitGraph;
        return;
    }
    if (mode != VGAHi) {
        Graphics.result = grInvalidMode;
        return;
    }
    Graphics.mode = mode;
    EnterGraphicsScreen();
}

void CloseGraph() {
    Graphics.initialised = false;
    Graphics.textShown = true;
}

bool GraphicsActive() { return Graphics.initialised; }

// --- Drawing settings.

void SetFillStyle(uint16_t pattern, uint16_t colour) {
    Graphics.fillPattern = pattern;
    Graphics.fillColour = colour & 15;
}

void SetColor(uint16_t colour) { Graphics.drawColour = colour & 15; }

uint16_t GetColor() { return Graphics.drawColour; }

uint16_t GetFillColor() { return Graphics.fillColour; }

// --- Drawing.

void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    int32_t left = std::min(x1, x2), right = std::max(x1, x2);
    int32_t top = std::max<int32_t>(std::min(y1, y2), 0);
    int32_t bottom = std::min<int32_t>(std::max(y1, y2), ScreenHeight - 1);
    uint8_t colour = EffectiveFillColour();
    for (int32_t y = top; y <= bottom; ++y) HorizontalRun(left, right, y, colour);
}

// Row by row: the span between the row's outermost outline pixels in the
// fill colour, then the outline pixels of that row in the drawing colour.
// Every outline pixel lies on a row of the disc, so drawing the same disc
// again in another colour covers exactly the same pixels. With xr != yr the
// same rule draws an ellipse.
void FillEllipse(int16_t x, int16_t y, uint16_t xr, uint16_t yr) {
    const int32_t cx = x, cy = y, rx = xr, ry = yr;
    const uint8_t fill = EffectiveFillColour();
    const uint8_t outline = uint8_t(Graphics.drawColour);
    const int32_t top = std::max<int32_t>(cy - ry, 0);
    const int32_t bottom = std::min<int32_t>(cy + ry, ScreenHeight - 1);
    if (top > bottom) return;
    const OutlineTable& table = TableFor(rx, ry);
    for (int32_t y = top; y <= bottom; ++y) {
        const OutlineRow& row = table.rows[size_t(std::abs(y - cy))];
        HorizontalRun(cx - row.edge, cx + row.edge, y, fill);
        // The outline lies within the fill's span: in the fill's colour
        // (every wipe in play) it changes nothing.
        if (outline == fill) continue;
        PlotPixel(cx - row.reach, y, outline);
        PlotPixel(cx + row.reach, y, outline);
        if (row.first <= row.last) {
            HorizontalRun(cx + row.first, cx + row.last, y, outline);
            HorizontalRun(cx - row.last, cx - row.first, y, outline);
        }
    }
}

void PutPixel(int16_t x, int16_t y, uint16_t colour) { PlotPixel(x, y, colour); }

uint16_t GetPixel(int16_t x, int16_t y) { return OnScreen(x, y) ? ScreenRow(y)[x] : 0; }

// --- Image capture.

uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    int32_t width = std::abs(int32_t(x2) - x1) + 1;
    int32_t height = std::abs(int32_t(y2) - y1) + 1;
    int64_t bytes = ImageHeaderBytes + int64_t(width) * height;
    return bytes > 0xFFFF ? 0 : uint16_t(bytes);
}

void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* buffer) {
    const uint16_t size = ImageSize(x1, y1, x2, y2);
    if (buffer == nullptr || size == 0 || !BufferHolds(buffer, size)) return;
    const int32_t left = std::min(x1, x2), top = std::min(y1, y2);
    const int32_t width = std::abs(int32_t(x2) - x1) + 1;
    const int32_t height = std::abs(int32_t(y2) - y1) + 1;
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    bytes[0] = uint8_t(width - 1);
    bytes[1] = uint8_t((width - 1) >> 8);
    bytes[2] = uint8_t(height - 1);
    bytes[3] = uint8_t((height - 1) >> 8);
    uint8_t* out = bytes + ImageHeaderBytes;
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            int32_t sx = left + column, sy = top + row;
            *out++ = OnScreen(sx, sy) ? ScreenRow(sy)[sx] : 0;
        }
    }
}

void PutImage(int16_t x, int16_t y, const void* buffer, uint16_t op) {
    if (buffer == nullptr || !BufferHolds(buffer, ImageHeaderBytes)) return;
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    const int32_t width = int32_t(bytes[0] | (bytes[1] << 8)) + 1;
    const int32_t height = int32_t(bytes[2] | (bytes[3] << 8)) + 1;
    if (!BufferHolds(buffer, ImageHeaderBytes + int64_t(width) * height)) return;
    if (x < 0 || y < 0 || int32_t(x) + width - 1 > ScreenWidth - 1) return;
    const int32_t rows = std::min<int32_t>(height, ScreenHeight - y);
    const uint8_t* in = bytes + ImageHeaderBytes;
    for (int32_t row = 0; row < rows; ++row, in += width) {
        uint8_t* out = RowToDraw(y + row) + x;
        if (op == CopyPut) {
            for (int32_t column = 0; column < width; ++column) out[column] = in[column] & 15;
        } else {
            for (int32_t column = 0; column < width; ++column) {
                out[column] = CombinePixel(out[column], in[column], op);
            }
        }
    }
}

// --- Palette.

void SetPalette(uint16_t index, int16_t colour) {
    if (index > 15) return;
    Graphics.palette.Colors[index] = int8_t(colour & 63);
    TellHostPalette();
}

// An entry of -1 leaves that colour as it is.
void SetAllPalette(const PaletteType& palette) {
    const int entries = std::min<int>(palette.Size, 16);
    for (int i = 0; i < entries; ++i) {
        if (palette.Colors[i] != -1) Graphics.palette.Colors[i] = int8_t(palette.Colors[i] & 63);
    }
    TellHostPalette();
}

void GetPalette(PaletteType& palette) { palette = Graphics.palette; }

PaletteType GetDefaultPalette() { return DefaultPalette16; }

// A hardware colour is six bits r'g'b'rgb: bits 0 to 2 are blue, green and
// red at 0xAA, bits 3 to 5 the same at 0x55.
uint32_t HardwareColorRgb(uint8_t hardware) {
    auto channel = [hardware](int highBit) {
        uint32_t value = 0;
        if (hardware & (1u << highBit)) value += 0xAA;
        if (hardware & (1u << (highBit + 3))) value += 0x55;
        return value;
    };
    return (channel(2) << 16) | (channel(1) << 8) | channel(0);
}
