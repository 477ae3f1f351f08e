#include "host/sdl_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <initializer_list>

namespace {

// The libX11 SDL loaded, or none; given back with dlclose.
void* LoadedX11(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
}

}  // namespace

bool XServerRendersDirectly(SDL_Window* window) {
    SDL_SysWMinfo info;
    void* x11 = LoadedX11(window, info);
    if (!x11) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    const auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    bool direct = query == nullptr;
    for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query && query(info.info.x11.display, name, &opcode, &event, &error)) direct = true;
    }
    dlclose(x11);
    return direct;
}

bool RealWindowSize(SDL_Window* window, int& width, int& height) {
    SDL_SysWMinfo info;
    void* x11 = LoadedX11(window, info);
    if (!x11) return false;
    using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
    const auto get = reinterpret_cast<GetAttributes>(dlsym(x11, "XGetWindowAttributes"));
    XWindowAttributes attributes{};
    const bool known = get && get(info.info.x11.display, info.info.x11.window, &attributes);
    dlclose(x11);
    if (!known) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}
