// The window's place on the desktop: opened where it stood last when that
// place lies on a display and fits it, centred otherwise, and kept as the
// player moves and sizes it (not while in full screen). On SDL's offscreen
// driver, each case in a child process of its own.
#include <gtest/gtest.h>

#include "host/sdl_host.h"
#include "window_support.h"

TEST(SdlWindow, OpensWhereItStoodLastWhenThatPlaceIsOnADisplay) {
    InChild([] {
        UseOffscreenDriver();
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) Finish(false, "the display's bounds");
        SDL_Quit();
        const WindowPlace asked{usable.x + 30, usable.y + 20, 700, 500};
        {
            SdlHost host;
            host.Choose(WindowChoices{false, 1, DefaultVolume, {}, false, asked});
            if (!host.OpenWindow()) Finish(false, "OpenWindow");
            if (host.Place() != asked) Finish(false, "opened where it stood");
            if (host.Scale() != 1) Finish(false, "the picture's scale in 700 x 500");
        }
        // Off every display now, or larger than any: where it would go unasked.
        for (const WindowPlace& gone : {WindowPlace{usable.x + usable.w + 500, usable.y, 700, 500},
                                        WindowPlace{usable.x, usable.y, usable.w + 100, 500}}) {
            SdlHost host;
            host.Choose(WindowChoices{false, 1, DefaultVolume, {}, false, gone});
            if (!host.OpenWindow()) Finish(false, "OpenWindow");
            if (!host.Place() || host.Place() == gone || host.Place()->width != 640) Finish(false, "centred at scale 1");
        }
    });
}
