// Which host the platform layer runs on, and the power-on state of every
// part of it.
#include "dos/platform.h"

#include <string>

#include "dos/graph.h"
#include "dos/picture_cache.h"
#include "dos/platform_internal.h"
#include "dos/screen_memory.h"
#include "host/host.h"

// The host is shown the graphics screen as it stands.
static_assert(ScreenWidth == PictureWidth && ScreenHeight == PictureHeight);

namespace {

Host* CurrentHost = nullptr;
std::string FontDirectory;

}  // namespace

void UsePlatformHost(Host* host) {
    CurrentHost = host;
    ResetGraphics();
    ResetConsole();
    ResetCrt();
    ResetDos();
    ForgetKeptPictures();
}

Host* PlatformHost() { return CurrentHost; }

void UseFontDirectory(std::string_view dir) {
    FontDirectory = dir;
    DropStrokedFont();
    DropConsoleFont();
}

std::string FontFilePath(std::string_view name) {
    std::string path = FontDirectory.empty() ? std::string(ROTORCAVE_BUILD_FONT_DIR) : FontDirectory;
    path += '/';
    path += name;
    return path;
}

const uint8_t* ScreenPixels() { return ScreenMemory; }
