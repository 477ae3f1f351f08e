/*
 * Finds the pictures folder, encodes the picture as an indexed PNG in memory and writes it out
 * under a name made from the time. SaveScreenshot ties naming and encoding together and expects a
 * folder such as ScreenshotFolder returns, where empty means none was found. Nothing is remembered
 * between calls.
 */
#include "host/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <zlib.h>

namespace fs = std::filesystem;

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a line
// XDG_PICTURES_DIR="$HOME/Pictures" (the value may start with $HOME, or be
// an absolute path). Empty when the file says nothing of it.
std::string PicturesDirFrom(const std::string& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        // The key must come first after blanks, so a line commented out with # is passed over.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With home "/home/me", "$HOME/Pictures" becomes "/home/me/Pictures"; without a home the
        // value cannot be resolved.
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return "";
            value.replace(0, 5, home);
        }
        // The first matching line settles the result. A relative path gives empty, which sends
        // ScreenshotFolder on to its own default.
        return value.empty() || value.front() != '/' ? "" : value;
    }
    return "";
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // PNG stores numbers highest byte first: 640 goes out as 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// Appends one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data, so start is taken after the length is written. The type must have
// four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, uint32_t(crc32(0L, out.data() + start, uInt(out.size() - start))));
}

}  // namespace

std::string ScreenshotFolder(const EnvironmentLookup& environment) {
    const char* homeValue = environment("HOME");
    const std::string home = homeValue != nullptr ? homeValue : "";
    std::string pictures;
    if (const char* direct = environment("XDG_PICTURES_DIR"); direct != nullptr && direct[0] == '/') pictures = direct;
    if (pictures.empty()) {
        const char* config = environment("XDG_CONFIG_HOME");
        // Only an absolute XDG_CONFIG_HOME is used; with neither that nor HOME, no user-dirs.dirs
        // is read.
        const std::string configDir = config != nullptr && config[0] == '/' ? config : home.empty() ? "" : home + "/.config";
        if (!configDir.empty()) pictures = PicturesDirFrom(configDir + "/user-dirs.dirs", home);
    }
    if (pictures.empty() && !home.empty()) pictures = home + "/Pictures";
    return pictures.empty() ? "" : pictures + "/Rotor Cave";
}

std::string ScreenshotName(const std::tm& local) {
    char name[64];
    // The tm fields count years from 1900 and months from 0.
    std::snprintf(name, sizeof name, "Rotor Cave %04d-%02d-%02d %02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return std::string(name) + ".png";
}

std::vector<uint8_t> EncodeScreenPng(const uint8_t* pixels, int width, int height, const uint32_t rgb[16]) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, uint32_t(width));
    Put32(header, uint32_t(height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed colour
    Chunk(png, "IHDR", header);
    std::vector<uint8_t> palette;
    // Each colour is split into red, green and blue bytes, so entry i of the palette belongs to
    // pixel value i.
    for (int i = 0; i < 16; ++i) palette.insert(palette.end(), {uint8_t(rgb[i] >> 16), uint8_t(rgb[i] >> 8), uint8_t(rgb[i])});
    Chunk(png, "PLTE", palette);
    std::vector<uint8_t> rows;
    for (int y = 0; y < height; ++y) {
        // Each row starts with its filter byte, so 640 x 480 pixels make 480 x 641 = 307680 bytes
        // before packing.
        rows.push_back(0);  // no filter
        // The mask keeps each index within the 16 palette entries.
        for (int x = 0; x < width; ++x) rows.push_back(pixels[size_t(y) * size_t(width) + size_t(x)] & 15);
    }
    // The buffer starts at zlib's worst case; compress2 then sets packedSize to the length really
    // used, and the resize cuts the rest off.
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), 9);
    packed.resize(packedSize);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

std::string SaveScreenshot(const std::string& folder, const std::tm& local, const uint8_t* pixels, const uint32_t rgb[16],
                           std::string& error) {
    if (folder.empty()) {
        error = "no pictures folder (HOME is not set)";
        return "";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder + ": " + ec.message();
        return "";
    }
    const std::string base = ScreenshotName(local);
    std::string name = base;
    for (int n = 2; fs::exists(fs::path(folder) / name, ec) && n < 1000; ++n) {
        // The number goes in before the four characters of ".png", always from base, so a third
        // try ends in " 3.png" and not " 2 3.png".
        name = base.substr(0, base.size() - 4) + " " + std::to_string(n) + ".png";
    }
    const std::vector<uint8_t> png = EncodeScreenPng(pixels, Width, Height, rgb);
    // Kept in the same folder so that the rename stays within one file system.
    const std::string temporary = folder + "/." + name + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // Closed before the check, so that a failure to flush the last bytes is caught too.
        out.close();
        if (!out) {
            error = "cannot write " + temporary;
            fs::remove(temporary, ec);
            return "";
        }
    }
    fs::rename(temporary, folder + "/" + name, ec);
    if (ec) {
        error = "cannot rename " + temporary + ": " + ec.message();
        fs::remove(temporary, ec);
        return "";
    }
    return name;
}
