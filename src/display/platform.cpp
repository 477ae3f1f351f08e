// Which host the platform layer runs on, and the power-on state of every
// part of it.
#include "display/platform.h"

#include "display/platform_internal.h"
#include "display/screen_memory.h"

namespace {

Host* CurrentHost = nullptr;

}  // namespace

void UsePlatformHost(Host* host) {
    CurrentHost = host;
    ResetGraphics();
    ResetConsole();
    ResetCrt();
    ResetDos();
}

Host* PlatformHost() { return CurrentHost; }

const uint8_t* ScreenPixels() { return ScreenMemory; }
