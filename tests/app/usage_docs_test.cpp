// The manual page and the documents list the options and exit codes that
// the program's tables hold, word for word. When this fails, run
//   build/tools/usage_docs packaging/rotorcave.6.in docs/*.md
// from the top of the tree and read the change.
#include "app/usage_docs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Compares the manual page and the Markdown documents in the source tree with the text generated
// from the program's tables, then pins parts of the help output and the errors for bad section
// marks. DocSection gives the text of one section, while WithDocSections gives a whole document
// with its sections renewed.
std::string SourceFile(const std::string& name) {
    // Binary mode keeps the line ends as they are, for an exact comparison. A file that cannot be
    // opened reads as empty, and the section search then fails.
    std::ifstream in(std::string(ROTORCAVE_SOURCE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(UsageDocs, TheManualAndTheDocumentsSayWhatTheTablesHold) {
    const struct {
        const char* file;
        DocFormat format;
        std::vector<const char*> sections;
    } documents[] = {
        {"packaging/rotorcave.6.in", DocFormat::ManPage, {"options", "exit-codes"}},
        {"docs/playing.md", DocFormat::Markdown, {"options", "exit-codes"}},
        {"docs/demos.md", DocFormat::Markdown, {"dump-fields"}},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.file);
        const std::string text = SourceFile(document.file);
        // Looking for each section by name catches one that is absent, and the message tells
        // which.
        for (const char* section : document.sections)
            EXPECT_NE(text.find(DocSection(section, document.format)), std::string::npos) << section << " missing";
        std::string error;
        // Renewing a document that is up to date must give back the same text, byte for byte.
        EXPECT_EQ(WithDocSections(text, document.format, error), text);
        EXPECT_EQ(error, "");
    }
}

TEST(UsageDocs, HelpListsTheOptionsAndTheExitCodes) {
    const std::string usage = UsageText("rotorcave");
    EXPECT_TRUE(usage.starts_with("Usage: rotorcave [options]\n")) << usage;
    // The line breaks in the searched text pin the entry to a whole line, indent and column
    // included.
    EXPECT_NE(usage.find("\n  -h, --help           show the options and the exit codes, and end\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("\n      --playdemo FILE  replay the demo FILE"), std::string::npos) << usage;
    EXPECT_NE(usage.find("\nExit codes:\n  0        the game was left"), std::string::npos) << usage;
    EXPECT_NE(usage.find("\n  100-255  a run-time error"), std::string::npos) << usage;
}

TEST(UsageDocs, ASectionWithoutItsEndIsNamed) {
    std::string error;
    WithDocSections("<!-- BEGIN options: x -->\n| a |\n", DocFormat::Markdown, error);
    EXPECT_EQ(error, "the section 'options' has no end line");
    // Both marks are present here, so the unknown name is what is refused. The string still holds
    // the first error, so the exact match also shows that it is replaced, not added to.
    WithDocSections(".\\\" BEGIN colours\n.\\\" END colours\n", DocFormat::ManPage, error);
    EXPECT_EQ(error, "the section 'colours' is not one of the tables");
}

}  // namespace
