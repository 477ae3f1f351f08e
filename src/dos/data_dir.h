// Where the game's data lives: the program reads its files by fixed names
// relative to the current directory, and when started from anywhere else it
// first moves to the data directory built or installed with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True when `dir` holds the file `images\intro.stg` or `levels.inf`, spelt
// exactly or in any mix of letter case (an `images` folder of something
// else is not the game's).
bool HoldsGameData(const std::string& dir);

// Makes `path` the current folder, against which every game file name is
// read. The program changes folder only through this call (at start-up,
// and the tests between their cases), so that pictures kept while their
// files are watched are not drawn for another folder's files. False, with
// errno set, when the folder cannot be entered.
bool ChangeFolder(const std::string& path);

// When the current directory holds none of the game's data, changes to the
// first of `candidates` that does. Otherwise, or when none does, stays where
// it is (the game then reports its missing files as usual).
void ChangeToDataDirIfNeeded(const std::vector<std::string>& candidates);

// The `fonts` folder of the first of `candidates` (the places of the game's
// own data) that has one; "" when none has. A level author's data, started
// from elsewhere, is drawn with the fonts that came with the game.
std::string FontDirAmong(const std::vector<std::string>& candidates);

// The entry of directory `dir` ("" for the current one) whose name equals
// `name` without regard to ASCII letter case: the exact spelling when it
// exists, otherwise the first such entry in name order; "" when there is none.
std::string EntryIgnoringCase(const std::string& dir, std::string_view name);
