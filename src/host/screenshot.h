// The window's screenshots (PrintScreen): the 640 x 480 picture as the
// player sees it, in its exact colours, as a PNG in the desktop's pictures
// folder. No SDL in here.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

// Looks a variable up in the environment; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The folder screenshots go to: "Rotor Cave" in the desktop's pictures
// folder, which is XDG_PICTURES_DIR from the environment, else the one
// user-dirs.dirs names (in XDG_CONFIG_HOME, else ~/.config), else
// ~/Pictures. Empty when neither that nor HOME is known.
std::string ScreenshotFolder(const EnvironmentLookup& environment);

// The picture's file name for a moment of local time:
// "Rotor Cave 2026-12-25 14-03-07.png".
std::string ScreenshotName(const std::tm& local);

// The picture as an 8-bit indexed PNG whose palette is the 16 colours
// shown (0xRRGGBB each), so every pixel keeps its exact colour.
std::vector<uint8_t> EncodeScreenPng(const uint8_t* pixels, int width, int height, const uint32_t rgb[16]);

// Writes the picture into `folder` (made as needed) under the name for
// `local`, " 2", " 3" ... added when that name is taken, through a
// temporary file renamed into place. The file's name, or empty with the
// reason in `error`.
std::string SaveScreenshot(const std::string& folder, const std::tm& local, const uint8_t* pixels, const uint32_t rgb[16],
                           std::string& error);
