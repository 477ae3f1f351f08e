// File names as the game writes them ("images\helr.stg"), looked up in any
// letter case as on DOS; the open's status; and where the data is found.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/data_dir.h"
#include "dos/dos.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string Here() { return fs::current_path().string(); }

// Opens `dosName` as a text file and gives its first line, or "#<IOResult>"
// when the open fails.
std::string FirstLine(std::string_view dosName) {
    TextFile f;
    Assign(f, dosName);
    Reset(f);
    int16_t status = IOResult();
    if (status != 0) return "#" + std::to_string(status);
    std::string line = ReadLnString(f);
    Close(f);
    return line;
}

TEST(HostPath, FindsEveryPartInAnyCase) {
    Machine m;
    WriteGameFile("images\\helr.stg", "lower");
    WriteGameFile("IMAGES\\HELR.STG", "upper");  // a second folder, spelt otherwise
    WriteGameFile("Level1\\Sub\\Screen.TXT", "mixed");
    EXPECT_EQ(HostPath("images\\helr.stg"), "images/helr.stg");
    EXPECT_EQ(HostPath("IMAGES\\HELR.STG"), "IMAGES/HELR.STG");
    EXPECT_EQ(HostPath("level1\\sub\\screen.txt"), "Level1/Sub/Screen.TXT");
    EXPECT_EQ(HostPath("LEVEL1\\SUB\\SCREEN.TXT"), "Level1/Sub/Screen.TXT");
    EXPECT_EQ(HostPath("Level1\\sUB\\Screen.TXT"), "Level1/Sub/Screen.TXT");
    EXPECT_EQ(HostPath("level1/sub/screen.txt"), "Level1/Sub/Screen.TXT");
    EXPECT_EQ(FirstLine("LeVeL1\\SuB\\sCrEeN.tXt"), "mixed");
    // Neither spelling exact: the first in name order, whichever it is.
    EXPECT_EQ(HostPath("Images\\Helr.stg"), "IMAGES/HELR.STG");
    // What is not there keeps the game's spelling.
    EXPECT_EQ(HostPath("level1\\sub\\Missing.txt"), "Level1/Sub/Missing.txt");
    EXPECT_EQ(HostPath("Level9\\1.TXT"), "Level9/1.TXT");
}

TEST(HostPath, OpensUpperCaseDataByLowerCaseNamesAndTheOtherWayRound) {
    {
        Machine m;
        WriteGameFile("IMAGES\\HELR.STG", "found");
        EXPECT_EQ(FirstLine("images\\helr.stg"), "found");
    }
    {
        Machine m;
        WriteGameFile("images\\helr.stg", "found");
        EXPECT_EQ(FirstLine("IMAGES\\HELR.STG"), "found");
    }
}

TEST(IOResult, GivesTheDosCodeOfTheLastOpenAndClears) {
    Machine m;
    WriteGameFile("levels.inf", "One\r\n");
    WriteGameFile("level1\\1.txt", "0\r\n");
    fs::create_directories("level2/1.txt");

    EXPECT_EQ(FirstLine("levels.inf"), "One");
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(FirstLine("level1\\9.txt"), "#2");    // file missing, folder there
    EXPECT_EQ(FirstLine("nothing.inf"), "#2");
    EXPECT_EQ(FirstLine("level7\\1.txt"), "#3");    // folder missing
    EXPECT_EQ(FirstLine("levels.inf\\1.txt"), "#3");  // a file where a folder should be
    EXPECT_EQ(FirstLine("level2\\1.txt"), "#5");    // a folder named like the file

    RecordFile r;
    Assign(r, "images\\nothing.stg");
    Reset(r, 30);
    EXPECT_EQ(IOResult(), 3);
    EXPECT_EQ(IOResult(), 0);  // reading it cleared it
    Assign(r, "level2\\1.txt");
    Reset(r, 1);
    EXPECT_EQ(IOResult(), 5);
    Assign(r, "LEVEL1\\1.TXT");
    Reset(r, 1);
    EXPECT_EQ(IOResult(), 0);
    Close(r);
}

TEST(IOResult, FileWithoutReadPermissionIsAccessDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    Machine m;
    WriteGameFile("levels.inf", "One\r\n");
    chmod("levels.inf", 0);
    EXPECT_EQ(FirstLine("levels.inf"), "#5");
}

TEST(IOResult, DataInAReadOnlyPlaceOpens) {
    Machine m;
    WriteGameFile("levels.inf", "One\r\n");
    WriteGameFile("images\\helr.stg", std::string(30, 'x'));
    chmod("levels.inf", 0444);
    chmod("images/helr.stg", 0444);
    chmod("images", 0555);
    EXPECT_EQ(FirstLine("levels.inf"), "One");
    RecordFile r;
    Assign(r, "images\\helr.stg");
    Reset(r, 30);
    EXPECT_EQ(IOResult(), 0);
    Close(r);
    chmod("images", 0755);  // so the scratch folder can be removed
}

// The intro picture or the level names, in any letter case, each without
// the rest of the data; never a folder of the same name.
TEST(DataDirectory, HoldsGameDataWhenTheIntroOrTheLevelNamesAreThere) {
    ScratchDir dir;
    struct Case {
        const char* folder;
        std::vector<const char*> files;  // written with some text
        std::vector<const char*> folders;
        bool holds;
    } cases[] = {
        {"intro", {"images\\intro.stg"}, {}, true},
        {"intro in capitals", {"IMAGES\\Intro.STG"}, {}, true},
        {"level names", {"levels.inf"}, {}, true},
        {"level names in capitals", {"LEVELS.INF"}, {}, true},
        {"photos", {"Images\\holiday.jpg", "Images\\cat.png"}, {}, false},
        {"empty images folder, levels", {}, {"images", "level1"}, false},
        {"images a file", {"images"}, {}, false},
        {"intro a folder", {}, {"images/intro.stg"}, false},
        {"level names a folder", {}, {"levels.inf"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        fs::create_directories(c.folder);
        for (const char* file : c.files) WriteGameFile(std::string(c.folder) + "\\" + file, "x");
        for (const char* folder : c.folders) fs::create_directories(fs::path(c.folder) / folder);
        EXPECT_EQ(HoldsGameData(c.folder), c.holds);
    }
    EXPECT_FALSE(HoldsGameData("missing"));
    EXPECT_FALSE(HoldsGameData(""));
}

// Started from a home folder with pictures of its own, the game still finds
// its data.
TEST(DataDirectory, AFolderOfPhotosIsNoReasonToStay) {
    ScratchDir dir;
    const std::string start = Here();
    WriteGameFile("Images\\holiday.jpg", "photo");
    WriteGameFile("data\\images\\intro.stg", "picture");
    ChangeToDataDirIfNeeded({start + "/data"});
    EXPECT_EQ(Here(), fs::canonical(start + "/data").string());
}

TEST(DataDirectory, MovesToTheFirstCandidateWithDataOnlyWhenHereHasNone) {
    ScratchDir dir;
    const std::string start = Here();
    fs::create_directories("empty");
    WriteGameFile("first\\Images\\intro.stg", "picture");
    WriteGameFile("second\\images\\intro.stg", "picture");

    ChangeToDataDirIfNeeded({"", start + "/missing", start + "/empty"});
    EXPECT_EQ(Here(), start);  // no candidate has data: stay

    ChangeToDataDirIfNeeded({start + "/missing", start + "/empty", start + "/first", start + "/second"});
    EXPECT_EQ(Here(), fs::canonical(start + "/first").string());

    ChangeToDataDirIfNeeded({start + "/second"});  // data here: stay
    EXPECT_EQ(Here(), fs::canonical(start + "/first").string());
}

// The fonts come from the game's own data, the first place that has them.
TEST(DataDirectory, FontsComeFromTheFirstCandidateWithAFontsFolder) {
    ScratchDir dir;
    const std::string start = Here();
    fs::create_directories("build/data");
    fs::create_directories("share/rotorcave/fonts");
    fs::create_directories("other/fonts");
    WriteGameFile("file\\fonts", "a file, not a folder");
    EXPECT_EQ(FontDirAmong({"", start + "/missing", start + "/build/data", start + "/file",
                            start + "/share/rotorcave", start + "/other"}),
              start + "/share/rotorcave/fonts");
    EXPECT_EQ(FontDirAmong({start + "/build/data"}), "");
    EXPECT_EQ(FontDirAmong({}), "");
}

TEST(DataDirectory, StaysWhereLevelsInfIs) {
    ScratchDir dir;
    const std::string start = Here();
    WriteGameFile("Levels.Inf", "One\r\n");
    WriteGameFile("data\\images\\intro.stg", "picture");
    ChangeToDataDirIfNeeded({start + "/data"});
    EXPECT_EQ(Here(), start);
}

}  // namespace
