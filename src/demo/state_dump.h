// The state dump: one line of text after every tick with every variable of
// the game state that a rule reads or writes, and a CRC-32 of the screen.
// Two runs of the same demo give the same lines, on any host. Each line is
// tick=<number>, then the fields of StateDumpFields() as name=value, then
//   Ended=crash:<crc>,ram:<crc>,victory:<crc> (only on a tick inside
//   which games ended: how, and the CRC-32 of the game's last picture)
//   Halted=<exit code> (only on the line of a tick the program ended in)
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

struct StateDumpField {
    std::string_view name;
    std::string_view meaning;
    std::string (*value)();  // the value as the state stands
};
std::span<const StateDumpField> StateDumpFields();

// From now on every tick's line goes to `out` (null: no dump).
void StartStateDump(std::FILE* out);
// The line for the state as it stands after tick `tick`; `halted` is the
// exit code when the program ended inside that tick, or -1.
std::string StateDumpLine(uint64_t tick, std::string_view endings, int halted = -1);
// The CRC-32 of the screen as it stands, 8 hex digits.
std::string ScreenCrcText();
// Writes that line when a dump runs.
void DumpState(uint64_t tick, std::string_view endings, int halted = -1);
