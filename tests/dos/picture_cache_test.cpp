// Pictures kept in memory: drawn exactly as reading their files draws them,
// and read again, with whatever reading gives, once their files change;
// every case both with the files watched and with their versions looked at.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "dos/crt.h"
#include "dos/data_dir.h"
#include "dos/file_version.h"
#include "dos/file_watch.h"
#include "dos/graph.h"
#include "dos/image_loader.h"
#include "dos/picture_cache.h"
#include "dos/platform.h"
#include "support/raw_picture.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// This machine's file systems stamp to the nanosecond with a clock of a few
// milliseconds' steps; files count as settled 20 ms after their last change
// instead of 2 s, and the tests wait that long after writing one. While the
// files are watched, none ever settles: whatever is kept was watched.
constexpr int64_t TestSettleNanos = 20'000'000;

struct Way {
    const char* name;
    bool watched;
};
void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

class PictureCache : public testing::TestWithParam<Way> {
protected:
    void SetUp() override {
        SetFileWatchingForTesting(Watched());
        SetSettleNanosForTesting(Watched() ? INT64_MAX : TestSettleNanos);
    }
    void TearDown() override {
        SetFileWatchingForTesting(true);
        SetSettleNanosForTesting(-1);
    }
    static bool Watched() { return GetParam().watched; }
};

void LetSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

// The game looks at the keyboard: time has passed for it.
void NextPoll() { Delay(0); }

void PaintBackdrop() {
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) PutPixel(int16_t(x), int16_t(y), uint8_t((x * 5 + y * 11) % 16));
    }
}

std::vector<uint8_t> Screen() {
    return std::vector<uint8_t>(ScreenPixels(), ScreenPixels() + ScreenWidth * ScreenHeight);
}

// Every index, in no order that lines up with rows or runs.
std::string Speckled(int width, int height) {
    std::string data;
    const int rowBytes = (width / 8) * 4 + (width % 8 != 0 ? 4 : 0);
    for (int r = 0; r < height; ++r) {
        std::vector<uint8_t> row(size_t(rowBytes) * 2);
        for (size_t p = 0; p < row.size(); ++p) row[p] = uint8_t((p * p + r * 7 + p / 3) % 16);
        data += Nibbles(row);
    }
    return data;
}

struct Outcome {
    int exitCode = -1;  // -1: the program went on
    int16_t result = 0;
    std::vector<uint8_t> screen;
};

Outcome Draw(Machine& m, std::string_view name, int16_t x, int16_t y, bool transparent, uint8_t transColor) {
    Outcome outcome;
    PaintBackdrop();
    TypeKeyAfterReport(m.host);
    outcome.exitCode = m.Run([&] {
        NextPoll();
        outcome.result = LoadImage(x, y, name, transparent, transColor);
    });
    outcome.screen = Screen();
    return outcome;
}

void ExpectSame(const Outcome& kept, const Outcome& read) {
    EXPECT_EQ(kept.exitCode, read.exitCode);
    EXPECT_EQ(kept.result, read.result);
    EXPECT_TRUE(kept.screen == read.screen) << "the screens differ";
}

TEST_P(PictureCache, DrawsFromMemoryWhatReadingTheFileDraws) {
    struct Case {
        const char* what;
        std::string contents;
        int16_t x, y;
        bool transparent;
        uint8_t transColor;
        bool kept;
    } cases[] = {
        {"a sprite", RawImage(37, 11, Speckled(37, 11)), 100, 50, false, 0, true},
        {"grey left out", RawImage(37, 11, Speckled(37, 11)), 100, 50, true, 7, true},
        {"index 1 left out", RawImage(37, 11, Speckled(37, 11)), 100, 50, true, 1, true},
        {"no index 16", RawImage(37, 11, Speckled(37, 11)), 100, 50, true, 16, true},
        {"cut at the left and top", RawImage(50, 20, Speckled(50, 20)), -10, -5, true, 7, true},
        {"cut at the right and bottom", RawImage(50, 20, Speckled(50, 20)), 610, 470, true, 7, true},
        {"wholly off the screen", RawImage(20, 3, Speckled(20, 3)), -32768, 200, false, 0, true},
        {"columns past 32767", RawImage(200, 4, Speckled(200, 4)), 32700, 10, true, 7, true},
        {"columns round to 0", RawImage(33536 + 640, 1, Speckled(33536 + 640, 1)), 32000, 0, false, 0, true},
        {"rows past 32767", RawImage(16, 100, Speckled(16, 100)), 10, 32700, false, 0, true},
        {"pixels inside the head", RawImage(16, 2, Speckled(16, 2), 4, 10), 5, 5, false, 0, true},
        {"height 0", RawImage(8, 0, std::string(4, '\x11')), 0, 0, false, 0, true},
        {"top-down", RawImage(8, uint32_t(-5), std::string(20, '\x11')), 0, 0, false, 0, true},
        {"width -9", RawImage(uint32_t(-9), 5, ""), 0, 0, false, 0, true},
        {"8 bits", RawImage(8, 1, std::string(8, '\x11'), 8), 0, 0, false, 0, true},
        {"a whole screen is only read", RawImage(640, 480, Speckled(640, 480)), 0, -1, false, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        WriteGameFile("images\\x.stg", k.contents);
        LetSettle();
        const Outcome read = Draw(m, "images\\x.stg", k.x, k.y, k.transparent, k.transColor);
        EXPECT_EQ(KeptPictureCount(), k.kept ? 1 : 0);
        // Drawn twice from memory: the runs are worked out on the first.
        for (int i = 0; i < 2; ++i) ExpectSame(Draw(m, "images\\x.stg", k.x, k.y, k.transparent, k.transColor), read);
    }
}

// A kept picture, then a change to its file: the next draw gives exactly what
// reading the changed file gives, errors and all.
TEST_P(PictureCache, ReadsTheFileAgainOnceItChanges) {
    const std::string name = "images\\ene1.stg";
    const std::string path = "images/ene1.stg";
    const std::string first = RawImage(30, 30, Speckled(30, 30));
    std::string other = first;
    for (size_t i = 118; i < other.size(); ++i) other[i] = char(other[i] ^ 0x35);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> before = [] {};
    } cases[] = {
        {"written over in place, same size", [&] { WriteGameFile(name, other); }},
        {"written over through a link elsewhere", [&] { WriteGameFile("elsewhere.stg", other); },
         [&] { fs::create_hard_link(path, "elsewhere.stg"); }},
        {"its folder renamed, another in its place", [&] {
             fs::rename("images", "old images");
             fs::create_directory("images");
             WriteGameFile(name, other);
         }},
        {"the current folder renamed, another in its place", [&] {
             const std::string here = fs::current_path().string();
             fs::rename(here, here + " old");
             fs::create_directories(here + "/images");
             ChangeFolder(here);
             WriteGameFile(name, other);
         }},
        {"replaced by another file", [&] {
             WriteGameFile("new.stg", RawImage(30, 30, Speckled(30, 30), 8));
             fs::rename("new.stg", path);
         }},
        {"removed", [&] { fs::remove(path); }},
        {"removed, another spelling beside it", [&] {
             fs::remove(path);
             WriteGameFile("images\\ENE1.STG", other);
         }},
        {"a folder in its place", [&] {
             fs::remove(path);
             fs::create_directory(path);
         }},
        {"cut short", [&] { fs::resize_file(path, 118 + 16 * 7 + 5); }},
        {"made unreadable", [&] { chmod(path.c_str(), 0); }},
        {"its times touched", [&] { fs::last_write_time(path, fs::file_time_type::clock::now()); }},
        {"another current folder", [&] {
             fs::create_directories("elsewhere/images");
             WriteGameFile("elsewhere\\images\\ene1.stg", other);
             ChangeFolder("elsewhere");
         }},
        {"another current folder, made before", [&] { ChangeFolder("elsewhere"); },
         [&] {
             fs::create_directories("elsewhere/images");
             WriteGameFile("elsewhere\\images\\ene1.stg", other);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        WriteGameFile(name, first);
        k.before();
        LetSettle();
        const Outcome before = Draw(m, name, 300, 200, true, 7);
        ASSERT_EQ(KeptPictureCount(), 1);
        k.change();
        const Outcome kept = Draw(m, name, 300, 200, true, 7);
        ForgetKeptPictures();
        const Outcome read = Draw(m, name, 300, 200, true, 7);
        ExpectSame(kept, read);
        chmod(path.c_str(), 0644);
        ChangeFolder(m.dir.Path());
        fs::remove_all(m.dir.Path() + " old");
    }
}

// Every folder on a deeper way counts: one renamed from under the name,
// another put in its place. A way through a symbolic link passes folders
// that are not on the name's own way: it is looked at, never watched.
TEST_P(PictureCache, ReadsTheFileAgainOnceAFolderOnItsWayIsReplaced) {
    struct Case {
        const char* what;
        const char* name;
        const char* folder;   // made, and made again once renamed
        bool linked;          // images a link to it
        const char* renamed;  // from under the name
    } cases[] = {
        {"a folder under another", "levels\\one\\x.stg", "levels/one", false, "levels/one"},
        {"a link's folder", "images\\ene1.stg", "real/images", true, "real"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        fs::create_directories(k.folder);
        if (k.linked) fs::create_directory_symlink(k.folder, "images");
        WriteGameFile(k.name, RawImage(30, 30, Speckled(30, 30)));
        LetSettle();
        Draw(m, k.name, 300, 200, false, 0);
        EXPECT_EQ(KeptPictureCount(), Watched() && k.linked ? 0 : 1);
        fs::rename(k.renamed, "old");
        fs::create_directories(k.folder);
        WriteGameFile(k.name, RawImage(30, 30, Speckled(30, 30), 8));
        const Outcome kept = Draw(m, k.name, 300, 200, false, 0);
        ForgetKeptPictures();
        ExpectSame(kept, Draw(m, k.name, 300, 200, false, 0));
        EXPECT_EQ(kept.result, -2);
    }
}

// A file changed within one step of the file system's clock may keep the
// change time it had: one written just now is read every time, unless it
// is watched, which hears of the next change whenever it comes.
TEST_P(PictureCache, KeepsAFileChangedJustNowOnlyWhenWatched) {
    Machine m;
    const std::string first = RawImage(30, 30, Speckled(30, 30));
    std::string other = first;
    for (size_t i = 118; i < other.size(); ++i) other[i] = char(~other[i]);
    WriteGameFile("images\\ene2.stg", first);
    const Outcome before = Draw(m, "images\\ene2.stg", 10, 10, false, 0);
    EXPECT_EQ(KeptPictureCount(), Watched() ? 1 : 0);
    WriteGameFile("images\\ene2.stg", other);
    const Outcome after = Draw(m, "images\\ene2.stg", 10, 10, false, 0);
    ForgetKeptPictures();
    ExpectSame(after, Draw(m, "images\\ene2.stg", 10, 10, false, 0));
    EXPECT_FALSE(after.screen == before.screen);
}

// Between two polls the game sees nothing of the world, so the file is
// looked at once, at the first draw after a poll.
TEST_P(PictureCache, LooksAtTheFileOnceBetweenPolls) {
    Machine m;
    WriteGameFile("images\\wea1.stg", RawImage(24, 24, Speckled(24, 24)));
    LetSettle();
    Draw(m, "images\\wea1.stg", 0, 0, false, 0);
    fs::remove("images/wea1.stg");
    EXPECT_EQ(LoadImage(0, 0, "images\\wea1.stg", false, 0), 24);
    NextPoll();
    EXPECT_EQ(LoadImage(0, 0, "images\\wea1.stg", false, 0), -1);
    EXPECT_EQ(KeptPictureCount(), 0);
}

TEST_P(PictureCache, KeepsOnlyNamesSpelledAsOnDiskAndForgetsAtPowerOn) {
    {
        Machine m;
        WriteGameFile("images\\WEA2.STG", RawImage(24, 24, Speckled(24, 24)));
        WriteGameFile("images\\wea3.stg", RawImage(24, 24, Speckled(24, 24)));
        LetSettle();
        EXPECT_EQ(LoadImage(0, 0, "images\\wea2.stg", false, 0), 24);
        EXPECT_EQ(KeptPictureCount(), 0);
        EXPECT_EQ(LoadImage(0, 0, "images\\wea3.stg", false, 0), 24);
        EXPECT_EQ(KeptPictureCount(), 1);
    }
    Machine again;
    EXPECT_EQ(KeptPictureCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, PictureCache, testing::Values(Way{"watched", true}, Way{"looked_at", false}),
                         [](const testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

}  // namespace
