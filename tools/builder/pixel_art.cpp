/*
 * Turns pixel-art text into a picture in one pass over its lines, and mirrors pictures. The
 * parser's state is in row: while it is -1 the lines are keywords that set the size and fill the
 * legend, and after "pixels" each line that is not empty is a row of the picture. The size must
 * therefore come before the pixels, and the whole legend too. The first fault ends the parsing and
 * can leave the picture partly filled.
 */
#include "pixel_art.h"

#include <map>
#include <sstream>

namespace {

std::string LineLabel(int number) { return "line " + std::to_string(number) + ": "; }

// Takes one to four decimal digits, so a sign or a missing word fails and std::stoi cannot
// overflow. The value is stored before its range is tested: a width of 700 fails but leaves 700
// behind.
bool ParseNumber(const std::string& word, int low, int high, int& value) {
    if (word.empty() || word.size() > 4) return false;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
    }
    value = std::stoi(word);
    return value >= low && value <= high;
}

}  // namespace

bool ParsePixelArt(const std::string& text, Picture& picture, std::string& error) {
    std::istringstream in(text);
    std::string line;
    std::map<char, uint8_t> legend;
    int width = 0, height = 0, row = -1, number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of a CRLF file, which would make each row one
        // character too wide.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (row >= 0) {
            // Empty lines do not count as rows. A hash starts no comment here: it is looked up in
            // the legend like any other character.
            if (line.empty()) continue;
            if (row >= height) {
                error = LineLabel(number) + "more rows than the size says";
                return false;
            }
            if (int(line.size()) != width) {
                error = LineLabel(number) + "row is " + std::to_string(line.size()) +
                        " wide, the size says " + std::to_string(width);
                return false;
            }
            for (int x = 0; x < width; ++x) {
                auto found = legend.find(line[size_t(x)]);
                if (found == legend.end()) {
                    error = LineLabel(number) + "character '" + line[size_t(x)] + "' is not in the legend";
                    return false;
                }
                picture.at(x, row) = found->second;
            }
            ++row;
            continue;
        }
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword) || keyword[0] == '#') continue;
        if (keyword == "size") {
            std::string w, h;
            words >> w >> h;
            if (!ParseNumber(w, 1, 640, width) || !ParseNumber(h, 1, 480, height)) {
                error = LineLabel(number) + "size needs a width 1..640 and a height 1..480";
                return false;
            }
        } else if (keyword == "colour") {
            std::string symbol, colour;
            // Words after the number are not read, which leaves room for a note such as "light
            // grey".
            words >> symbol >> colour;
            int value = 0;
            if (symbol.size() != 1 || !ParseNumber(colour, 0, 15, value)) {
                error = LineLabel(number) + "colour needs one character and a colour number 0..15";
                return false;
            }
            legend[symbol[0]] = uint8_t(value);
        } else if (keyword == "pixels") {
            // ParseNumber lets no width below 1 through, so 0 means that no size was given.
            if (width == 0) {
                error = LineLabel(number) + "pixels come before the size";
                return false;
            }
            picture = Picture(width, height);
            row = 0;
        } else {
            error = LineLabel(number) + "unknown keyword '" + keyword + "'";
            return false;
        }
    }
    if (row < 0) {
        error = "no pixels";
        return false;
    }
    // By now row is the number of rows read; too many were caught in the loop.
    if (row != height) {
        error = "only " + std::to_string(row) + " rows, the size says " + std::to_string(height);
        return false;
    }
    return true;
}

Picture MirrorPicture(const Picture& picture) {
    Picture mirrored(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            mirrored.at(picture.width - 1 - x, y) = picture.at(x, y);
        }
    }
    return mirrored;
}
