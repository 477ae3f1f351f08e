// The window's PrintScreen key: the picture as the player sees it, saved
// as a PNG in the desktop's pictures folder.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "host/overlay.h"
#include "host/screenshot.h"
#include "host/sdl_host.h"

namespace {

// How long the note naming the file stays.
constexpr uint64_t ScreenshotNoteMicros = 2'500'000;

}  // namespace

void SdlHost::TakeScreenshot() {
    if (!shown_.valid) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string folder = ScreenshotFolder([](const char* name) { return std::getenv(name); });
    std::string error;
    screenshotName_ = SaveScreenshot(folder, local, shown_.pixels.data(), shown_.rgb, error);
    if (screenshotName_.empty()) std::fprintf(stderr, "rotorcave: screenshot not saved: %s\n", error.c_str());
    screenshotNoteUntil_ = MicrosNow() + ScreenshotNoteMicros;
    Repaint();
}
