// Broken data files met by the whole program: each ends in the clear
// message or the run-time error its kind of damage calls for, or the game
// goes on with what could be read. Never a crash. The cases the loaders'
// own tests cover field by field are tried here once more as a player
// meets them: from the menu into a game.
#include <gtest/gtest.h>

#include <string>

#include "core/file_failure.h"
#include "support/raw_picture.h"
#include "support/scenario.h"

using namespace scenario;

namespace {

// The 30 bytes the loader reads, then filler up to the pixel data (none when
// the offset lies far past the end), then the pixel bytes.
std::string Picture4(uint32_t width, uint32_t height, uint32_t offset, size_t pixelBytes,
                     uint16_t bits = 4) {
    std::string out = Head(width, height, bits, offset);
    if (offset > out.size() && offset < 4096) out.append(offset - out.size(), '\0');
    return out + std::string(pixelBytes, '\x77');
}

struct BadFile {
    const char* what;
    const char* file;  // written over the minimal data set; nullptr: removed
    std::string contents;
    bool removed;
    int exitCode;
    const char* console;  // what the console shows at the end (part of it)
};

constexpr int Row640 = 320;  // bytes of one 640-pixel row

const BadFile Cases[] = {
    {"missing picture", "images\\menu.stg", "", true, FileFailureExitCode, " Ошибка файла images\\menu.stg! "},
    {"empty picture", "level1\\1.bmp", "", false, 100, "Ошибка ввода-вывода 100"},
    {"shorter than its head", "level1\\1.bmp", "BM\x10\0\0\0", false, 100, "Ошибка ввода-вывода 100"},
    {"not 4-bit", "level1\\1.bmp", Picture4(640, 480, 118, 640 * 480, 8), false, FileFailureExitCode,
     " Ошибка файла level1\\1.bmp! "},
    {"huge width", "level1\\1.bmp", Picture4(0x7FFFFFFF, 2, 118, 100), false, 100, "Ошибка ввода-вывода 100"},
    {"huge height", "level1\\1.bmp", Picture4(640, 0x7FFF, 118, Row640 * 3), false, 100,
     "Ошибка ввода-вывода 100"},
    {"negative height: nothing drawn, play goes on", "level1\\1.bmp", Picture4(640, uint32_t(-480), 118, Row640),
     false, 0, StartupText.c_str()},
    {"pixel offset past the end", "level1\\1.bmp", Picture4(640, 480, 5'000'000, Row640), false, 100,
     "Ошибка ввода-вывода 100"},
    {"truncated rows", "level1\\1.bmp", Picture4(640, 480, 118, Row640 * 100 + 17), false, 100,
     "Ошибка ввода-вывода 100"},
    {"enemy file with letters", "level1\\1.txt", "one\r\ntwo\r\n", false, 106, "Ошибка ввода-вывода 106"},
    {"enemy count out of range", "level1\\1.txt", "99999\r\n0\r\n", false, 106, "Ошибка ввода-вывода 106"},
    {"huge enemy count, values missing: zeros", "level1\\1.txt", "32767\r\n32767\r\n", false, 0,
     StartupText.c_str()},
    {"missing values: zeros", "level1\\1.txt", "2\r\n1\r\n100\r\n", false, 0, StartupText.c_str()},
    {"enemy file without line ends", "level1\\1.txt", "1 0 300 200", false, 0, StartupText.c_str()},
    {"missing enemy file", "level1\\1.txt", "", true, FileFailureExitCode, " Ошибка файла level1\\1.txt! "},
    {"missing levels.inf", "levels.inf", "", true, FileFailureExitCode, " Ошибка файла levels.inf! "},
    {"levels.inf with long lines", "levels.inf", std::string(5000, 'W') + "\r\n" + std::string(300, 'x'), false, 0,
     StartupText.c_str()},
    {"levels.inf of binary bytes", "levels.inf", std::string("\0\x01\xff\x1b\x80\t\x08\x7f", 8) + "\r\n\xfe\xfd", false,
     0, StartupText.c_str()},
    {"levels.inf without line ends", "levels.inf", "Only one name", false, 0, StartupText.c_str()},
    {"empty levels.inf", "levels.inf", "", false, 0, StartupText.c_str()},
};

class BrokenFile : public testing::TestWithParam<BadFile> {};

}  // namespace

TEST_P(BrokenFile, EndsCleanlyOrPlaysOn) {
    const BadFile& c = GetParam();
    Machine m;
    WriteMinimalDataSet();
    if (c.removed) {
        RemoveGameFile(c.file);
    } else {
        WriteGameFile(c.file, c.contents);
    }
    // Play level 1; a second later, Esc leaves the game (or is the key a
    // message or a report waits for); then the exit entry.
    PlayLevel(m.host, 1);
    m.host.WaitMicros(1'000'000);
    m.host.Type(Esc);
    ExitFromMenu(m.host);
    const int code = m.Run(RotorCave);
    EXPECT_EQ(code, c.exitCode);
    EXPECT_NE(m.host.ConsoleOutput().find(c.console), std::string::npos) << m.host.ConsoleOutput();
    EXPECT_EQ(m.host.Tone(), 0) << "a tone left sounding";
    EXPECT_FALSE(m.host.WindowOpen());
}

INSTANTIATE_TEST_SUITE_P(DataFiles, BrokenFile, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<BadFile>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });
