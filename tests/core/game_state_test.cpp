// Drawing and erasing the helicopter with the sprite of its facing.
#include <gtest/gtest.h>

#include "support/scenario.h"

using namespace scenario;

namespace {

// A 51 x 31 sprite of one colour, captured from the screen.
void* SolidSprite(uint8_t colour) {
    SetFillStyle(SolidFill, colour);
    Bar(0, 0, 50, 30);
    G.HeliSpriteSize = ImageSize(0, 0, 50, 30);
    void* buffer = GetMem(G.HeliSpriteSize);
    GetImage(0, 0, 50, 30, buffer);
    return buffer;
}

}  // namespace

TEST(Helicopter, DrawnWithTheSpriteOfItsFacingAndErasedToFreeSpace) {
    Machine m;
    m.Run([] {
        int16_t driver = VGA, mode = VGAHi;
        InitGraph(driver, mode, "");
        G.HeliRightSprite = SolidSprite(14);
        G.HeliLeftSprite = SolidSprite(13);
        SetFillStyle(SolidFill, 2);
        Bar(0, 0, 639, 479);
        G.HeliX = 100;
        G.HeliY = 200;

        G.HeliFacing = 1;
        DrawHeli();
        EXPECT_EQ(CountColour(100, 200, 150, 230, 13), 51 * 31);
        G.HeliFacing = 0;
        DrawHeli();
        EXPECT_EQ(CountColour(100, 200, 150, 230, 14), 51 * 31);
        // Neither facing: nothing drawn.
        G.HeliFacing = 2;
        DrawHeli();
        EXPECT_EQ(CountColour(100, 200, 150, 230, 14), 51 * 31);

        EraseHeli();
        EXPECT_EQ(CountColour(100, 200, 150, 230, 7), 51 * 31);
        EXPECT_EQ(CountColour(99, 199, 151, 231, 2), 51 * 2 + 33 * 2);
        EXPECT_EQ(GetFillColor(), 7);
    });
}
