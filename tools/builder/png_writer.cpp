/*
 * Turns pictures of colour numbers into true-colour images, resizes and combines them, and packs
 * them as PNG. The encoders lay the pixels out as rows of bytes and pass them to PackPng, which
 * compresses them with zlib and wraps them in chunks. The two write functions encode in memory
 * first, then store the bytes in a file.
 */
#include "png_writer.h"

#include <fstream>

#include <zlib.h>

#include "dos/graph.h"

namespace {

// PNG numbers have their highest byte first: 640 goes out as 00 00 02 80.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The length counts the data alone, but the CRC covers the type as well, so start is taken after
// the length is written. The type must be four characters long.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    Put32(out, uint32_t(crc));
}

}  // namespace

RgbImage ToRgb(const Picture& picture, int scale) {
    PaletteType palette = GetDefaultPalette();
    uint32_t rgb[16];
    for (int i = 0; i < 16; ++i) rgb[i] = HardwareColorRgb(uint8_t(palette.Colors[i]));
    RgbImage image(picture.width * scale, picture.height * scale, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The division repeats each pixel: at scale 3, columns 0 to 2 all read column 0. The
            // mask keeps the index within the 16 colours.
            image.pixels[size_t(y) * image.width + x] = rgb[picture.at(x / scale, y / scale) & 15];
        }
    }
    return image;
}

RgbImage Shrink(const RgbImage& image, int factor) {
    // Columns and rows that do not fill a block are dropped: 10 pixels by a factor of 4 give 2,
    // and the last 2 are left out. The factor must not be 0.
    RgbImage small(image.width / factor, image.height / factor, 0);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            uint32_t r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    uint32_t c = image.pixels[size_t(y * factor + dy) * image.width + x * factor + dx];
                    r += c >> 16;
                    g += (c >> 8) & 255;
                    b += c & 255;
                }
            }
            uint32_t n = uint32_t(factor * factor);
            // The mean is rounded down for each channel: 255, 255, 255 and 0 give 765 / 4 = 191.
            small.pixels[size_t(y) * small.width + x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
    }
    return small;
}

void Place(RgbImage& sheet, const RgbImage& part, int x, int y) {
    for (int row = 0; row < part.height; ++row) {
        for (int column = 0; column < part.width; ++column) {
            int sx = x + column, sy = y + row;
            // What hangs over the sheet is cut off, so x and y may be negative: at x = -2 the
            // first two columns are lost.
            if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) continue;
            sheet.pixels[size_t(sy) * sheet.width + sx] = part.pixels[size_t(row) * part.width + column];
        }
    }
}

namespace {

// The PNG file of rows already laid out (each with its filter byte) in
// `colourType`: 2 true colour, 6 true colour with alpha.
std::vector<uint8_t> PackPng(int width, int height, uint8_t colourType, const std::vector<uint8_t>& raw) {
    // The size goes in as the room available and comes back as the length used, to which the
    // buffer is then cut.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9);
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, uint32_t(width));
    Put32(header, uint32_t(height));
    header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits a sample
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

// A file that cannot be opened leaves the stream failed, so the write does nothing and the result
// is false.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbImage& image) {
    std::vector<uint8_t> raw;
    // A row is its filter byte and three bytes a pixel: 1921 bytes for a width of 640.
    raw.reserve(size_t(image.height) * (1 + size_t(image.width) * 3));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < image.width; ++x) {
            uint32_t c = image.pixels[size_t(y) * image.width + x];
            raw.push_back(uint8_t(c >> 16));
            raw.push_back(uint8_t(c >> 8));
            raw.push_back(uint8_t(c));
        }
    }
    return PackPng(image.width, image.height, 2, raw);
}

std::vector<uint8_t> EncodePngWithAlpha(int width, int height, const std::vector<uint32_t>& argb) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (1 + size_t(width) * 4));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const uint32_t c = argb[size_t(y) * width + x];
            // PNG puts alpha last, while argb has it in the top byte: 0x80FF0000 goes out as FF 00
            // 00 80.
            raw.insert(raw.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
        }
    }
    return PackPng(width, height, 6, raw);
}

bool WritePngWithAlpha(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
    return WriteBytes(path, EncodePngWithAlpha(width, height, argb));
}

bool WritePng(const std::string& path, const RgbImage& image) { return WriteBytes(path, EncodePng(image)); }
