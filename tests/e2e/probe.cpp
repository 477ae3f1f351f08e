// The e2e test's eyes and ears: reads a screenshot of the window back to the
// 16 colour numbers, checks what stands where, measures the speaker's
// recording, and makes the fixture data sets the window tests play on.
//
//   e2e_probe shot <file.ppm> <check>...     checks on a screenshot
//   e2e_probe map <file.ppm> <step>          the colour numbers, one
//                                            character every <step> pixels
//   e2e_probe sound <file.raw> <check>...    checks on a recording
//   e2e_probe fixture <data> <out> rock|empty|chase  a copy of the data
//                                            with a fixture level 1
//
// Checks on a shot (colour numbers; X1,Y1,X2,Y2 a rectangle, corners in):
//   at:X,Y=C          the pixel shows colour C
//   any:X1,Y1,X2,Y2=C[/N]  at least one (or N) pixels of colour C
//   none:X1,Y1,X2,Y2=C     no pixel of colour C
//   all:X1,Y1,X2,Y2=C      every pixel colour C
// Checks on a recording (48 kHz, 32-bit float, one channel):
//   beeps:HZ/N        at least N separate stretches of sound at HZ (+-3 %)
//   silent-end:MS     the last MS milliseconds are silent
//   sweep:FROM-TO     a stretch of sound rising from FROM to TO Hz
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "bmp_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr int SampleRate = 48000;

// The default palette of the graphics screen, colour numbers 0 to 15.
constexpr uint32_t DefaultRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr uint8_t NoColour = 255;

int failures = 0;

void Fail(const std::string& what) {
    std::printf("  FAILED %s\n", what.c_str());
    ++failures;
}

// ---------------------------------------------------------------- shots

std::vector<uint8_t> ReadShot(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    if (!in || magic != "P6" || max != 255 || w % Width != 0 || h % Height != 0 ||
        w / Width != h / Height || w == 0) {
        std::fprintf(stderr, "%s: not a P6 picture at a whole scale of 640 x 480 (%d x %d)\n",
                     path.c_str(), w, h);
        std::exit(2);
    }
    const int scale = w / Width;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    std::vector<uint8_t> colours(size_t(Width) * Height, NoColour);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // The middle of the scaled pixel.
            const size_t at = (size_t(y * scale + scale / 2) * w + size_t(x * scale + scale / 2)) * 3;
            const uint32_t c = uint32_t(rgb[at]) << 16 | uint32_t(rgb[at + 1]) << 8 | rgb[at + 2];
            for (uint8_t i = 0; i < 16; ++i) {
                if (DefaultRgb[i] == c) colours[size_t(y) * Width + x] = i;
            }
        }
    }
    return colours;
}

struct Rect {
    int x1, y1, x2, y2;
};

int CountIn(const std::vector<uint8_t>& shot, Rect r, int colour) {
    int n = 0;
    for (int y = std::max(0, r.y1); y <= std::min(Height - 1, r.y2); ++y)
        for (int x = std::max(0, r.x1); x <= std::min(Width - 1, r.x2); ++x)
            n += shot[size_t(y) * Width + x] == colour;
    return n;
}

int ShotChecks(int argc, char** argv) {
    const std::vector<uint8_t> shot = ReadShot(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const std::string check = argv[i];
        Rect r{};
        int colour = 0, least = 1;
        if (std::sscanf(check.c_str(), "at:%d,%d=%d", &r.x1, &r.y1, &colour) == 3) {
            const int shown = shot[size_t(r.y1) * Width + r.x1];
            if (shown != colour) Fail(check + " (shows " + std::to_string(shown) + ")");
            continue;
        }
        const std::string kind = check.substr(0, check.find(':'));
        const char* rest = check.c_str() + kind.size() + 1;
        const int fields = std::sscanf(rest, "%d,%d,%d,%d=%d/%d", &r.x1, &r.y1, &r.x2, &r.y2, &colour, &least);
        if (fields < 5) {
            std::fprintf(stderr, "unknown check %s\n", check.c_str());
            return 2;
        }
        const int n = CountIn(shot, r, colour);
        const int area = (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
        const std::string found = " (" + std::to_string(n) + " of " + std::to_string(area) + ")";
        if (kind == "any" && n < least) Fail(check + found);
        if (kind == "none" && n != 0) Fail(check + found);
        if (kind == "all" && n != area) Fail(check + found);
    }
    return failures == 0 ? 0 : 1;
}

int Map(const char* path, int step) {
    const std::vector<uint8_t> shot = ReadShot(path);
    for (int y = 0; y < Height; y += step) {
        std::string line;
        for (int x = 0; x < Width; x += step) line += "0123456789ABCDEF?"[std::min<int>(shot[size_t(y) * Width + x], 16)];
        std::puts(line.c_str());
    }
    return 0;
}

// ---------------------------------------------------------------- sound

struct Stretch {
    size_t from, to;  // samples
};

// Stretches of sound; gaps shorter than 5 ms belong to the stretch.
std::vector<Stretch> Sounding(const std::vector<float>& s) {
    std::vector<Stretch> out;
    const size_t gap = SampleRate / 200;
    size_t lastLoud = 0;
    bool open = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (std::fabs(s[i]) < 1e-4f) continue;
        if (!open || i - lastLoud > gap) {
            if (open) out.back().to = lastLoud + 1;
            out.push_back({i, i + 1});
            open = true;
        }
        lastLoud = i;
    }
    if (open) out.back().to = lastLoud + 1;
    return out;
}

// The pitch of samples [from, to) by the rising zero crossings.
double Pitch(const std::vector<float>& s, size_t from, size_t to) {
    size_t first = 0, last = 0;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (s[i - 1] <= 0 && s[i] > 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return double(crossings - 1) * SampleRate / double(last - first);
}

bool Near(double hz, double wanted) { return std::fabs(hz - wanted) <= wanted * 0.03; }

int SoundChecks(int argc, char** argv) {
    std::ifstream in(argv[2], std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> s(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), s.size() * sizeof(float), reinterpret_cast<char*>(s.data()));
    const std::vector<Stretch> stretches = Sounding(s);
    std::printf("  %.1f s recorded, %zu stretches of sound\n", double(s.size()) / SampleRate, stretches.size());
    for (int i = 3; i < argc; ++i) {
        const std::string check = argv[i];
        double a = 0, b = 0;
        int n = 0;
        if (std::sscanf(check.c_str(), "beeps:%lf/%d", &a, &n) == 2) {
            int found = 0;
            for (const Stretch& st : stretches) {
                // The middle of the stretch, clear of its fades.
                const size_t edge = SampleRate / 500;
                if (st.to - st.from > 3 * edge && Near(Pitch(s, st.from + edge, st.to - edge), a)) ++found;
            }
            if (found < n) Fail(check + " (" + std::to_string(found) + " found)");
        } else if (std::sscanf(check.c_str(), "silent-end:%lf", &a) == 1) {
            const size_t tail = size_t(a * SampleRate / 1000);
            if (s.size() < tail) {
                Fail(check + " (recording too short)");
                continue;
            }
            for (size_t k = s.size() - tail; k < s.size(); ++k) {
                if (std::fabs(s[k]) >= 1e-4f) {
                    Fail(check + " (sound at " + std::to_string(double(k) / SampleRate) + " s)");
                    break;
                }
            }
        } else if (std::sscanf(check.c_str(), "sweep:%lf-%lf", &a, &b) == 2) {
            // Windows of 10 ms: the pitch must start near FROM, never fall
            // by more than a little, and reach TO.
            bool seen = false;
            for (const Stretch& st : stretches) {
                const size_t window = SampleRate / 100;
                std::vector<double> pitches;
                for (size_t w = st.from + window / 4; w + window <= st.to; w += window)
                    pitches.push_back(Pitch(s, w, w + window));
                if (pitches.size() < 10) continue;
                const double start = pitches.front();
                if (start < a * 0.85 || start > a * 1.6) continue;
                size_t k = 0;
                bool rising = true;
                for (; k + 1 < pitches.size() && !Near(pitches[k], b); ++k) {
                    if (pitches[k + 1] < pitches[k] * 0.9) rising = false;
                }
                if (!rising || k + 1 >= pitches.size()) continue;
                std::printf("  sweep: %.0f Hz to %.0f Hz in %.0f ms\n", start, pitches[k], double(k) * 10);
                seen = true;
            }
            if (!seen) Fail(check);
        } else {
            std::fprintf(stderr, "unknown check %s\n", check.c_str());
            return 2;
        }
    }
    return failures == 0 ? 0 : 1;
}

// ---------------------------------------------------------------- fixtures

// Screen 1 of level 1 with a wall of rock (colour 6) right of the start, so
// the first rocket fired right blows a hole in it; no enemies.
Picture RockScreen() {
    Picture p(Width, Height, 7);
    for (int y = 0; y < Height; ++y)
        for (int x = 200; x < 260; ++x) p.at(x, y) = 6;
    return p;
}

// The rock wall with a shelf of rock right of it and a chaser above and
// below the shelf: they move towards the helicopter for ever, held off by
// the rock, and it stays clear of them (the window benchmark's play).
Picture ChaseScreen() {
    Picture p = RockScreen();
    for (int y = 220; y < 260; ++y)
        for (int x = 260; x < Width; ++x) p.at(x, y) = 6;
    return p;
}

int Fixture(const fs::path& data, const fs::path& out, const std::string& kind) {
    if (kind != "rock" && kind != "empty" && kind != "chase") return 2;
    fs::remove_all(out);
    fs::copy(data, out, fs::copy_options::recursive);
    const Picture free(Width, Height, 7);
    for (int screen = 1; screen <= 5; ++screen) {
        const std::string base = (out / "level1" / std::to_string(screen)).string();
        if (kind != "empty" && screen > 1) continue;
        const Picture picture = kind == "rock" ? RockScreen() : kind == "chase" ? ChaseScreen() : free;
        if (!WriteBmp(base + ".bmp", picture)) return 1;
        const char* enemies = kind == "chase" ? "2\r\n0\r\n400\r\n100\r\n400\r\n350\r\n" : "0\r\n0\r\n";
        std::ofstream(base + ".txt", std::ios::binary) << enemies;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "shot" && argc >= 3) return ShotChecks(argc, argv);
    if (what == "map" && argc == 4) return Map(argv[2], std::atoi(argv[3]));
    if (what == "sound" && argc >= 3) return SoundChecks(argc, argv);
    if (what == "fixture" && argc == 5) return Fixture(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: e2e_probe shot|map|sound|fixture ...\n");
    return 2;
}
