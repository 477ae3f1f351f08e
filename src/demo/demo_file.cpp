/*
 * Turns a demo into lines of text and back. The writing side builds the header, event and end
 * lines, and DemoText joins them. Reading goes from ReadDemoFile to ParseDemo, which gives the
 * first line to ParseHeader and the later ones to ParseBody; both split a line with Words and
 * check its numbers with Number. Errors travel back as text, an empty string meaning success, and
 * the first one stops the reading.
 */
#include "demo/demo_file.h"

#include <charconv>

#include "dos/whole_file.h"

namespace {

constexpr std::string_view Magic = "rotorcave-demo";

// Hours of play take a few megabytes; anything much longer is no demo.
constexpr size_t LargestDemoFile = 64u << 20;
// Polls come 60 a second in the menus and a few hundred in a game: days of
// play. A timed replay of that many takes seconds; of more, it would not end.
constexpr uint64_t LastPoll = 100'000'000;

// Eight digits and the closing zero fill the nine bytes; leading zeros stay because ParseHeader
// insists on exactly eight digits.
std::string Hex8(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", unsigned(value));
    return text;
}

// The words of a line, split at single blanks.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        // At the line's end this passes line.size() and stops the loop. An empty line still gives
        // one empty word, so words[0] always exists, and two blanks in a row give an empty word
        // between them, which spoils the word count.
        start = end + 1;
    }
    return words;
}

// A decimal number up to `high`, digits only.
bool Number(std::string_view text, uint64_t high, uint64_t& value, int base = 10) {
    // The largest 64-bit number has 20 digits. `value` may already be overwritten when a number
    // above `high` is refused, so callers must go by the result.
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        // from_chars alone would also take capital hex letters; this check holds the text to the
        // lower case that Hex8 writes.
        const bool digit = c >= '0' && c <= '9';
        const bool hexLetter = base == 16 && c >= 'a' && c <= 'f';
        if (!digit && !hexLetter) return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc{} && end == text.data() + text.size() && value <= high;
}

std::string ParseHeader(std::string_view line, Demo& demo) {
    const std::vector<std::string_view> words = Words(line);
    if (words[0] != Magic) return "is not a Rotor Cave demo (its first line does not begin with rotorcave-demo)";
    uint64_t version = 0;
    const bool digits = words.size() >= 2 && Number(words[1], UINT64_MAX, version);
    // A version of digits only that does not fit 64 bits, say 25 nines, is still a number, so it
    // is reported as a newer format and not as a damaged line.
    const bool tooLarge = words.size() >= 2 && !digits && !words[1].empty() &&
                          words[1].find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits && !tooLarge) return "line 1: the format version is not a number";
    if (digits && version == 0) return "line 1: there is no demo format 0";
    if (tooLarge || version > DemoFormatVersion)
        return "is a demo of format " + std::string(words[1]) + "; this rotorcave plays format " +
               std::to_string(DemoFormatVersion) + " and older";
    uint64_t checksum = 0;
    if (words.size() != 4 || words[2] != "data" || words[3].size() != 8 || !Number(words[3], UINT32_MAX, checksum, 16))
        return "line 1: damaged (expected: rotorcave-demo 1 data <8 hex digits>)";
    demo.dataChecksum = uint32_t(checksum);
    return {};
}

// One line after the header: an event, or the end. `ended` says the end
// line was read.
std::string ParseBody(std::string_view line, Demo& demo, bool& ended) {
    const std::vector<std::string_view> words = Words(line);
    uint64_t poll = 0;
    // Read first with no limit but the type's, so that 100000001 gets its own message; the next
    // test would only call it damaged.
    if (words.size() >= 2 && Number(words[1], UINT64_MAX, poll) && poll > LastPoll)
        return "its poll " + std::string(words[1]) + " is past " + std::to_string(LastPoll) +
               ", longer than any game is played";
    if (words.size() < 2 || !Number(words[1], LastPoll, poll) || poll == 0)
        return "damaged (expected: key <poll> <character> <scan code>, quit <poll> or end <poll>)";
    const uint64_t lastPoll = demo.events.empty() ? 0 : demo.events.back().poll;
    const bool afterQuit = !demo.events.empty() && demo.events.back().quit;
    // Equal polls pass, since several keys can enter the buffer at one poll.
    if (poll < lastPoll) return "its poll " + std::to_string(poll) + " comes before the line above's";
    if (words[0] == "end" && words.size() == 2) {
        // After quit 500 only end 500 is accepted; end 501 is refused.
        if (afterQuit && poll != lastPoll) return "the end does not follow the window's closing at once";
        demo.endPoll = poll;
        ended = true;
        return {};
    }
    if (afterQuit) return "nothing can follow the window's closing but the end";
    if (words[0] == "quit" && words.size() == 2) {
        demo.events.push_back({poll, true, {0, 0}});
        return {};
    }
    uint64_t character = 0, scanCode = 0;
    // The limit of 255 lets both numbers fit uint8_t unchanged.
    if (words[0] == "key" && words.size() == 4 && Number(words[2], 255, character) && Number(words[3], 255, scanCode)) {
        demo.events.push_back({poll, false, {uint8_t(character), uint8_t(scanCode)}});
        return {};
    }
    return "damaged (expected: key <poll> <character> <scan code>, quit <poll> or end <poll>)";
}

}  // namespace

std::string DemoHeaderLine(uint32_t dataChecksum) {
    return std::string(Magic) + " " + std::to_string(DemoFormatVersion) + " data " + Hex8(dataChecksum);
}

std::string DemoEventLine(const DemoEvent& event) {
    if (event.quit) return "quit " + std::to_string(event.poll);
    return "key " + std::to_string(event.poll) + " " + std::to_string(event.key.character) + " " +
           std::to_string(event.key.scanCode);
}

std::string DemoEndLine(uint64_t endPoll) { return "end " + std::to_string(endPoll); }

std::string DemoText(const Demo& demo) {
    std::string text = DemoHeaderLine(demo.dataChecksum) + "\n";
    for (const DemoEvent& event : demo.events) text += DemoEventLine(event) + "\n";
    // Without its end line, a demo cut short is read back as cut short again.
    return demo.cutShort ? text : text + DemoEndLine(demo.endPoll) + "\n";
}

std::string ParseDemo(std::string_view text, Demo& demo) {
    // Lines are stored as they are read, so after an error `demo` holds the part before it.
    demo = Demo{};
    bool ended = false;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A cut number can still look whole: key 900 0 72 may end as key 900 0 7, another key.
        if (end == std::string_view::npos) return "is truncated: its last line stops short of its end";
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        start = end + 1;
        ++lineNumber;
        if (ended) return "line " + std::to_string(lineNumber) + ": text after the end line";
        const std::string error = lineNumber == 1 ? ParseHeader(line, demo) : ParseBody(line, demo, ended);
        // Header messages already carry their line number or speak of the whole file, starting
        // with "is "; the others get their number here.
        if (!error.empty()) return lineNumber == 1 || error.starts_with("is ") ? error : "line " + std::to_string(lineNumber) + ": " + error;
    }
    if (lineNumber == 0) return "is empty";
    if (!ended) {
        // Every line whole, only the end line missing: the recording was
        // stopped before it could write it (kill -9, a power cut). It plays
        // as far as it goes.
        demo.cutShort = true;
        // With a header and no events this is 0.
        demo.endPoll = demo.events.empty() ? 0 : demo.events.back().poll;
    }
    return {};
}

std::string ReadDemoFile(const std::string& path, Demo& demo) {
    const WholeFileRead file = ReadWholeFile(path, LargestDemoFile);
    if (file.result != FileRead::Read) return "cannot read the demo " + path + ": " + file.why;
    const std::string error = ParseDemo(file.text, demo);
    return error.empty() ? error : "the demo " + path + " " + error;
}
