#include "demo/data_checksum.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "demo/demo.h"
#include "dos/dos.h"

namespace {

constexpr const char* Pictures[] = {
    "intro.stg", "menu.stg", "keyboard.stg", "about.stg", "level.stg", "helr.stg",
    "hell.stg",  "helup.stg", "rocl.stg",    "rocr.stg",  "eneroc.stg", "ene1.stg",
    "ene2.stg",  "dead.stg",  "wea1.stg",    "wea2.stg",  "wea3.stg",  "win.bmp",
};
constexpr int Levels = 5;
constexpr int ScreensPerLevel = 5;

std::vector<std::string> DataFileNames() {
    std::vector<std::string> names;
    for (const char* picture : Pictures) names.push_back(std::string("images\\") + picture);
    for (int level = 1; level <= Levels; ++level) {
        for (int screen = 1; screen <= ScreensPerLevel; ++screen) {
            const std::string base = "level" + Str(level) + "\\" + Str(screen);
            names.push_back(base + ".bmp");
            names.push_back(base + ".txt");
        }
    }
    names.push_back("levels.inf");
    return names;
}

uLong Add(uLong crc, const void* bytes, size_t size) {
    return crc32(crc, static_cast<const Bytef*>(bytes), uInt(size));
}

}  // namespace

uint32_t GameDataChecksum() {
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const std::string& name : DataFileNames()) {
        crc = Add(crc, name.data(), name.size() + 1);
        std::ifstream in(HostPath(name), std::ios::binary);
        if (!in) {
            crc = Add(crc, "missing", 7);
            continue;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string length = std::to_string(bytes.size()) + ":";
        crc = Add(crc, length.data(), length.size());
        crc = Add(crc, bytes.data(), bytes.size());
    }
    return uint32_t(crc);
}

std::string CheckDemoData(const Demo& demo) {
    const uint32_t here = GameDataChecksum();
    if (here == demo.dataChecksum) return {};
    char text[128];
    std::snprintf(text, sizeof text, "was recorded on other game data (checksum %08x; the data here has %08x)",
                  unsigned(demo.dataChecksum), unsigned(here));
    return text;
}
