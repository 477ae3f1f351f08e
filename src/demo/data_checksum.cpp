#include "demo/data_checksum.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "core/data_files.h"
#include "demo/demo_file.h"
#include "dos/dos.h"
#include "dos/whole_file.h"

namespace {

// The largest picture is a few hundred kilobytes.
constexpr size_t LargestDataFile = 16u << 20;

uLong Add(uLong crc, const void* bytes, size_t size) {
    return crc32(crc, static_cast<const Bytef*>(bytes), uInt(size));
}

}  // namespace

uint32_t GameDataChecksum() {
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const std::string& name : DataFile::All()) {
        crc = Add(crc, name.data(), name.size() + 1);
        // A folder, a FIFO or a device where a file should be is summed,
        // never read: the game names it when it comes to load it.
        const WholeFileRead file = ReadWholeFile(HostPath(name), LargestDataFile);
        if (file.result == FileRead::Missing || file.result == FileRead::Failed) {
            crc = Add(crc, "missing", 7);
            continue;
        }
        if (file.result != FileRead::Read) {
            crc = Add(crc, "unreadable", 10);
            continue;
        }
        const std::string length = std::to_string(file.text.size()) + ":";
        crc = Add(crc, length.data(), length.size());
        crc = Add(crc, file.text.data(), file.text.size());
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
