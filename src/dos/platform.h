// Binding the run-time to a host, once at start-up (and by each test
// scenario). Game code never calls these.
#pragma once

#include <cstdint>
#include <string_view>

class Host;

// Puts the run-time in its power-on state on `host`: screen and console
// cleared, graphics off, keyboard empty, speaker silent, no heap blocks.
void UsePlatformHost(Host* host);
Host* PlatformHost();
// The folder both fonts are read from: the `fonts` folder of the game's own
// data, wherever the game was started. Empty: the one this build made. The
// fonts read so far are dropped; power-on keeps the choice.
void UseFontDirectory(std::string_view dir);
// The 640 x 480 colour numbers of the graphics screen (row by row).
const uint8_t* ScreenPixels();
