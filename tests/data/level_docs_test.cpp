// The difficulty table in docs/levels.md is the one the builder makes from
// the levels as they are.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data_set.h"
#include "dos/platform.h"
#include "level_rules.h"

// Each level is built from its sources and reduced to facts, and the table made from all five must
// equal the text between two markers in the document, byte for byte. A level change that alters
// the table fails here until the document follows.
TEST(LevelDocs, TheDifficultyTableIsTheLevelsOwn) {
    const std::string source = std::string(ROTORCAVE_SOURCE_DIR) + "/data";
    Picture icon;
    std::string error;
    ASSERT_TRUE(ReadSprite(source, "wea1", icon, error)) << error;
    std::array<LevelFacts, 5> facts;
    for (int l = 1; l <= 5; ++l) {
        BuiltLevel built;
        ASSERT_TRUE(BuildLevel(source, l, built, error)) << error;
        facts[size_t(l - 1)] = CheckBuiltLevel(l, built, icon);
    }
    UsePlatformHost(nullptr);
    std::ifstream file(std::string(ROTORCAVE_SOURCE_DIR) + "/docs/levels.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string doc = text.str();
    // The newline is part of the marker, so the text cut out below starts with the table itself.
    const std::string begin = "<!-- difficulty table: made by rc_databuilder from data/levels, checked by test_data -->\n";
    const size_t from = doc.find(begin), to = doc.find("<!-- end of the difficulty table -->");
    // A document that cannot be opened reads as empty text and stops here, before the positions
    // are subtracted.
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(doc.substr(from + begin.size(), to - from - begin.size()), DifficultyTable(facts, LevelNames(source)))
        << "docs/levels.md: copy the table from the difficulty.md that rc_databuilder --preview writes";
}
