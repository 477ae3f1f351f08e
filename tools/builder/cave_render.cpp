#include "cave_render.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "dos/graph.h"

namespace {

// Colours on the mask canvas: rock, free space and up to seven dig blocks.
constexpr uint8_t MaskRock = 0;
constexpr uint8_t MaskFree = 7;
constexpr uint8_t MaskFirstDig = 8;
constexpr int MaxDigBlocks = 7;

// The enemies are red, magenta and yellow (with black rims): no rock, and
// no brick, has those colours, so that an enemy never hides against a wall.
const RockTheme kThemes[] = {
    {"sandstone", 0, {8, 8}, 6, 8, 15, 6},
    {"ice", 0, {1, 1}, 3, 9, 11, 15},
    {"mine", 0, {0, 6}, 8, 6, 15, 6},
    {"moss", 0, {0, 8}, 2, 8, 10, 10},
    {"crystal", 0, {0, 3}, 8, 3, 11, 11},
};

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double Lattice(int x, int y, uint32_t seed) { return (Hash(uint32_t(x), uint32_t(y), seed) & 0xFFFF) / 65535.0; }

// Smooth value noise in 0..1 with features `scale` pixels apart.
double ValueNoise(double x, double y, double scale, uint32_t seed) {
    double fx = x / scale, fy = y / scale;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double top = Lattice(ix, iy, seed) * (1 - tx) + Lattice(ix + 1, iy, seed) * tx;
    double bottom = Lattice(ix, iy + 1, seed) * (1 - tx) + Lattice(ix + 1, iy + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

double Smooth(double t) { return (1 - std::cos(t * 3.14159265358979)) / 2; }

void SetMaskColour(uint8_t colour) {
    SetColor(colour);
    SetFillStyle(SolidFill, colour);
}

void Disc(int cx, int cy, int r) { FillEllipse(int16_t(cx), int16_t(cy), uint16_t(r), uint16_t(r)); }

void Column(int x, int y1, int y2) {
    if (y2 >= y1) Bar(int16_t(x), int16_t(y1), int16_t(x), int16_t(y2));
}

// A spike hanging from (or standing on) the outline: for each column a bar
// that shrinks towards the tip.
void Spike(const std::vector<OutlinePoint>& outline, int rough, uint32_t seed, const CaveShape& s, bool down) {
    int half = std::max(1, s.b);
    for (int x = s.a - half; x <= s.a + half; ++x) {
        double t = 1.0 - double(std::abs(x - s.a)) / half;
        int reach = int(std::lround(s.c * std::pow(t, 1.4)));
        int base = OutlineAt(outline, x, rough, seed);
        if (down) Column(x, 0, base + reach);
        else Column(x, base - reach, ScreenHeight - 1);
    }
}

// How far each rock pixel lies from free space (1 = touching it), up to 8;
// free space is 0.
std::vector<uint8_t> DistanceToFree(const std::vector<uint8_t>& mask) {
    const int w = ScreenWidth, h = ScreenHeight;
    std::vector<uint8_t> d(size_t(w) * h);
    for (size_t i = 0; i < d.size(); ++i) d[i] = mask[i] == MaskFree ? 0 : 9;
    auto at = [&](int x, int y) -> uint8_t {
        if (x < 0 || y < 0 || x >= w || y >= h) return 9;  // beyond the screen: more rock
        return d[size_t(y) * w + x];
    };
    for (int pass = 0; pass < 8; ++pass) {
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t& here = d[size_t(y) * w + x];
                if (here == 0) continue;
                uint8_t best = std::min({at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)});
                if (best + 1 < here) {
                    here = uint8_t(best + 1);
                    changed = true;
                }
            }
        }
        if (!changed) break;
    }
    return d;
}

uint8_t RockColour(const RockTheme& theme, int x, int y, uint8_t distance, bool freeAbove, uint32_t seed) {
    bool checker = ((x + y) & 1) == 0;
    if (distance == 1) return theme.outline;
    if (freeAbove && distance <= 3) return theme.top;
    // Darker bands along every face, the inner one dithered into the body.
    if (distance <= 4) return theme.bands[0];
    if (distance <= 6) return checker ? theme.bands[1] : theme.body;
    // Strata: soft patches stretched sideways, dithered at their rims, and grains.
    double patch = ValueNoise(x, y * 2.5, 34, seed) * 0.75 + ValueNoise(x, y, 6, seed + 1) * 0.25;
    if (patch > 0.64) return theme.patches;
    if (patch > 0.58) return checker ? theme.patches : theme.body;
    if (patch < 0.22) return theme.bands[0];
    if (patch < 0.28) return checker ? theme.bands[0] : theme.body;
    if ((Hash(uint32_t(x), uint32_t(y), seed + 2) & 63) == 0) return theme.grains;
    return theme.body;
}

// Loose bricks: rows of small blocks 6 x 5 with dark joints and a lit top
// edge, small enough that a wall one brick thick still reads as bricks.
uint8_t BrickColour(int x, int y, uint8_t distance) {
    if (distance == 1) return 0;
    int row = y / 5;
    int shifted = x + (row % 2) * 3;
    int bx = shifted % 6;
    int by = y % 5;
    if (by == 4 || bx == 5) return 0;
    if (by == 0) return 15;
    return (Hash(uint32_t(shifted / 6), uint32_t(row), 99) & 3) == 0 ? 8 : 6;
}

}  // namespace

bool FindRockTheme(const std::string& name, RockTheme& theme) {
    for (const RockTheme& t : kThemes) {
        if (t.name == name) {
            theme = t;
            return true;
        }
    }
    return false;
}

int OutlineAt(const std::vector<OutlinePoint>& outline, int x, int rough, uint32_t seed) {
    if (outline.empty()) return 0;
    double y;
    if (x <= outline.front().x) {
        y = outline.front().y;
    } else if (x >= outline.back().x) {
        y = outline.back().y;
    } else {
        size_t i = 1;
        while (outline[i].x < x) ++i;
        const OutlinePoint& a = outline[i - 1];
        const OutlinePoint& b = outline[i];
        y = a.y + (b.y - a.y) * Smooth(double(x - a.x) / (b.x - a.x));
    }
    // Wander only away from the edges, so that joints stay exact, and the
    // way in at the left keeps to its points for as far as a helicopter
    // coming in flies straight on.
    double fade = std::clamp(std::min(x - ExactFromLeft, ScreenWidth - 1 - ExactFromRight - x) / 40.0, 0.0, 1.0);
    double wander = (ValueNoise(x, 0, 23, seed) - 0.5) * 2 * rough + (ValueNoise(x, 5, 6, seed + 7) - 0.5) * rough * 0.6;
    return int(std::lround(y + wander * fade));
}

RenderedScreen RenderScreen(const ScreenSource& source, const RockTheme& theme, int rough, uint32_t seed) {
    OpenCanvas(MaskFree);
    SetMaskColour(MaskRock);
    for (int x = 0; x < ScreenWidth; ++x) {
        Column(x, 0, OutlineAt(source.ceiling, x, rough, seed));
        Column(x, OutlineAt(source.floor, x, rough, seed + 11), ScreenHeight - 1);
    }
    RenderedScreen out;
    for (const CaveShape& s : source.shapes) {
        switch (s.kind) {
            case CaveShape::RockCircle: SetMaskColour(MaskRock); Disc(s.a, s.b, s.c); break;
            case CaveShape::RockRect:
                SetMaskColour(MaskRock);
                Bar(int16_t(s.a), int16_t(s.b), int16_t(s.c), int16_t(s.d));
                break;
            case CaveShape::FreeCircle: SetMaskColour(MaskFree); Disc(s.a, s.b, s.c); break;
            case CaveShape::FreeRect:
                SetMaskColour(MaskFree);
                Bar(int16_t(s.a), int16_t(s.b), int16_t(s.c), int16_t(s.d));
                break;
            case CaveShape::Stalactite: SetMaskColour(MaskRock); Spike(source.ceiling, rough, seed, s, true); break;
            case CaveShape::Stalagmite:
                SetMaskColour(MaskRock);
                Spike(source.floor, rough, seed + 11, s, false);
                break;
            case CaveShape::DigCircle:
            case CaveShape::DigRect: break;  // drawn below, over the finished cave
        }
    }
    Picture maskPicture = CaptureCanvas(0, 0, ScreenWidth, ScreenHeight);
    // Bricks fill only the free space their shape covers: a wall across a
    // passage, a floor over a shaft.
    OpenCanvas(MaskFree);
    for (const CaveShape& s : source.shapes) {
        if ((s.kind != CaveShape::DigCircle && s.kind != CaveShape::DigRect) ||
            int(out.digWeapons.size()) >= MaxDigBlocks) {
            continue;
        }
        SetMaskColour(uint8_t(MaskFirstDig + out.digWeapons.size()));
        out.digWeapons.push_back(s.weapon);
        if (s.kind == CaveShape::DigCircle) Disc(s.a, s.b, s.c);
        else Bar(int16_t(s.a), int16_t(s.b), int16_t(s.c), int16_t(s.d));
    }
    Picture digPicture = CaptureCanvas(0, 0, ScreenWidth, ScreenHeight);
    for (size_t i = 0; i < maskPicture.pixels.size(); ++i) {
        if (maskPicture.pixels[i] == MaskFree && digPicture.pixels[i] >= MaskFirstDig) {
            maskPicture.pixels[i] = digPicture.pixels[i];
        }
    }
    const std::vector<uint8_t>& mask = maskPicture.pixels;
    std::vector<uint8_t> distance = DistanceToFree(mask);
    out.screen = Picture(ScreenWidth, ScreenHeight, 7);
    out.digLabel.assign(mask.size(), 0);
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            size_t i = size_t(y) * ScreenWidth + x;
            uint8_t m = mask[i];
            if (m == MaskFree) continue;
            bool freeAbove = y >= 2 && (mask[i - ScreenWidth] == MaskFree || mask[i - 2 * ScreenWidth] == MaskFree);
            if (m >= MaskFirstDig) {
                out.digLabel[i] = uint8_t(m - MaskFirstDig + 1);
                out.screen.pixels[i] = BrickColour(x, y, distance[i]);
            } else {
                out.screen.pixels[i] = RockColour(theme, x, y, distance[i], freeAbove, seed);
            }
        }
    }
    // Draw the result on the canvas as well: the pictures the builder writes
    // are always what the canvas shows.
    PaintPicture(out.screen, 0, 0);
    return out;
}
