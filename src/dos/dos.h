// Files, heap buffers, numbers as text and program exit, as the DOS run-time
// the game was written for offered them.
//
// File names are the game's own ("images\helr.stg", "level2\3.bmp"):
// backslash separates the parts, and they are relative to the current
// directory. A part that does not exist with its exact spelling is looked up
// without regard to case, as on DOS.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Status of the last Reset: 0 after a successful open, otherwise the DOS
// code (2 file not found, 3 path not found, 5 access denied). Reading it
// clears it, as the run-time does.
int16_t IOResult();

// Text file, read a number or a line at a time. Lines end with CR, CR LF or
// a lone LF; code 26 ends the text.
struct TextFile {
    std::string name;   // the game's name, used in error reports
    std::FILE* handle = nullptr;
    int pending = -1;   // one byte of look-ahead, -1 when none
    bool atEnd = false; // end of file or code 26 reached
};
void Assign(TextFile& file, std::string_view name);
void Reset(TextFile& file);  // open for reading; the result goes to IOResult
// Read(f, n): skips blanks, tabs and line ends; the number ends at a blank,
// tab or line end. A missing value at the end of the file reads 0. Anything
// that is not a 16-bit signed decimal integer is run-time error 106.
int16_t ReadInteger(TextFile& file);
// ReadLn(f): skip the rest of the current line and its line end.
void ReadLn(TextFile& file);
// ReadLn(f, n): a number, then the rest of its line skipped.
int16_t ReadLnInteger(TextFile& file);
// ReadLn(f, s): at most 255 bytes of the line; the rest of it is skipped.
std::string ReadLnString(TextFile& file);
void Close(TextFile& file);

// File of fixed-size records, opened read-only.
struct RecordFile {
    std::string name;
    std::FILE* handle = nullptr;
    uint16_t recordSize = 1;
};
void Assign(RecordFile& file, std::string_view name);
void Reset(RecordFile& file, uint16_t recordSize);  // result to IOResult
// Reading, seeking or closing a file that is not open (never opened, the
// open failed, or closed already) is run-time error 103, for text files too.
//
// Read one record into `record` (recordSize bytes); past the end of the
// file this is run-time error 100.
void Read(RecordFile& file, void* record);
// Read up to `count` whole records at once; returns how many were read.
// Used where a short read is handled by the caller.
uint32_t BlockRead(RecordFile& file, void* records, uint32_t count);
// Position at record number `record` (a byte offset for a file of single
// bytes). A seek past the end (or to a negative record) is not itself an
// error; the next Read there is.
void Seek(RecordFile& file, int32_t record);
void Close(RecordFile& file);

// Run-time I/O error: a report naming the error, what it means and the file
// on the console, shown until the player presses a key or closes the window;
// then the program ends with the error number as exit code.
[[noreturn]] void RunError(uint16_t code, std::string_view fileName);

// Heap buffers. A request the heap cannot meet is run-time error 203.
// FreeMem of nothing (a null buffer) does nothing; of a buffer GetMem did
// not give, or with another size than GetMem was asked for, it frees
// nothing and is run-time error 204. Both report on the console, shown as a
// run-time I/O error's report is, and end the program with the error number
// as exit code.
void* GetMem(uint16_t size);
void FreeMem(void* buffer, uint16_t size);
// Buffers handed out by GetMem and not yet freed.
int LiveHeapBlocks();

// Decimal text of a number, no blanks or leading zeros.
std::string Str(int32_t n);

// End the program: the speaker is silenced, the window closed, output
// flushed, and the program ends with this exit code. The program's entry
// catches ProgramHalt and returns its code; the headless host ends a
// scenario with it.
struct ProgramHalt {
    uint16_t code;
};
[[noreturn]] void Halt(uint16_t code);

// The host path of a game file name (backslashes to slashes, each part
// looked up without regard to case when its exact spelling is missing).
std::string HostPath(std::string_view dosName);
