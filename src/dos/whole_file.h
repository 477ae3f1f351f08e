// A whole file read at once, as the program's own files are (demos, the
// settings): never more than a limit, and never from a FIFO, a device or a
// folder, which could block, run on for ever or not be a file at all.
#pragma once

#include <cstddef>
#include <string>

enum class FileRead { Read, Missing, NotPlain, TooLong, Failed };

struct WholeFileRead {
    FileRead result = FileRead::Read;
    std::string text;  // the file's bytes when Read
    std::string why;   // otherwise what was wrong, as a player reads it
};

WholeFileRead ReadWholeFile(const std::string& path, size_t largest);
