#include "demo/state_dump.h"

#include <zlib.h>

#include "core/game_state.h"
#include "dos/crt.h"
#include "dos/graph.h"
#include "dos/platform.h"

namespace {

std::FILE* DumpFile = nullptr;

void Field(std::string& line, std::string_view name, long long value) {
    line += ' ';
    line += name;
    line += '=';
    line += std::to_string(value);
}

std::string Projectiles(const Projectile& p) {
    return std::to_string(p.X) + "," + std::to_string(p.Y) + "," + std::to_string(p.Dir) + "," +
           std::to_string(p.Idle);
}

std::string Slots(const Enemy (&table)[EnemySlots + 1]) {
    std::string text;
    for (int i = 1; i <= EnemySlots; ++i) {
        const Enemy& e = table[i];
        if (i > 1) text += '/';
        text += std::to_string(e.Active) + "," + std::to_string(e.X) + "," + std::to_string(e.Y) + "," +
                std::to_string(e.Dead);
    }
    return text;
}

std::string RocketSlots() {
    std::string text;
    for (int i = 1; i <= EnemySlots; ++i) text += (i > 1 ? "/" : "") + Projectiles(G.EnemyRockets[i]);
    return text;
}

uint32_t ScreenCrc() {
    const uLong crc = crc32(0L, Z_NULL, 0);
    return uint32_t(crc32(crc, ScreenPixels(), uInt(ScreenWidth * ScreenHeight)));
}

}  // namespace

void StartStateDump(std::FILE* out) { DumpFile = out; }

std::string ScreenCrcText() {
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", unsigned(ScreenCrc()));
    return crc;
}

std::string StateDumpLine(uint64_t tick, std::string_view endings) {
    std::string line = "tick=" + std::to_string(tick);
    Field(line, "Level", G.Level);
    Field(line, "Screen", G.Screen);
    Field(line, "HeliX", G.HeliX);
    Field(line, "HeliY", G.HeliY);
    Field(line, "HeliFacing", G.HeliFacing);
    Field(line, "Weapon", G.Weapon);
    Field(line, "DriftCounter", G.DriftCounter);
    Field(line, "LastKey", G.LastKey);
    Field(line, "LoadResult", G.LoadResult);
    line += " Rocket=" + Projectiles(G.Rocket);
    line += " Bomb=" + std::to_string(G.Bomb.X) + "," + std::to_string(G.Bomb.Y) + "," + std::to_string(G.Bomb.Idle);
    line += " Enemies1=" + Slots(G.Enemies1);
    line += " Enemies2=" + Slots(G.Enemies2);
    line += " EnemyRockets=" + RocketSlots();
    Field(line, "Tone", SoundingHz());
    Field(line, "Color", GetColor());
    Field(line, "Fill", GetFillColor());
    Field(line, "Polls", (long long)KeyboardPolls());
    line += " ScreenCrc=" + ScreenCrcText();
    if (!endings.empty()) line += " Ended=" + std::string(endings);
    return line;
}

void DumpState(uint64_t tick, std::string_view endings) {
    if (DumpFile == nullptr) return;
    std::fputs((StateDumpLine(tick, endings) + "\n").c_str(), DumpFile);
}
