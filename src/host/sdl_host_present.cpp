// The window host's two ways of showing a frame, and the choice between
// them: SDL's accelerated renderer where a real GPU draws, and otherwise the
// changed pixels written straight into the window's surface.
#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/changed_blocks.h"
#include "host/letterbox.h"
#include "host/overlay.h"
#include "host/present_path.h"
#include "host/sdl_host.h"
#include "host/sdl_x11.h"

namespace {

bool PathExists(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0;
}

// Whether a GPU may draw for this window at all: a GPU device node, and on
// X11 a server that lets its driver draw directly.
bool GpuMayDraw(SDL_Window* window) {
    if (!PathExists("/dev/dri") && !PathExists("/dev/nvidiactl")) return false;
    return XServerRendersDirectly(window);
}

}  // namespace

PresentPath SdlHost::ChoosePresentPath() {
    if (pathAsked_) return *pathAsked_;
    if (!GpuMayDraw(window_)) return PresentPath::Surface;
    // A GPU may be there: the renderer shows whether it really draws.
    if (OpenRenderer() && !RendererIsSoftware()) return PresentPath::Renderer;
    CloseRenderer();
    return PresentPath::Surface;
}

bool SdlHost::OpenRenderer() {
    if (byRenderer_.texture) return true;
    byRenderer_.renderer = SDL_CreateRenderer(window_, -1, 0);
    if (!byRenderer_.renderer) byRenderer_.renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (byRenderer_.renderer) {
        byRenderer_.texture = SDL_CreateTexture(byRenderer_.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, PictureWidth, PictureHeight);
    }
    if (!byRenderer_.texture) {
        CloseRenderer();
        return false;
    }
    SDL_SetTextureScaleMode(byRenderer_.texture, SDL_ScaleModeNearest);
    return true;
}

void SdlHost::CloseRenderer() {
    if (byRenderer_.texture) SDL_DestroyTexture(byRenderer_.texture);
    if (byRenderer_.renderer) SDL_DestroyRenderer(byRenderer_.renderer);
    byRenderer_.texture = nullptr;
    byRenderer_.renderer = nullptr;
}

bool SdlHost::RendererIsSoftware() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(byRenderer_.renderer, &info) != 0 || !info.name) return true;
    const std::string_view name = info.name;
    if (name == "software" || (info.flags & SDL_RENDERER_SOFTWARE)) return true;
    if (name.substr(0, 6) != "opengl") return false;
    // The renderer's context is current: its driver names itself.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* driver = getString ? getString(GlRenderer) : nullptr;
    return SoftwareGlRenderer(driver ? reinterpret_cast<const char*>(driver) : "");
}

// ---------------------------------------------------------------- surface

bool SdlHost::TakeWindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->BytesPerPixel != 4) return false;
    bySurface_.surface = surface;
    return true;
}

void SdlHost::PresentToSurface(const uint8_t* pixels, const uint32_t rgb[16], const uint8_t* rowsDrawn) {
    // The window's surface goes with its size: a resize or fullscreen left
    // it invalid, and a new one is painted whole.
    SDL_Surface* now = SDL_GetWindowSurface(window_);
    const bool whole = !bySurface_.surface || now != bySurface_.surface || !shown_.valid ||
                       std::memcmp(rgb, shown_.rgb, sizeof shown_.rgb) != 0;
    if (whole) {
        RepaintSurface(pixels, rgb);
        return;
    }
    PictureBlock blocks[MaxChangedBlocks];
    const int count = FindChangedBlocks(pixels, shown_.pixels.data(), rowsDrawn, blocks);
    // A frame that shows nothing new sends nothing, so a menu waiting for
    // a key costs next to nothing.
    if (count == 0) return;
    SDL_Rect rects[MaxChangedBlocks + 1];
    int sent = 0;
    uint8_t* window = static_cast<uint8_t*>(bySurface_.surface->pixels);
    for (int i = 0; i < count; ++i) {
        const PictureRect r = ScaleBlockInto(pixels, bySurface_.colours, blocks[i], bySurface_.place, window,
                                             bySurface_.surface->pitch);
        if (r.w > 0 && r.h > 0) rects[sent++] = SDL_Rect{r.x, r.y, r.w, r.h};
        for (int y = blocks[i].first; y <= blocks[i].last; ++y) {
            const size_t at = static_cast<size_t>(y) * PictureWidth;
            std::memcpy(shown_.pixels.data() + at, pixels + at, PictureWidth);
        }
    }
    PaintNotesOnSurface(pixels, rgb, blocks[0].first, blocks[count - 1].last, &rects[sent]);
    if (rects[sent].w > 0) ++sent;
    if (sent > 0 && !SendSurfaceRects(window_, bySurface_.surface, rects, sent) &&
        SDL_UpdateWindowSurfaceRects(window_, rects, sent) != 0) {
        // The window changed under us: paint it anew.
        RepaintSurface(pixels, rgb);
    }
}

void SdlHost::RepaintSurface(const uint8_t* pixels, const uint32_t rgb[16]) {
    bySurface_.surface = nullptr;
    if (!TakeWindowSurface()) {
        shown_.valid = false;
        return;
    }
    for (int i = 0; i < 16; ++i) {
        bySurface_.colours[i] = SDL_MapRGB(bySurface_.surface->format, static_cast<uint8_t>(rgb[i] >> 16),
                                        static_cast<uint8_t>(rgb[i] >> 8), static_cast<uint8_t>(rgb[i]));
    }
    SDL_FillRect(bySurface_.surface, nullptr, SDL_MapRGB(bySurface_.surface->format, 0, 0, 0));
    // The surface is SDL's idea of the window; only the part the window
    // really has is seen.
    int width = bySurface_.surface->w, height = bySurface_.surface->h;
    if (RealWindowSize(window_, width, height)) {
        width = std::min(width, bySurface_.surface->w);
        height = std::min(height, bySurface_.surface->h);
    }
    bySurface_.place = LetterboxFor(width, height);
    ScaleBlockInto(pixels, bySurface_.colours, WholePicture, bySurface_.place,
                   static_cast<uint8_t*>(bySurface_.surface->pixels), bySurface_.surface->pitch);
    SDL_Rect notes{};
    PaintNotesOnSurface(pixels, rgb, 0, PictureHeight - 1, &notes);
    std::memcpy(shown_.pixels.data(), pixels, shown_.pixels.size());
    std::memcpy(shown_.rgb, rgb, sizeof shown_.rgb);
    shown_.valid = true;
    const SDL_Rect whole{0, 0, bySurface_.surface->w, bySurface_.surface->h};
    if (!SendSurfaceRects(window_, bySurface_.surface, &whole, 1)) SDL_UpdateWindowSurface(window_);
}

void SdlHost::PaintNotesOnSurface(const uint8_t* pixels, const uint32_t rgb[16], int first, int last,
                                  SDL_Rect* sent) {
    *sent = SDL_Rect{0, 0, 0, 0};
    // The rows of the notes shown now, within those painted.
    int top = PictureHeight, bottom = -1;
    for (const auto& [text, row] : NotesNow()) {
        const PictureRect box = NoteBox(text, row);
        top = std::min(top, box.y);
        bottom = std::max(bottom, box.y + box.h - 1);
    }
    top = std::max(top, first);
    bottom = std::min(bottom, last);
    if (top > bottom) return;
    // Those rows as the texture would hold them, notes over the picture,
    // then in the surface's own pixel values.
    const int rows = bottom - top + 1;
    std::vector<uint32_t> argb(static_cast<size_t>(rows) * PictureWidth);
    auto* bytes = reinterpret_cast<uint8_t*>(argb.data());
    PaintRows(pixels, rgb, top, bottom, bytes, PictureWidth * 4);
    PaintNotes(top, bottom, bytes, PictureWidth * 4);
    for (uint32_t& pixel : argb) {
        pixel = SDL_MapRGB(bySurface_.surface->format, static_cast<uint8_t>(pixel >> 16),
                           static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel));
    }
    const PictureRect r =
        ScaleValuesInto(argb.data(), PictureBlock{top, bottom, 0, PictureWidth - 1}, bySurface_.place,
                        static_cast<uint8_t*>(bySurface_.surface->pixels), bySurface_.surface->pitch);
    *sent = SDL_Rect{r.x, r.y, r.w, r.h};
}

// ---------------------------------------------------------------- tests

bool SdlHost::ReadWindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) {
    if (!window_) return false;
    SDL_Surface* copy = nullptr;
    if (path_ == PresentPath::Surface) {
        if (!bySurface_.surface) return false;
        copy = SDL_ConvertSurfaceFormat(bySurface_.surface, SDL_PIXELFORMAT_ARGB8888, 0);
    } else {
        // What the renderer presented is gone from its buffer: draw it again
        // and read it before it is presented.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(byRenderer_.renderer, &w, &h);
        copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (copy) {
            DrawTexture();
            if (SDL_RenderReadPixels(byRenderer_.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels,
                                     copy->pitch) != 0) {
                SDL_FreeSurface(copy);
                copy = nullptr;
            }
            SDL_RenderPresent(byRenderer_.renderer);
        }
    }
    if (!copy) return false;
    width = copy->w;
    height = copy->h;
    rgb.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(copy->pixels) +
                                                            static_cast<ptrdiff_t>(y) * copy->pitch);
        for (int x = 0; x < width; ++x) rgb[static_cast<size_t>(y) * width + x] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(copy);
    return true;
}
