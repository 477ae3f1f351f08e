// The notes the window host shows over the game's picture: "Пауза — Pause"
// with how to go on while the game is paused, the speaker's volume for a
// moment after F9 or F10, and the file a screenshot went to. They are painted into the host's own copy of the frame as it goes
// to the window, never into the game's screen. No SDL in here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/letterbox.h"

std::string PauseNoteText();
std::string PauseHintText();  // the pause note's second line
std::string VolumeNoteText(int volume);
// The file's name, or that none was written (empty name).
std::string ScreenshotNoteText(const std::string& fileName);

// Where the notes stand on the 640 x 480 picture (their middle row). The
// hint's band starts where the pause note's ends.
constexpr int PauseNoteRow = 240;
constexpr int PauseHintRow = 274;
constexpr int VolumeNoteRow = 440;
constexpr int ScreenshotNoteRow = 40;

// The box a note of UTF-8 `text` takes, centred on row `middleRow`: a dark
// band a little larger than the text, in pixels of the picture.
PictureRect NoteBox(std::string_view text, int middleRow);

// Paints the note over rows `first` to `last` of a picture of 32-bit ARGB
// pixels: `target` is where row `first` starts, each row `pitch` bytes on
// from the one before (as PaintRows writes them). Rows outside the box are
// left as they are.
void PaintNote(std::string_view text, int middleRow, int first, int last, uint8_t* target, int pitch);

// Whether every character of `text` has a glyph in the notes' font.
bool NoteFontHas(std::string_view text);
