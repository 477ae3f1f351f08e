// Writes the sections of the manual page and the documents that list the
// options and the exit codes anew from the program's tables:
//   usage_docs FILE...   (a .md file as Markdown, any other as a manual page)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/usage_docs.h"

int main(int argc, char** argv) {
    int code = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        std::ifstream in(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "usage_docs: cannot read %s\n", path.c_str());
            code = 1;
            continue;
        }
        std::string error;
        const DocFormat format = path.ends_with(".md") ? DocFormat::Markdown : DocFormat::ManPage;
        const std::string written = WithDocSections(text, format, error);
        if (!error.empty()) {
            std::fprintf(stderr, "usage_docs: %s: %s\n", path.c_str(), error.c_str());
            code = 1;
            continue;
        }
        if (written == text) continue;
        std::ofstream(path, std::ios::binary) << written;
        std::printf("usage_docs: wrote %s\n", path.c_str());
    }
    return code;
}
