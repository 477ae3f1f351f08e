#include "demo/data_checksum.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/data_files.h"
#include "demo/demo_file.h"
#include "dos/dos.h"

namespace {

uLong Add(uLong crc, const void* bytes, size_t size) {
    return crc32(crc, static_cast<const Bytef*>(bytes), uInt(size));
}

}  // namespace

uint32_t GameDataChecksum() {
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const std::string& name : DataFile::All()) {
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
