// The climb charge: one pixel a step until something is within 6 rows above
// one of the two watched columns, or the top of the screen is reached.
#include <gtest/gtest.h>

#include <string>

#include "support/play_fixture.h"
#include "weapons/climb.h"

using namespace play;

namespace {

struct Ceiling {
    const char* name;
    int x1, y1, x2, y2;  // rock above the helicopter at (100, 300); none when x1 < 0
    int16_t finalY;
};

TEST(Climb, RisesUntilSomethingIsCloseAbove) {
    const Ceiling cases[] = {
        {"ceiling whose lowest row is 250", 110, 200, 140, 250, 256},
        // One step brings rock 7 rows above a watched column onto its row.
        {"rock 7 rows above one watched column", 115, 293, 115, 293, 299},
        // The test comes after the step: with rock already on the watched
        // row, one step is still made.
        {"rock already 6 rows above one watched column", 115, 280, 115, 294, 299},
        {"rock already 6 rows above the other watched column", 135, 280, 135, 294, 299},
        // Terrain over other columns is no reason to stop.
        {"ceiling between the watched columns", 117, 0, 133, 280, 5},
        // Nothing up to the top: the row above the screen reads as rock.
        {"nothing above", -1, 0, 0, 0, 5},
    };
    for (const Ceiling& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        StartPlay(100, 300);
        if (c.x1 >= 0) Wall(c.x1, c.y1, c.x2, c.y2);
        m.host.ClearLogs();
        Climb();
        EXPECT_EQ(G.HeliY, c.finalY);
        EXPECT_EQ(G.HeliX, 100);
        EXPECT_EQ(CountDelays(m.host, 100), 300 - c.finalY);
        EXPECT_EQ(m.host.Delays().size(), size_t(300 - c.finalY));
    }
}

TEST(Climb, ChargeClearsTheGroundAndThePictureFlickersBelow) {
    Machine m;
    StartPlay(100, 300);
    Wall(110, 200, 140, 250);      // ceiling
    Wall(0, 340, 639, 479);        // ground under the helicopter
    SetFillStyle(SolidFill, 4);    // as a falling bomb leaves it
    int steps = 0, pictureShown = 0;
    m.host.onDelay = [&](uint16_t) {
        ++steps;
        pictureShown += Pixel(125, G.HeliY + 40) == HeliUpColour;
    };
    Climb();
    m.host.onDelay = nullptr;
    ASSERT_EQ(G.HeliY, 256);
    EXPECT_EQ(pictureShown, steps);

    // The lower half of the charge's disc (rows 350 to 375 of the start)
    // stays as free space; nothing red is left anywhere in the disc.
    EXPECT_EQ(Pixel(125, 350), 7);
    EXPECT_EQ(Pixel(125, 375), 7);
    EXPECT_EQ(Pixel(101, 350), 7);
    EXPECT_EQ(Pixel(125, 376), Rock);
    EXPECT_EQ(Pixel(99, 345), Rock);
    for (int y = 325; y <= 375; ++y)
        for (int x = 100; x <= 150; ++x) ASSERT_NE(Pixel(x, y), 4) << x << "," << y;

    // The helicopter at its new height, its lowest row and the picture below
    // it cleared, the fill left at background.
    EXPECT_EQ(Pixel(125, 256 + 29), HeliRightColour);
    EXPECT_EQ(Pixel(125, 256 + 30), 7);
    EXPECT_EQ(Pixel(125, 256 + 40), 7);
    EXPECT_EQ(GetFillColor(), 7);
}

// What the player sees during each step's wait: the helicopter whole at
// its new height, four free rows, the climbing picture whole below them,
// and nothing left of the step before. After the climb nothing of the
// picture is left, nor the helicopter's lowest row.
TEST(Climb, EachWaitShowsTheHelicopterAndThePictureBelowIt) {
    Machine m;
    StartPlay(100, 300);
    Wall(110, 200, 140, 250);
    int steps = 0;
    m.host.onDelay = [&](uint16_t) {
        ++steps;
        const int x = G.HeliX, y = G.HeliY;
        SCOPED_TRACE("wait at HeliY " + std::to_string(y));
        EXPECT_EQ(PixelsNotOf(HeliRightColour, Box{x, y, x + 50, y + 30}), 0);
        EXPECT_EQ(StrayPixels(HeliRightColour, Box{x, y, x + 50, y + 30}), 0);
        EXPECT_EQ(PixelsNotOf(7, Box{x, y + 31, x + 50, y + 34}), 0);
        EXPECT_EQ(PixelsNotOf(HeliUpColour, Box{x, y + 35, x + 50, y + 50}), 0);
        EXPECT_EQ(StrayPixels(HeliUpColour, Box{x, y + 35, x + 50, y + 50}), 0);
    };
    Climb();
    m.host.onDelay = nullptr;
    ASSERT_EQ(G.HeliY, 256);
    EXPECT_EQ(steps, 44);
    EXPECT_EQ(StrayPixels(HeliUpColour, Nowhere), 0);
    EXPECT_EQ(StrayPixels(HeliRightColour, Box{100, 256, 150, 285}), 0);
    EXPECT_EQ(PixelsNotOf(HeliRightColour, Box{100, 256, 150, 285}), 0);
}

}  // namespace
