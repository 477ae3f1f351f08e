// Any bytes as settings.ini: every line read, kept or warned about, never
// a crash; what is read writes back as a file that reads the same settings
// again without a warning, and writes back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SettingsRead read = ParseSettings(text);
    const std::string written = FormatSettings(read.settings);
    const SettingsRead again = ParseSettings(written);
    if (!again.warnings.empty() || !(again.settings == read.settings) || FormatSettings(again.settings) != written)
        std::abort();
    return 0;
}
