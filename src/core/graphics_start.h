// Opening and closing the graphics screen, with the start-up messages on the
// text console.
#pragma once

#include <cstdint>

// The exit code after graphics could not start (not 0, as it was in the
// original game: a launcher must see the failure).
constexpr uint16_t GraphicsFailureExitCode = 4;

// Opens the graphics screen cleared with default settings and palette, or
// reports the failure, waits for a key and ends the program with
// GraphicsFailureExitCode.
void StartGraphics();
// Releases the six sprite buffers of the game in progress and closes
// graphics. Only while a game is set up.
void StopGraphics();
