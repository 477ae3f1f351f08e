// A data file the game cannot do without has failed: the program leaves
// graphics, names the file on the text console, waits for a key and ends.
#pragma once

#include <cstdint>
#include <string_view>

// How the program leaves graphics: Stop releases the sprites of the game in
// progress too (StopGraphics); Close only closes graphics (CloseGraph).
enum class Closing { Stop, Close };

// The exit code after a data file failed. The game the port follows ended
// with 0 here, so a launcher could not tell the failure from a normal end.
constexpr uint16_t FileFailureExitCode = 3;

// Leave graphics, write `message` on the console and end the line, wait for
// a key, silence the speaker if asked, end with FileFailureExitCode.
[[noreturn]] void FatalFileError(std::string_view message, Closing closing, bool silence);
// The same with the message " Ошибка файла " + fileName + "! ".
[[noreturn]] void FatalFileNameError(std::string_view fileName, Closing closing, bool silence);

// LoadImage with its result in LoadResult. A picture that cannot be opened
// (-1) or is not a 4-bit picture (-2) ends the program through
// FatalFileNameError with the picture's name.
void LoadImageOrFail(int16_t x, int16_t y, std::string_view file, bool transparent, uint8_t transColor,
                     Closing closing, bool silence);
