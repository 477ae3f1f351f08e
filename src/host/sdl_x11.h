// What the window host asks the X server itself, where SDL does not say:
// through the libX11 that SDL has loaded, never a second one. Kept apart
// because X11's headers claim names (KeyCode, Window) that the host's own
// use.
#pragma once

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

// Whether the X server offers the direct rendering a GPU's OpenGL driver
// needs (DRI3 or DRI2, or NVIDIA's own). If it cannot be asked (another
// desktop, or no libX11 loaded), the answer is yes and the renderer itself
// is looked at.
bool XServerRendersDirectly(SDL_Window* window);

// The size the window really has on an X server, which is not the size SDL
// believes after a fullscreen that no window manager carried out. False
// elsewhere.
bool RealWindowSize(SDL_Window* window, int& width, int& height);

// Sends rectangles of the window's own pixels (its SDL surface) to the X
// server without waiting for the server to answer, as SDL's own update does
// after every frame: Xlib copies each rectangle into its request at once, so
// the surface may be drawn on again straight away. False, with nothing sent,
// when the window is not on an X server or its pixels are not laid out as
// the surface's; the caller then updates through SDL.
bool SendSurfaceRects(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* rects, int count);
// Lets go of what SendSurfaceRects keeps for the window (before it closes).
void ForgetSurfaceSender();
