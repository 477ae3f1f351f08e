// Any bytes as a demo file: refused with a message, or read; what is read
// writes back as text that reads the same demo again, to the byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "demo/demo_file.h"

namespace {

bool Same(const Demo& a, const Demo& b) {
    if (a.dataChecksum != b.dataChecksum || a.endPoll != b.endPoll || a.cutShort != b.cutShort ||
        a.events.size() != b.events.size())
        return false;
    for (size_t i = 0; i < a.events.size(); ++i) {
        const DemoEvent& x = a.events[i];
        const DemoEvent& y = b.events[i];
        if (x.poll != y.poll || x.quit != y.quit || x.key.character != y.key.character ||
            x.key.scanCode != y.key.scanCode)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Demo demo;
    const std::string error = ParseDemo(text, demo);
    if (!error.empty()) return 0;
    const std::string written = DemoText(demo);
    Demo again;
    if (!ParseDemo(written, again).empty() || !Same(demo, again) || DemoText(again) != written) std::abort();
    return 0;
}
