// The window's screenshots: where they go, their names, the PNG with the
// picture's exact colours, and the window's PrintScreen key on SDL's
// offscreen driver (in a child process, so its SDL and environment stay
// its own).
#include <gtest/gtest.h>

#include <SDL.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/screenshot.h"
#include "host/sdl_host.h"
#include "support/test_support.h"
#include "window_support.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string rather than an error, so a missing screenshot
// shows up later as one that does not decode.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// PNG stores its numbers with the highest byte first. Each char goes through uint8_t because char
// may be signed, and a byte such as 0xFF would otherwise spread ones over the higher bits. `at` +
// 3 must lie inside `b`.
uint32_t Get32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint8_t(b[at + 3]);
}

// The PNG's pixels as 0xRRGGBB (indexed, 8 bits, unfiltered rows, as the
// screenshots are written); empty when it is not such a PNG.
std::vector<uint32_t> DecodeIndexedPng(const std::string& png, int& width, int& height) {
    std::vector<uint32_t> palette;
    std::string packed;
    // The 8-byte signature is skipped, and the loop goes on while a chunk's length and type still
    // fit.
    for (size_t at = 8; at + 8 <= png.size();) {
        const uint32_t length = Get32(png, at);
        const std::string type = png.substr(at + 4, 4), data = png.substr(at + 8, length);
        if (type == "IHDR") {
            width = int(Get32(data, 0));
            height = int(Get32(data, 4));
            // In the header, byte 8 is the bit depth and byte 9 the colour type, where 3 means
            // indexed.
            if (data[8] != 8 || data[9] != 3) return {};
        } else if (type == "PLTE") {
            for (size_t i = 0; i + 2 < data.size(); i += 3) {
                palette.push_back(uint32_t(uint8_t(data[i])) << 16 | uint32_t(uint8_t(data[i + 1])) << 8 | uint8_t(data[i + 2]));
            }
        } else if (type == "IDAT") {
            // A PNG may split its picture over several IDAT chunks. They form a single zlib
            // stream, so they are joined before anything is unpacked.
            packed += data;
        }
        // Besides its data a chunk has 4 bytes each of length, type and checksum. The 13-byte
        // header chunk at 8 is thus followed by the next one at 33.
        at += 12 + length;
    }
    // Each row starts with a byte naming its filter, hence width + 1: a 640 x 480 picture unpacks
    // to 641 * 480 = 307680 bytes.
    std::vector<uint8_t> rows(size_t(width + 1) * size_t(height));
    uLongf size = uLongf(rows.size());
    if (uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size())) != Z_OK) return {};
    std::vector<uint32_t> rgb;
    for (int y = 0; y < height; ++y) {
        // Filter 0 means the bytes are the indices themselves; with any other they would first
        // have to be worked out from their neighbours.
        if (rows[size_t(y) * size_t(width + 1)] != 0) return {};
        // at() throws on an index the palette does not have, where [] would read past its end.
        for (int x = 0; x < width; ++x) rgb.push_back(palette.at(rows[size_t(y) * size_t(width + 1) + 1 + size_t(x)]));
    }
    return rgb;
}

// All sixteen differ, so comparing colours also proves the index right.
const uint32_t Colours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Fields of 40 x 30 pixels, each step right or down going to the next colour and wrapping after
// 15. The top row alone shows all sixteen, and a shift by a field either way changes the picture.
std::vector<uint8_t> TestPicture() {
    std::vector<uint8_t> pixels(640 * 480);
    for (int i = 0; i < 640 * 480; ++i) pixels[size_t(i)] = uint8_t((i / 640 / 30 + i % 640 / 40) % 16);
    return pixels;
}

}  // namespace

TEST(Screenshots, GoToTheDesktopsPicturesFolder) {
    ScratchDir dir;
    // The files are written by relative path but looked up through dir.Path(), so the test relies
    // on ScratchDir making its folder the current one.
    fs::create_directories("config");
    std::ofstream("config/user-dirs.dirs") << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                              "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::ofstream("absolute.dirs") << "XDG_PICTURES_DIR=\"/srv/shots\"\n";
    fs::create_directories("other");
    std::ofstream("other/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/shots\"\n";
    const std::string config = dir.Path() + "/config", other = dir.Path() + "/other";
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::string folder;
    };
    // Listed in order of precedence. A relative XDG_PICTURES_DIR is passed over, not joined to
    // anything, and as /none holds no user-dirs.dirs the search ends at ~/Pictures. Without even
    // HOME the answer is empty, meaning there is no folder.
    const Case cases[] = {
        {"the environment first", {{"XDG_PICTURES_DIR", "/data/pics"}, {"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", config}},
         "/data/pics/Rotor Cave"},
        {"then user-dirs.dirs with $HOME", {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", config}}, "/home/ann/Bilder/Rotor Cave"},
        {"an absolute folder there", {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", other}}, "/srv/shots/Rotor Cave"},
        {"a relative XDG_PICTURES_DIR is not one", {{"XDG_PICTURES_DIR", "pics"}, {"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/none"}},
         "/home/ann/Pictures/Rotor Cave"},
        {"else ~/Pictures", {{"HOME", "/home/ann"}}, "/home/ann/Pictures/Rotor Cave"},
        {"nothing known", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lookup works like getenv, null for a name not set, so the cases need not touch the
        // real environment. The pointers stay good because the strings belong to `cases`.
        EXPECT_EQ(ScreenshotFolder([&](const char* name) -> const char* {
                      auto it = c.environment.find(name);
                      return it == c.environment.end() ? nullptr : it->second.c_str();
                  }),
                  c.folder);
    }
}

TEST(Screenshots, KeepTheExactColoursUnderATimeStampedNameNeverTaken) {
    ScratchDir dir;
    std::tm moment{};
    // std::tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
    moment.tm_year = 126;
    moment.tm_mon = 11;
    moment.tm_mday = 25;
    moment.tm_hour = 14;
    moment.tm_min = 3;
    moment.tm_sec = 7;
    EXPECT_EQ(ScreenshotName(moment), "Rotor Cave 2026-12-25 14-03-07.png");
    const std::vector<uint8_t> pixels = TestPicture();
    std::string error;
    const std::string folder = dir.Path() + "/Pictures/Rotor Cave";
    // Neither the folder nor its parent exists yet, so saving must make both. The result is the
    // bare file name, without the folder.
    EXPECT_EQ(SaveScreenshot(folder, moment, pixels.data(), Colours, error), "Rotor Cave 2026-12-25 14-03-07.png") << error;
    // The same second again: the first file must not be overwritten, so the name gets a 2.
    EXPECT_EQ(SaveScreenshot(folder, moment, pixels.data(), Colours, error), "Rotor Cave 2026-12-25 14-03-07 2.png") << error;
    int width = 0, height = 0;
    const std::vector<uint32_t> rgb = DecodeIndexedPng(Slurp(folder + "/Rotor Cave 2026-12-25 14-03-07 2.png"), width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    ASSERT_EQ(rgb.size(), pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(rgb[i], Colours[pixels[i]]) << "pixel " << i;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "no temporary file left";
    // A folder that cannot be made: no file, and why.
    std::ofstream("blocked") << "a file, not a folder";
    // A plain file stands where a parent folder would have to be, so making the folder fails
    // whatever rights the test runs with.
    EXPECT_EQ(SaveScreenshot(dir.Path() + "/blocked/Rotor Cave", moment, pixels.data(), Colours, error), "");
    EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
}

TEST(Screenshots, PrintScreenInTheWindowSavesThePictureShownAndNamesIt) {
    ScratchDir dir;
    const std::string pictures = dir.Path() + "/Pictures";
    // Set before InWindow, so that the child process inherits it and the screenshot goes into the
    // scratch folder.
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    InWindow(WindowChoices{false, 1, DefaultVolume, {}, false, {}}, [&](SdlHost& host) {
        const std::vector<uint8_t> pixels = TestPicture();
        // The key saves the picture shown last, so one has to be presented before the key is
        // pressed.
        host.Present(pixels.data(), Colours, nullptr);
        RecordingSink sink;
        PushKey(SDL_KEYDOWN, SDLK_PRINTSCREEN, KMOD_NONE);
        PushKey(SDL_KEYUP, SDLK_PRINTSCREEN, KMOD_NONE);
        // The pushed keys wait in SDL's queue until here, where the host takes PrintScreen for
        // itself. Neither its press nor its release may reach the sink, which stands in for the
        // game.
        host.PumpEvents(sink);
        if (!sink.keys.empty()) Finish(false, "PrintScreen reached the game");
        const fs::path folder = fs::path(pictures) / "Rotor Cave";
        // The line after this takes the folder's first entry, so Finish must not return when the
        // folder is empty.
        if (!fs::is_directory(folder) || fs::directory_iterator(folder) == fs::directory_iterator()) Finish(false, "no file");
        const fs::path file = fs::directory_iterator(folder)->path();
        // The name carries the real time of the run, so just its start, up to the century, and its
        // ending can be checked.
        if (file.filename().string().rfind("Rotor Cave 20", 0) != 0 || file.extension() != ".png") Finish(false, "its name");
        int width = 0, height = 0;
        const std::vector<uint32_t> rgb = DecodeIndexedPng(Slurp(file.string()), width, height);
        if (width != 640 || height != 480 || rgb.size() != pixels.size()) Finish(false, "a 640 x 480 indexed PNG");
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (rgb[i] != Colours[pixels[i]]) Finish(false, "the PNG's pixels are the picture's colours");
        }
        // The note naming the file stands over the top of the picture, white
        // on a darkened band; the picture under it is the game's as it was.
        std::vector<uint32_t> shown;
        int w = 0, h = 0;
        // At 640 x 480 the window shows the picture at scale 1, so a window pixel has the same
        // coordinates as its picture pixel.
        if (!host.ReadWindowPixels(shown, w, h) || w != 640 || h != 480) Finish(false, "the window's pixels");
        int white = 0;
        for (int y = 30; y < 50; ++y) {
            for (int x = 0; x < 640; ++x) white += (shown[size_t(y) * 640 + size_t(x)] & 0xFFFFFF) == 0xFFFFFF;
        }
        if (white < 200) Finish(false, "the note over the picture");
        // Far below the note. Row 300 and column 300 give 10 + 7 = 17, which wraps to colour 1,
        // 0x0000AA. The mask leaves out the top byte, which is no part of the colour.
        if ((shown[size_t(300) * 640 + 300] & 0xFFFFFF) != Colours[pixels[300 * 640 + 300]]) Finish(false, "the picture");
    });
    // Taken back so that later tests in this process do not find it set.
    unsetenv("XDG_PICTURES_DIR");
}
