// The fonts travel with the game: the built data holds both of them with
// their notices, and the game reads them from the fonts folder of its own
// data, from nowhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dos/cp866.h"
#include "dos/crt.h"
#include "dos/graph.h"
#include "dos/platform.h"
#include "dos/platform_internal.h"
#include "dos/stroked_font.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string BuiltFonts = ROTORCAVE_BUILD_DATA_DIR "/fonts";

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FontFiles, TheBuiltDataHoldsBothFontsWithTheirNotices) {
    for (const char* name : {"futural.jhf", "cyrillic.jhf", "cyrilc_1.jhf", "cyrillic-extra.jhf",
                             "FullCyrSlav-VGA16.psf.gz", "CONSOLE-FONT-COPYRIGHT.fonts.gz"}) {
        EXPECT_GT(fs::file_size(BuiltFonts + "/" + name), 100u) << name;
    }
    EXPECT_NE(Contents(BuiltFonts + "/HERSHEY-COPYRIGHT").find("A. V. Hershey"), std::string::npos);
    EXPECT_NE(Contents(BuiltFonts + "/CONSOLE-FONT-COPYRIGHT").find("console fonts are public domain"),
              std::string::npos);
}

// Whether the Russian letter Ж has a glyph in the console's picture (the
// stand-in 8 x 8 font has none) and in the stroked font.
bool ConsoleDrawsZhe() {
    ClrScr();
    Write("Ж");
    std::vector<uint8_t> pixels(size_t(ScreenWidth) * ScreenHeight);
    RenderConsole(pixels.data());
    for (int y = 40; y < 56; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (pixels[size_t(y) * ScreenWidth + size_t(x)] != 0) return true;
        }
    }
    return false;
}

bool StrokedFontDrawsZhe() { return StrokedGlyph(uint8_t(Utf8ToCp866("Ж")[0])) != nullptr; }

// The fonts moved with the data to another place are found there; a fonts
// folder without them leaves the stand-in font, although the packages the
// build copied them from are still on this machine.
TEST(FontFiles, AreReadFromTheFontsFolderGivenAndNowhereElse) {
    Machine m;
    fs::create_directories("game/fonts");
    fs::create_directories("bare/fonts");
    for (const fs::directory_entry& font : fs::directory_iterator(BuiltFonts)) {
        fs::copy_file(font.path(), "game/fonts" / font.path().filename());
    }

    UseFontDirectory(m.dir.Path() + "/game/fonts");
    EXPECT_TRUE(StrokedFontAvailable());
    EXPECT_TRUE(StrokedFontDrawsZhe());
    EXPECT_TRUE(ConsoleDrawsZhe());

    UseFontDirectory(m.dir.Path() + "/bare/fonts");
    EXPECT_FALSE(StrokedFontAvailable());
    EXPECT_FALSE(StrokedFontDrawsZhe());
    EXPECT_FALSE(ConsoleDrawsZhe());

    UseFontDirectory("");  // the build's own fonts again
    EXPECT_TRUE(StrokedFontDrawsZhe());
    EXPECT_TRUE(ConsoleDrawsZhe());
}

}  // namespace
