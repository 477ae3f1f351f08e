// Where the window stands on the desktop: opened where it stood last, and
// its place kept as the player moves and sizes it, for the settings.
#include <SDL.h>

#include "host/letterbox.h"
#include "host/sdl_host.h"

void SdlHost::PlaceWindowAsAsked() {
    if (!placeAsked_) return;
    const WindowPlace& p = *placeAsked_;
    if (p.width < PictureWidth || p.height < PictureHeight) return;
    // Wholly on one of the displays as they are now.
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0) continue;
        if (p.x < usable.x || p.y < usable.y || p.x + p.width > usable.x + usable.w ||
            p.y + p.height > usable.y + usable.h)
            continue;
        SDL_SetWindowSize(window_, p.width, p.height);
        SDL_SetWindowPosition(window_, p.x, p.y);
        return;
    }
}

void SdlHost::NotePlace() {
    if (!window_ || fullscreen_) return;
    WindowPlace p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    // For a while after full screen was left, SDL may still give its size:
    // a window as large as its whole display is that, not one to remember.
    SDL_Rect whole{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (place_ && display >= 0 && SDL_GetDisplayBounds(display, &whole) == 0 && p.width == whole.w &&
        p.height == whole.h)
        return;
    place_ = p;
    int pixelsWide = p.width, pixelsHigh = p.height;
    SDL_GetWindowSizeInPixels(window_, &pixelsWide, &pixelsHigh);
    shownScale_ = IntegerScaleFor(pixelsWide, pixelsHigh);
}
