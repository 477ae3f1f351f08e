// The palette: the colours shown at start-up, the black-out before a full
// screen is drawn, the reveal, and the long pause.
#include <gtest/gtest.h>

#include <set>

#include "dos/crt.h"
#include "dos/graph.h"
#include "dos/palette_reveal.h"
#include "dos/platform_internal.h"
#include "support/test_support.h"

namespace {

// Runs the palette code against a fake host that logs each palette shown and each delay. The
// palette tests begin with a fresh Machine and StartGraph, because they compare against the
// default colours that graphics mode sets up. They check two views: the table of hardware values
// from GetPalette, and the RGB values that reach the screen or the host's log. The pause test
// needs no graphics and compares the logged delays with the host's clock.
void StartGraph() {
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
}

// The sixteen colours as the game's pictures were painted with them.
constexpr uint32_t EgaColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

TEST(Palette, StartsAsTheSixteenEgaColours) {
    Machine m;
    StartGraph();
    PaletteType palette;
    GetPalette(palette);
    ASSERT_EQ(palette.Size, 16);
    // Hardware values are not colour numbers: colour 6 is 20, bits 4 and 2, giving 0x005500 +
    // 0xAA0000 = 0xAA5500, the brown.
    const int8_t hardware[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    uint32_t shown[16];
    CurrentPaletteRgb(shown);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(palette.Colors[i], hardware[i]) << "colour " << i;
        EXPECT_EQ(HardwareColorRgb(uint8_t(hardware[i])), EgaColours[i]) << "colour " << i;
        EXPECT_EQ(shown[i], EgaColours[i]) << "colour " << i;
    }
}

// Each of the six bits adds its own share to one channel: so every channel
// is 0, 0x55, 0xAA or 0xFF, and the 64 values give 64 different colours.
TEST(Palette, EveryHardwareValueIsSumOfItsBits) {
    std::set<uint32_t> seen;
    for (int value = 0; value < 64; ++value) {
        uint32_t sum = 0;
        for (int bit = 0; bit < 6; ++bit) {
            // Plain addition is enough: a channel gets at most 0xAA + 0x55 = 0xFF, so nothing
            // carries into the next channel.
            if (value & (1 << bit)) sum += HardwareColorRgb(uint8_t(1 << bit));
        }
        EXPECT_EQ(HardwareColorRgb(uint8_t(value)), sum) << value;
        seen.insert(sum);
    }
    EXPECT_EQ(seen.size(), 64u);
    const uint32_t single[6] = {0x0000AA, 0x00AA00, 0xAA0000, 0x000055, 0x005500, 0x550000};
    for (int bit = 0; bit < 6; ++bit) EXPECT_EQ(HardwareColorRgb(uint8_t(1 << bit)), single[bit]);
}

TEST(Palette, BlackOutHidesEverythingAndTheRevealBringsItBack) {
    Machine m;
    StartGraph();
    // One pixel of each colour number along the top row, to be read back after each palette
    // change.
    for (int colour = 0; colour < 16; ++colour) PutPixel(int16_t(colour), 0, uint16_t(colour));
    PaletteType saved;
    GetPalette(saved);
    // Drops what StartGraph logged, so the counts below start from zero.
    m.host.ClearLogs();

    BlackOutPalette();
    uint32_t shown[16];
    CurrentPaletteRgb(shown);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(shown[i], 0u) << "colour " << i;
    // Colour 0 is black already, which leaves fifteen of the sixteen to change.
    ASSERT_EQ(m.host.Palettes().size(), 15u) << "one change shown for each colour";
    for (uint32_t rgb : m.host.Palettes().back().rgb) EXPECT_EQ(rgb, 0u);
    // Pixels store colour numbers, so a black screen still holds its picture and restoring the
    // palette is enough to show it.
    for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(GetPixel(int16_t(colour), 0), uint16_t(colour));

    SetAllPalette(saved);
    CurrentPaletteRgb(shown);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(shown[i], EgaColours[i]);
    // One more than the fifteen: the whole palette comes back as a single change, not colour by
    // colour.
    ASSERT_EQ(m.host.Palettes().size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.host.Palettes().back().rgb[i], EgaColours[i]);
    for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(GetPixel(int16_t(colour), 0), uint16_t(colour));
}

TEST(Palette, ANewGraphicsModeShowsTheDefaultColoursAgain) {
    Machine m;
    StartGraph();
    BlackOutPalette();
    m.host.ClearLogs();
    // Setting the mode already in use must still reset the colours.
    SetGraphMode(GetGraphMode());
    ASSERT_EQ(m.host.Palettes().size(), 1u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.host.Palettes().back().rgb[i], EgaColours[i]);
}

TEST(PauseTest, WaitsWholeSecondsOfDelay) {
    Machine m;
    Pause(0);
    EXPECT_TRUE(m.host.Delays().empty());
    uint64_t start = m.host.Now();
    Pause(5);
    ASSERT_EQ(m.host.Delays().size(), 5u);
    for (const auto& call : m.host.Delays()) EXPECT_EQ(call.units, 40000);
    // Five delays of 40000 units advance the clock by 5,000,000, so each one counts as 1,000,000.
    EXPECT_EQ(m.host.Now() - start, 5'000'000u);
}

}  // namespace
