/*
 * Gives a test a machine and game files that nothing outside it shares. Constructing a Machine
 * moves the process into a new temporary folder, binds the headless host and clears the global
 * game state; its destruction undoes the folder and the binding. The file helpers take DOS-style
 * names and resolve them against the current folder, so they belong after a ScratchDir or Machine
 * exists.
 */
#include "support/test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/game_state.h"
#include "dos/data_dir.h"
#include "dos/platform.h"

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    previous_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "rotorcave-test-XXXXXX").string();
    // mkdtemp replaces the six X's in the buffer itself, so the pattern holds the real folder name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    ChangeFolder(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // Leave the folder before deleting it, so the process is not left in a removed directory.
    ChangeFolder(previous_);
    fs::remove_all(path_, ignored);
}

namespace {

std::string LocalPath(std::string_view dosName) {
    std::string path(dosName);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    fs::path parent = fs::path(path).parent_path();
    // "level1\1.txt" creates level1 first; a bare name such as "levels.inf" has an empty parent
    // and needs no folder.
    if (!parent.empty()) fs::create_directories(parent);
    return path;
}

// A picture of `w` x `h` in grey with a solid shape of `colour` inside a
// one-pixel grey margin (so 7-transparent drawing shows the shape only).
Picture Shape(int w, int h, uint8_t colour) {
    Picture p(w, h, 7);
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) p.at(x, y) = colour;
    }
    return p;
}

}  // namespace

void WriteGameFile(std::string_view dosName, std::string_view contents) {
    // Binary mode keeps the bytes as given, and an existing file of that name is replaced.
    std::ofstream out(LocalPath(dosName), std::ios::binary);
    out.write(contents.data(), std::streamsize(contents.size()));
}

void WriteGamePicture(std::string_view dosName, const Picture& picture) {
    WriteBmp(LocalPath(dosName), picture);
}

void RemoveGameFile(std::string_view dosName) {
    std::error_code ignored;
    fs::remove(LocalPath(dosName), ignored);
}

void WriteMinimalDataSet() {
    WriteGamePicture("images\\intro.stg", Picture(640, 480, 1));
    WriteGamePicture("images\\menu.stg", Picture(640, 480, 6));
    WriteGamePicture("images\\keyboard.stg", Shape(640, 480, 2));
    WriteGamePicture("images\\about.stg", Shape(640, 480, 3));
    WriteGamePicture("images\\level.stg", Picture(640, 480, 6));
    // The moving things' pictures reach the edges of their boxes, as the
    // shipped ones do, so that a wipe one pixel short leaves a trail.
    WriteGamePicture("images\\helr.stg", Picture(51, 30, 14));
    WriteGamePicture("images\\hell.stg", Picture(51, 30, 13));
    WriteGamePicture("images\\helup.stg", Picture(51, 15, 12));
    WriteGamePicture("images\\rocr.stg", Picture(19, 6, 15));
    WriteGamePicture("images\\rocl.stg", Picture(19, 6, 15));
    WriteGamePicture("images\\eneroc.stg", Picture(19, 6, 5));
    // In a 30 x 30 shape, rows and columns 1 to 28 take the colour and the outer ring stays 7.
    WriteGamePicture("images\\ene1.stg", Shape(30, 30, 9));
    WriteGamePicture("images\\ene2.stg", Shape(30, 30, 10));
    WriteGamePicture("images\\dead.stg", Picture(120, 80, 8));
    WriteGamePicture("images\\wea1.stg", Picture(24, 24, 1));
    WriteGamePicture("images\\wea2.stg", Picture(24, 24, 2));
    WriteGamePicture("images\\wea3.stg", Picture(24, 24, 3));
    WriteGamePicture("images\\win.bmp", Picture(140, 80, 14));
    for (int level = 1; level <= 5; ++level) {
        for (int screen = 1; screen <= 5; ++screen) {
            std::string base = "level" + std::to_string(level) + "\\" + std::to_string(screen);
            WriteGamePicture(base + ".bmp", Picture(640, 480, 7));
            WriteGameFile(base + ".txt", "0\r\n0\r\n");
        }
    }
    WriteGameFile("levels.inf", "One\r\nTwo\r\nThree\r\nFour\r\nFive\r\n");
}

Machine::Machine() {
    UsePlatformHost(&host);
    ClearGameState();
}

// Unbinds while the host still exists: members are destroyed after this body, first the folder,
// then the host.
Machine::~Machine() { UsePlatformHost(nullptr); }

int Machine::Run(const std::function<void()>& program) { return RunHeadless(host, program); }

void TypeKeyAfterReport(HeadlessHost& host) {
    // The wait must come first, so that the key arrives a full second later.
    host.WaitMicros(1'000'000);
    host.Type(13);
}
