// The text console, the keyboard, waiting and the speaker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text console: 80 x 25 characters of code page 866, shown in the window
// whenever graphics are not active. Write takes readable UTF-8 text (the
// game's messages as they stand in the source) and stores it in code page
// 866; everything written is also echoed to standard output in UTF-8.
constexpr int ConsoleColumns = 80;
constexpr int ConsoleRows = 25;
void ClrScr();
void Write(std::string_view utf8Text);
void WriteLn(std::string_view utf8Text = {});
// The console's character at (column, row), both from 0, as a code page 866
// byte; and one whole row with its trailing blanks cut.
uint8_t ConsoleCharAt(int column, int row);
std::string ConsoleRowText(int row);

// Keyboard. A buffer of 15 keystrokes as the PC BIOS keeps; an extended key
// gives 0 and then its scan code. KeyPressed presents the screen, waits for
// the next frame of the 60 Hz clock and never takes a key.
constexpr int KeyBufferSize = 15;
bool KeyPressed();
uint8_t ReadKey();
uint8_t UpCase(uint8_t c);

// Time. One Delay unit is 25 microseconds of real time, so Delay(40000) is
// one second. Delay shows the screen when a display frame is due and never
// waits for one.
constexpr uint32_t MicrosPerDelayUnit = 25;
constexpr uint32_t MicrosPerFrame = 1000000 / 60;
void Delay(uint16_t units);

// The speaker: a square wave at the pitch the PC's timer gives for hz,
// lasting until NoSound.
void Sound(uint16_t hz);
void NoSound();
uint16_t SoundingHz();  // 0 when silent
