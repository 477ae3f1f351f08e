// Opening and closing the graphics screen, with the start-up messages on the
// text console.
#pragma once

// Opens the graphics screen cleared with default settings and palette, or
// reports the failure, waits for a key and ends the program.
void StartGraphics();
// Releases the six sprite buffers of the game in progress and closes
// graphics. Only while a game is set up.
void StopGraphics();
