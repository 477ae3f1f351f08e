// How the parts of the run-time work together. Only the run-time's own
// files include this; game code sees graph.h, crt.h, dos.h and the loaders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Host;
class KeyboardSink;
Host* PlatformHost();
// platform.cpp: where the font file `name` is (see UseFontDirectory).
std::string FontFilePath(std::string_view name);

// graph.cpp: the graphics screen and its palette.
void ResetGraphics();                   // power-on: graphics off, screen 0
bool GraphicsShown();                   // active and not in RestoreCrtMode
bool WindowIsOpen();                    // opened by the first InitGraph, open until Halt
void CurrentPaletteRgb(uint32_t rgb[16]);
// The flag of each row drawn on since the graphics screen was last given to
// the host; none (every row may have changed) when the host's last picture
// was another.
const uint8_t* RowsDrawnSinceShown();
void NoteScreenPresented();   // the host was given the graphics screen
// The graphics screen is shown, and the host's last picture is it as it
// stands now: no row drawn on and the palette as it was.
bool ScreenShownAsItStands();
void NoteConsolePresented();  // the host was given the console instead

// console.cpp: the text console.
void ResetConsole();
// Draws the 80 x 25 console as colour numbers into a 640 x 480 picture
// (8 x 16 characters, rows 40 to 439; light grey on black), to be shown
// through the default palette.
void RenderConsole(uint8_t* pixels);
// Takes the console's cursor to the start of a line unless it is there.
void StartConsoleLine();
// The font is read again when next needed.
void DropConsoleFont();
// For tests: the console font file to read instead of the usual one (empty:
// the usual one again). The font read so far is dropped.
void SetConsoleFontForTesting(std::string_view path);

// stroked_font.cpp: the stroked text.
// Default font, horizontal, size 1: the text settings of a fresh graphics mode.
void ResetTextStyle();
// The glyphs are read again when next needed.
void DropStrokedFont();
// For tests: the folders the Hershey fonts and our own extra glyphs are read
// from instead of the usual ones (empty: the usual ones again). The fonts
// read so far are dropped.
void SetFontDirectoriesForTesting(std::string_view hersheyDir, std::string_view extraDir);

// crt.cpp: keyboard, time and speaker.
void ResetCrt();
// Shows the screen as it stands (graphics or console) now.
void PresentNow();
// Pumps the host's events and ends the program (Halt(0)) when the player
// closed the window.
void PumpHost();
// Shows the console in the window (graphics left for it) until the player
// presses a key or closes the window; with no window, waits for the host's
// key without one. The speaker is silenced first.
void ShowReportUntilKey();
// The program ends: the keyboard's tap hears it.
void NoteProgramEnd();

// dos.cpp: files, heap and exit.
// Power-on: no heap blocks live (any left are released), IOResult 0.
void ResetDos();
// The byte count a live GetMem block was asked for; -1 for a buffer the
// heap did not give.
int32_t HeapBlockBytes(const void* buffer);
// The host path of a game file name as it is spelled: backslashes to
// slashes, empty parts left out, no look-up without regard to case.
std::string SpelledHostPath(std::string_view dosName);
