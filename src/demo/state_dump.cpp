/*
 * Turns the game's and the platform's state into one text line, driven by a table that pairs each
 * name with a function reading its value. StateDumpLine walks the table in order and calls those
 * functions on the spot, so a line shows the state at the moment of the call, and moving a table
 * row moves its field in every line. DumpState writes the line to the file given to
 * StartStateDump, which is neither flushed nor closed here.
 */
#include "demo/state_dump.h"

#include <zlib.h>

#include "core/game_state.h"
#include "dos/crt.h"
#include "dos/graph.h"
#include "dos/platform.h"

namespace {

std::FILE* DumpFile = nullptr;

std::string Number(long long value) { return std::to_string(value); }

std::string Projectiles(const Projectile& p) {
    return Number(p.X) + "," + Number(p.Y) + "," + Number(p.Dir) + "," + Number(p.Idle);
}

// The array is taken by reference so that its length is part of the type: a table of another size
// does not compile. Entry 0 is skipped, as the slots count from 1.
std::string Slots(const Enemy (&table)[EnemySlots + 1]) {
    std::string text;
    for (int i = 1; i <= EnemySlots; ++i) {
        const Enemy& e = table[i];
        if (i > 1) text += '/';
        text += Number(e.Active) + "," + Number(e.X) + "," + Number(e.Y) + "," + Number(e.Dead);
    }
    return text;
}

std::string RocketSlots() {
    std::string text;
    for (int i = 1; i <= EnemySlots; ++i) text += (i > 1 ? "/" : "") + Projectiles(G.EnemyRockets[i]);
    return text;
}

// Calling crc32 with Z_NULL gives zlib's starting value. The sum then runs over one byte per
// pixel, 640 x 480 = 307200 in all.
uint32_t ScreenCrc() {
    const uLong crc = crc32(0L, Z_NULL, 0);
    return uint32_t(crc32(crc, ScreenPixels(), uInt(ScreenWidth * ScreenHeight)));
}

// Every field of a tick's line after its number, in the order written. The
// documents' list of them is made from this table.
const StateDumpField Fields[] = {
    {"Level", "the level played, 1 to 5", [] { return Number(G.Level); }},
    {"Screen", "the screen of the level, 1 to 5", [] { return Number(G.Screen); }},
    {"HeliX", "the helicopter's left edge", [] { return Number(G.HeliX); }},
    {"HeliY", "the helicopter's top edge", [] { return Number(G.HeliY); }},
    {"HeliFacing", "which way it faces", [] { return Number(G.HeliFacing); }},
    {"Weapon", "the weapon chosen, 1 to 3", [] { return Number(G.Weapon); }},
    {"DriftCounter", "the sink's tick count", [] { return Number(G.DriftCounter); }},
    {"LastKey", "the last key read", [] { return Number(G.LastKey); }},
    {"LoadResult", "the last picture load's result", [] { return Number(G.LoadResult); }},
    {"Rocket", "X,Y,Dir,Idle", [] { return Projectiles(G.Rocket); }},
    {"Bomb", "X,Y,Idle", [] { return Number(G.Bomb.X) + "," + Number(G.Bomb.Y) + "," + Number(G.Bomb.Idle); }},
    {"Enemies1", "Active,X,Y,Dead of slots 1 to 3, split by /", [] { return Slots(G.Enemies1); }},
    {"Enemies2", "the same for the second kind", [] { return Slots(G.Enemies2); }},
    {"EnemyRockets", "X,Y,Dir,Idle of slots 1 to 3, split by /", [] { return RocketSlots(); }},
    {"Tone", "the speaker's pitch in Hz, 0 when silent", [] { return Number(SoundingHz()); }},
    {"Color", "the drawing colour in force", [] { return Number(GetColor()); }},
    {"Fill", "the fill colour in force", [] { return Number(GetFillColor()); }},
    {"Polls", "the keyboard polls since the program started", [] { return Number((long long)KeyboardPolls()); }},
    {"ScreenCrc", "the CRC-32 of the screen's 640 x 480 colour numbers, 8 hex digits", [] { return ScreenCrcText(); }},
};

}  // namespace

void StartStateDump(std::FILE* out) { DumpFile = out; }

std::string ScreenCrcText() {
    char crc[16];
    // Zero padding keeps the width fixed: a CRC of 0xAB is written as 000000ab.
    std::snprintf(crc, sizeof crc, "%08x", unsigned(ScreenCrc()));
    return crc;
}

// The span points at the static table, so it stays valid for the whole run.
std::span<const StateDumpField> StateDumpFields() { return Fields; }

std::string StateDumpLine(uint64_t tick, std::string_view endings, int halted) {
    std::string line = "tick=" + Number((long long)tick);
    for (const StateDumpField& field : Fields) line += " " + std::string(field.name) + "=" + field.value();
    // The optional parts come last, so the table's fields keep their places on every line. An exit
    // code of 0 still writes Halted=0; a negative value leaves the part out.
    if (!endings.empty()) line += " Ended=" + std::string(endings);
    if (halted >= 0) line += " Halted=" + Number(halted);
    return line;
}

void DumpState(uint64_t tick, std::string_view endings, int halted) {
    // Tested before the line is built, so a run without a dump does not pay for a CRC of the whole
    // screen at each tick.
    if (DumpFile == nullptr) return;
    std::fputs((StateDumpLine(tick, endings, halted) + "\n").c_str(), DumpFile);
}
