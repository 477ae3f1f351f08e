/*
 * Looks up Xlib functions at run time in the library SDL already has open, and calls them on SDL's
 * own display and window. Two of the queries take a handle and give it back within the call.
 * Sending pixels instead keeps its handle, graphics context and image header in one shared Sender,
 * built on the first send and rebuilt when the window or surface changes. ForgetSurfaceSender
 * releases that state and has to run while the display is still open.
 */
#include "host/sdl_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <initializer_list>

namespace {

// The libX11 SDL loaded, or none; given back with dlclose.
void* LoadedX11(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL reads the version in the struct to know its layout, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    // RTLD_NOLOAD gives a handle only if the library is already loaded, yet still adds a
    // reference, hence the dlclose each handle needs.
    return dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
}

}  // namespace

bool XServerRendersDirectly(SDL_Window* window) {
    SDL_SysWMinfo info;
    void* x11 = LoadedX11(window, info);
    if (!x11) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    const auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    // Without the query function nothing can be asked, so the answer starts as yes; otherwise one
    // extension found is enough.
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
    // The attributes are already copied into the local struct, so the library can be let go before
    // they are read.
    dlclose(x11);
    if (!known) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

namespace {

// What sending needs, found once for a window and a surface: libX11's own
// functions, a graphics context and an image header over the surface.
struct SurfaceSender {
    // Kept open between sends, because the function pointers below point into this library.
    void* x11 = nullptr;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    bool usable = false;
    Display* display = nullptr;
    Window xwindow = 0;
    GC gc = nullptr;
    XImage image{};
    int (*putImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*freeGc)(Display*, GC) = nullptr;
};

SurfaceSender Sender;

template <typename F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// The image header says what the surface holds: 32 bits a pixel in this
// machine's byte order, the window's own depth and colour masks.
bool SetUpSender(SDL_Window* window, SDL_Surface* surface) {
    // Each early return may leave the handle or some pointers set; ForgetSurfaceSender copes with
    // such a half-filled Sender.
    SurfaceSender& s = Sender;
    SDL_SysWMinfo info;
    s.x11 = LoadedX11(window, info);
    if (!s.x11) return false;
    using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
    using CreateGc = GC (*)(Display*, Drawable, unsigned long, XGCValues*);
    using InitImage = int (*)(XImage*);
    GetAttributes getAttributes = nullptr;
    CreateGc createGc = nullptr;
    InitImage initImage = nullptr;
    if (!Find(s.x11, "XGetWindowAttributes", getAttributes) || !Find(s.x11, "XCreateGC", createGc) ||
        !Find(s.x11, "XInitImage", initImage) || !Find(s.x11, "XPutImage", s.putImage) ||
        !Find(s.x11, "XFlush", s.flush) || !Find(s.x11, "XFreeGC", s.freeGc))
        return false;
    s.display = info.info.x11.display;
    s.xwindow = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!getAttributes(s.display, s.xwindow, &attributes) || !attributes.visual) return false;
    const SDL_PixelFormat* format = surface->format;
    // The pixels go out unconverted, so any difference in pixel size or colour masks rules this
    // path out.
    if (format->BytesPerPixel != 4 || attributes.visual->red_mask != format->Rmask ||
        attributes.visual->green_mask != format->Gmask || attributes.visual->blue_mask != format->Bmask ||
        attributes.depth < 24)
        return false;
    XImage& image = s.image;
    image = XImage{};
    image.width = surface->w;
    image.height = surface->h;
    image.format = ZPixmap;
    // The header borrows the surface's pixels and does not copy them, so it is valid only as long
    // as they stay where they are.
    image.data = static_cast<char*>(surface->pixels);
    image.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    // XPutImage demands an image of the window's depth, which may be 24 although each pixel takes
    // 32 bits.
    image.depth = attributes.depth;
    image.bytes_per_line = surface->pitch;
    image.bits_per_pixel = 32;
    image.red_mask = format->Rmask;
    image.green_mask = format->Gmask;
    image.blue_mask = format->Bmask;
    // XInitImage derives the image's access functions from the fields above, so it comes after
    // they are all set.
    if (!initImage(&image)) return false;
    s.gc = createGc(s.display, s.xwindow, 0, nullptr);
    return s.gc != nullptr;
}

}  // namespace

void ForgetSurfaceSender() {
    SurfaceSender& s = Sender;
    // The context goes first, since freeGc is code inside the library closed next.
    if (s.gc && s.freeGc) s.freeGc(s.display, s.gc);
    if (s.x11) dlclose(s.x11);
    // Back to the empty state, so a second call does nothing and the next send sets up anew.
    s = SurfaceSender{};
}

bool SendSurfaceRects(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* rects, int count) {
    // A resized window may get a new surface where the old one was.
    const XImage& image = Sender.image;
    if (Sender.window != window || Sender.surface != surface ||
        (Sender.usable && (image.data != surface->pixels || image.width != surface->w ||
                           image.height != surface->h || image.bytes_per_line != surface->pitch))) {
        ForgetSurfaceSender();
        Sender.window = window;
        Sender.surface = surface;
        // A failure is remembered with its window and surface, so later frames return false at
        // once instead of trying again.
        Sender.usable = SetUpSender(window, surface);
    }
    if (!Sender.usable) return false;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        // Source and destination corners are the same, as the surface maps one to one onto the
        // window.
        Sender.putImage(Sender.display, Sender.xwindow, Sender.gc, &Sender.image, r.x, r.y, r.x, r.y,
                        unsigned(r.w), unsigned(r.h));
    }
    // XFlush writes out the queued requests but, unlike XSync, does not wait for the server to
    // process them.
    Sender.flush(Sender.display);
    return true;
}
