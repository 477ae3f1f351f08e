// What the window host asks the X server itself, where SDL does not say:
// through the libX11 that SDL has loaded, never a second one. Kept apart
// because X11's headers claim names (KeyCode, Window) that the host's own
// use.
#pragma once

struct SDL_Window;

// Whether the X server offers the direct rendering a GPU's OpenGL driver
// needs (DRI3 or DRI2, or NVIDIA's own). If it cannot be asked (another
// desktop, or no libX11 loaded), the answer is yes and the renderer itself
// is looked at.
bool XServerRendersDirectly(SDL_Window* window);

// The size the window really has on an X server, which is not the size SDL
// believes after a fullscreen that no window manager carried out. False
// elsewhere.
bool RealWindowSize(SDL_Window* window, int& width, int& height);
