// What most tests stand on: a fresh headless machine in a scratch directory
// of its own, and the game's files written there by name.
#pragma once

#include <string>
#include <string_view>

#include "bmp_writer.h"
#include "host/headless_host.h"

// A scratch directory that is the current directory for the life of the
// object, removed with everything in it afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// Writes a file named as the game names it ("level1\1.txt"), folders made
// as needed, relative to the current directory.
void WriteGameFile(std::string_view dosName, std::string_view contents);
void WriteGamePicture(std::string_view dosName, const Picture& picture);
void RemoveGameFile(std::string_view dosName);

// A small, complete data set: every picture in the size the game expects
// (plain shapes), five levels of five empty screens (free space everywhere,
// no enemies) and five level names.
void WriteMinimalDataSet();

// A fresh machine for one test: scratch directory, headless host bound to
// the run-time at power-on, game state all zero. Scenario tests run the game
// with Run(); tests of single steps call them directly after Setup.
class Machine {
public:
    Machine();
    ~Machine();
    HeadlessHost host;
    ScratchDir dir;
    // Runs `program` to its end (see RunHeadless); the exit code, or -1.
    int Run(const std::function<void()>& program);
};

// The player reads a run-time error's report for a second, then presses a
// key (keys sooner than that after other keys go unheeded).
void TypeKeyAfterReport(HeadlessHost& host);
