// What the player sees in the window, closing it, and a test script that
// runs out while the program still waits for keys.
#include <gtest/gtest.h>

#include <string>

#include "dos/crt_fixture.h"
#include "dos/dos.h"
#include "dos/image_loader.h"
#include "dos/palette_reveal.h"

using namespace crt;

TEST(Window, ShowsTheGraphicsScreenThroughThePaletteInEffect) {
    Machine m;
    m.host.KeepShownFrames(true);
    OpenGraphics();
    PutPixel(5, 5, 14);
    KeyPressed();
    EXPECT_EQ(m.host.ShownRgbAt(5, 5), 0xFFFF55u);
    EXPECT_EQ(m.host.ShownRgbAt(6, 5), 0x000000u);
    BlackOutPalette();
    Delay(40000);
    EXPECT_EQ(m.host.ShownRgbAt(5, 5), 0x000000u);
}

// Text mode shows the console in the standard colours, whatever the
// graphics palette was left as.
TEST(Window, ShowsTheConsoleWhenGraphicsAreOff) {
    Machine m;
    m.host.KeepShownFrames(true);
    OpenGraphics();
    BlackOutPalette();
    RestoreCrtMode();
    ClrScr();
    Write("\u2588");  // a full block: every pixel of its cell lit
    KeyPressed();
    // The console's first row starts 40 pixels down.
    EXPECT_EQ(m.host.ShownRgbAt(3, 48), 0xAAAAAAu);
    EXPECT_EQ(m.host.ShownRgbAt(12, 48), 0x000000u);
}

// Whether the last frame shows every pixel of the graphics screen as it
// stands, through the palette in effect.
bool ShowsTheScreen(const HeadlessHost& host) {
    PaletteType palette;
    GetPalette(palette);
    for (int16_t y = 0; y < ScreenHeight; ++y) {
        for (int16_t x = 0; x < ScreenWidth; ++x) {
            const uint32_t want = HardwareColorRgb(uint8_t(palette.Colors[GetPixel(x, y)]));
            if (host.ShownRgbAt(x, y) != want) return false;
        }
    }
    return true;
}

// The window looks only at the rows drawn on since its last frame (the
// headless host too): every way of drawing says which rows it drew on.
TEST(Window, ShowsEveryRowDrawnOn) {
    Machine m;
    m.host.KeepShownFrames(true);
    Picture picture(40, 30);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.at(x, y) = uint8_t((x + y) % 16);
    WriteGamePicture("images\\test.bmp", picture);
    OpenGraphics();
    KeyPressed();
    struct Step {
        const char* name;
        void (*draw)();
    };
    const Step steps[] = {
        {"Bar", [] { SetFillStyle(SolidFill, 4); Bar(10, 10, 100, 50); }},
        {"FillEllipse", [] { SetColor(14); SetFillStyle(SolidFill, 2); FillEllipse(300, 200, 40, 40); }},
        {"PutPixel", [] { PutPixel(639, 479, 9); }},
        {"OutTextXY", [] { SetColor(15); OutTextXY(200, 400, "ROTOR CAVE"); }},
        {"LoadImage", [] { LoadImage(500, 300, "images\\test.bmp", false, 0); }},
        {"PutImage", [] {
             const uint16_t size = ImageSize(280, 160, 330, 240);
             void* image = GetMem(size);
             GetImage(280, 160, 330, 240, image);
             PutImage(20, 100, image, CopyPut);
             PutImage(22, 390, image, 1);  // XorPut
             FreeMem(image, size);
         }},
        {"the console between", [] {
             RestoreCrtMode();
             Write("text");
             KeyPressed();
             SetGraphMode(VGAHi);
             Bar(0, 0, 5, 5);
         }},
    };
    for (const Step& step : steps) {
        step.draw();
        KeyPressed();
        EXPECT_TRUE(ShowsTheScreen(m.host)) << step.name;
    }
}

TEST(Window, NothingIsShownBeforeGraphicsOpenedIt) {
    Machine m;
    m.host.Type('a');
    KeyPressed();
    Delay(40000);
    EXPECT_EQ(m.host.Presents(), 0);
}

TEST(Window, ClosingItEndsTheProgramWithCodeZero) {
    struct Case {
        const char* name;
        void (*program)();
    };
    const Case cases[] = {
        {"menu polling", [] { for (;;) KeyPressed(); }},
        {"key wait", [] { for (;;) ReadKey(); }},
        {"long wait", [] { for (;;) Delay(40000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        OpenGraphics();
        Sound(1000);
        m.host.Type('a');
        m.host.WaitMicros(2'000'000);
        m.host.TypeWindowClose();
        EXPECT_EQ(m.Run(c.program), 0);
        EXPECT_GE(m.host.Now(), 2'000'000u);
        EXPECT_LT(m.host.Now(), 2'000'000u + MicrosPerFrame);
        EXPECT_EQ(m.host.Tone(), 0);
        EXPECT_FALSE(m.host.WindowOpen());
    }
}

TEST(Window, QuitAskedBeforeAnythingEndsAtTheFirstLook) {
    Machine m;
    OpenGraphics();
    m.host.RequestQuit();
    EXPECT_EQ(m.Run([] { KeyPressed(); }), 0);
    EXPECT_EQ(m.Run([] {}), -1);  // a program that returns by itself
}

TEST(Script, RunningOutFailsInsteadOfHanging) {
    struct Case {
        const char* name;
        bool window;
        void (*program)();
        const char* says;
    };
    const Case cases[] = {
        {"menu polling", true, [] { for (;;) { if (KeyPressed()) ReadKey(); } }, "no keys left"},
        {"key wait in the window", true, [] { for (;;) ReadKey(); }, "no keys left"},
        {"key wait without a window", false, [] { for (;;) ReadKey(); }, "no keys left"},
        {"polling that never reads", true, [] { for (;;) KeyPressed(); }, "without reading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        if (c.window) OpenGraphics();
        m.host.Type('a');
        std::string message;
        try {
            m.Run(c.program);
        } catch (const ScriptExhausted& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_TRUE(m.host.ScriptDone());
    }
}

TEST(Script, IdleLimitIsVirtualTimeAfterTheLastKey) {
    Machine m;
    OpenGraphics();
    m.host.SetIdleLimitMicros(2'000'000);
    m.host.WaitMicros(1'000'000);
    m.host.Type('a');
    m.host.WaitMicros(3'000'000);  // the script ends with a wait
    EXPECT_THROW(m.Run([] { for (;;) { if (KeyPressed()) ReadKey(); } }), ScriptExhausted);
    EXPECT_GT(m.host.Now(), 6'000'000u);
    // Each of the three waits ends on a frame of the key wait.
    EXPECT_LE(m.host.Now(), 6'000'000u + 4 * MicrosPerFrame);
}

TEST(Script, ConsoleTextIsLogged) {
    Machine m;
    Write("Привет");
    Delay(40000);
    WriteLn("!");
    EXPECT_EQ(m.host.ConsoleOutput(), "Привет!\n");
    ASSERT_EQ(m.host.ConsoleLog().size(), 3u);
    EXPECT_EQ(m.host.ConsoleLog()[0].micros, 0u);
    EXPECT_EQ(m.host.ConsoleLog()[1].micros, 1'000'000u);
    EXPECT_EQ(m.host.ConsoleLog()[1].utf8, "!");
    m.host.ClearLogs();
    EXPECT_EQ(m.host.ConsoleOutput(), "");
}
