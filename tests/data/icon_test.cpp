// The desktop icon drawn from the game's helicopter.
#include "icon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data_set.h"
#include "dos/graph.h"

namespace {

TEST(Icon, TheHelicopterStandsOnATransparentSquareAtEverySize) {
    Picture helicopter;
    std::string error;
    ASSERT_TRUE(ReadSprite(ROTORCAVE_SOURCE_DIR "/data", "helr", helicopter, error)) << error;
    const PaletteType palette = GetDefaultPalette();
    std::set<uint32_t> gameColours;
    for (int i = 0; i < 16; ++i) gameColours.insert(HardwareColorRgb(uint8_t(palette.Colors[i])));

    for (int size : IconSizes) {
        SCOPED_TRACE(size);
        const std::vector<uint32_t> icon = DrawIcon(helicopter, size);
        ASSERT_EQ(icon.size(), size_t(size) * size);
        // The free space around the helicopter shows the desktop through.
        for (uint32_t corner : {icon.front(), icon[size - 1], icon[icon.size() - size], icon.back()})
            EXPECT_EQ(corner >> 24, 0u);
        int covered = 0, offPalette = 0;
        for (uint32_t pixel : icon) {
            covered += pixel >> 24 >= 128;
            if (pixel >> 24 == 255) offPalette += gameColours.count(pixel & 0xFFFFFF) == 0;
        }
        EXPECT_GT(covered, size * size / 8);  // the helicopter fills the icon's width
        // From 64 px up each sprite pixel is a block of its own colour.
        if (size >= 64) {
            EXPECT_EQ(offPalette, 0);
        }
    }
}

}  // namespace
