// The option, exit code and state dump field tables as text: the usage --help prints, and the
// sections of the manual page and the documents that list them. Those
// sections stand between two marker lines in their files and are written by
// the usage_docs tool; a test holds them to the tables.
#pragma once

#include <string>
#include <string_view>

std::string UsageText(std::string_view programName);

enum class DocFormat { ManPage, Markdown };

// What stands between the markers of `section` ("options", "exit-codes",
// and in Markdown "dump-fields").
std::string DocSection(std::string_view section, DocFormat format);
// `text` with every marked section written anew from the tables; an error
// text in `error` for a marker without its end or an unknown section.
std::string WithDocSections(std::string_view text, DocFormat format, std::string& error);
