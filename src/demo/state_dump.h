// The state dump: one line of text after every tick with every variable of
// the game state that a rule reads or writes, and a CRC-32 of the screen.
// Two runs of the same demo give the same lines, on any host. The fields,
// in this order, each name=value:
//   tick Level Screen HeliX HeliY HeliFacing Weapon DriftCounter LastKey
//   LoadResult
//   Rocket=X,Y,Dir,Idle  Bomb=X,Y,Idle
//   Enemies1=Active,X,Y,Dead/.../...  Enemies2 (slots 1 to 3)
//   EnemyRockets=X,Y,Dir,Idle/.../...
//   Tone (the speaker's pitch, 0 silent)  Color Fill (the drawing colour
//   and the fill colour in force)  Polls (keyboard polls since power-on)
//   ScreenCrc (crc32 of the 640 x 480 colour numbers, 8 hex digits)
//   Ended=crash:<crc>,ram:<crc>,victory:<crc> (only on a tick inside
//   which games ended: how, and the CRC-32 of the game's last picture)
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// From now on every tick's line goes to `out` (null: no dump).
void StartStateDump(std::FILE* out);
// The line for the state as it stands after tick `tick`.
std::string StateDumpLine(uint64_t tick, std::string_view endings);
// The CRC-32 of the screen as it stands, 8 hex digits.
std::string ScreenCrcText();
// Writes that line when a dump runs.
void DumpState(uint64_t tick, std::string_view endings);
