/*
 * Turns the option, exit code and dump field tables into text. UsageText lays the first two out in
 * columns through Wrapped. WithDocSections copies a document line by line, and at each begin
 * marker puts what DocSection returns in place of the old text up to the end marker. DocSection
 * picks the roff or the Markdown writer; both kinds build their sentences with the same helpers,
 * so the manual page and the documents word a row alike.
 */
#include "app/usage_docs.h"

#include <algorithm>
#include <cctype>

#include "app/command_line.h"
#include "demo/state_dump.h"

namespace {

constexpr size_t OptionColumn = 17;  // "--playdemo FILE" and two blanks
constexpr size_t CodeColumn = 11;    // "  100-255" and two blanks
constexpr size_t UsageWidth = 79;

// `head` padded to `column`, then `text` broken at blanks to lines that end
// before UsageWidth, each further line indented to the column.
std::string Wrapped(const std::string& head, size_t column, std::string_view text) {
    // At least two blanks follow the head: "  100-255" is 9 long, so column 11 gives 11 - 9 = 2. A
    // head of 25 for column 23 still gets 23 - 21 = 2, and its text starts further right.
    std::string out = head + std::string(column - std::min(column - 2, head.size()), ' ');
    size_t lineStart = 0;
    while (!text.empty()) {
        const size_t room = UsageWidth - (out.size() - lineStart);
        // A blank at index `room` itself will do: it is dropped at the break, and the line then
        // holds exactly `room` characters of text.
        size_t cut = text.size() <= room ? text.size() : text.rfind(' ', room);
        // No blank within the room: a word too long for the line is not split but runs past the
        // width to its own end.
        if (cut == std::string_view::npos || cut == 0) cut = std::min(text.find(' '), text.size());
        out += text.substr(0, cut);
        text.remove_prefix(cut);
        if (text.empty()) break;
        text.remove_prefix(1);
        out += "\n";
        lineStart = out.size();
        out += std::string(column, ' ');
    }
    return out + "\n";
}

std::string OptionWithValue(const OptionRow& option) {
    return option.value.empty() ? std::string(option.name) : std::string(option.name) + " " + std::string(option.value);
}

std::string CodeText(const ExitCodeRow& row) {
    const std::string first = std::to_string(row.first);
    return row.first == row.last ? first : first + "-" + std::to_string(row.last);
}

std::string Capitalised(std::string_view text) {
    std::string sentence(text);
    // toupper is undefined for a negative char other than EOF, so the byte goes in as unsigned.
    sentence[0] = char(std::toupper(static_cast<unsigned char>(sentence[0])));
    return sentence + ".";
}

// The summary as a sentence, with what the manual adds to it.
std::string Sentences(const OptionRow& option) {
    const std::string text = Capitalised(option.summary);
    return option.details.empty() ? text : text + " " + std::string(option.details);
}

// roff takes a plain '-' for a hyphen (4-bit); an option's dashes want
// the minus sign.
std::string Roff(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "--playdemo" becomes "\-\-playdemo", its second dash known by the one before it; in
        // "100-255" a digit stands before the dash, which stays plain.
        const bool optionDash = text[i] == '-' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '-' ||
                                                   text[i - 1] == '(');
        if (optionDash) out += '\\';
        out += text[i];
    }
    return out;
}

std::string ManOptions() {
    std::string text;
    for (const OptionRow& option : OptionTable()) {
        text += ".TP\n";
        const std::string name = option.alias.empty() ? Roff(option.name)
                                                      : Roff(option.alias) + " \", \" " + Roff(option.name);
        // .BR and .BI change the font with each argument, so the ", " after an alias is an
        // argument of its own. In .BI the quotes keep the blank before the value inside the italic
        // argument; unquoted, it would be lost.
        if (option.value.empty()) text += (option.alias.empty() ? ".B " : ".BR ") + name + "\n";
        else text += ".BI " + name + " \" " + std::string(option.value) + "\"\n";
        text += Roff(Sentences(option)) + "\n";
    }
    return text;
}

std::string ManExitCodes() {
    std::string text;
    for (const ExitCodeRow& row : ExitCodeTable())
        text += ".TP\n.B " + Roff(CodeText(row)) + "\n" + Roff(Capitalised(row.meaning)) + "\n";
    return text;
}

std::string MarkdownOptions() {
    std::string text = "| option | what it does |\n|---|---|\n";
    for (const OptionRow& option : OptionTable()) {
        const std::string alias = option.alias.empty() ? "" : "`" + std::string(option.alias) + "`, ";
        text += "| " + alias + "`" + OptionWithValue(option) + "` | " + Sentences(option) + " |\n";
    }
    return text;
}

std::string MarkdownExitCodes() {
    std::string text = "| exit code | when |\n|---|---|\n";
    for (const ExitCodeRow& row : ExitCodeTable()) text += "| " + CodeText(row) + " | " + Capitalised(row.meaning) + " |\n";
    return text;
}

std::string MarkdownDumpFields() {
    std::string text = "| field | what it holds |\n|---|---|\n| `tick` | the tick's number, from 1 |\n";
    for (const StateDumpField& field : StateDumpFields())
        text += "| `" + std::string(field.name) + "` | " + std::string(field.meaning) + " |\n";
    // Like `tick`, these last two rows are written here and do not come from StateDumpFields.
    text += "| `Ended` | only on a tick inside which games ended: `crash:<crc>`, `ram:<crc>` or `victory:<crc>` for "
            "each, with the CRC-32 of the game's last picture |\n";
    text += "| `Halted` | only on the line of a tick the program ended in: its exit code |\n";
    return text;
}

std::string_view BeginMark(DocFormat format) { return format == DocFormat::ManPage ? ".\\\" BEGIN " : "<!-- BEGIN "; }
std::string EndLine(DocFormat format, std::string_view section) {
    return format == DocFormat::ManPage ? ".\\\" END " + std::string(section) : "<!-- END " + std::string(section) + " -->";
}

}  // namespace

std::string UsageText(std::string_view programName) {
    std::string text = "Usage: " + std::string(programName) + " [options]\n";
    text += "Fly a helicopter through the caves of five levels.\n\nOptions:\n";
    for (const OptionRow& option : OptionTable()) {
        const std::string alias = option.alias.empty() ? "    " : std::string(option.alias) + ", ";
        text += Wrapped("  " + alias + OptionWithValue(option), OptionColumn + 6, option.summary);
    }
    text += "\nExit codes:\n";
    for (const ExitCodeRow& row : ExitCodeTable()) text += Wrapped("  " + CodeText(row), CodeColumn, row.meaning);
    return text;
}

std::string DocSection(std::string_view section, DocFormat format) {
    const bool man = format == DocFormat::ManPage;
    if (section == "options") return man ? ManOptions() : MarkdownOptions();
    if (section == "exit-codes") return man ? ManExitCodes() : MarkdownExitCodes();
    if (section == "dump-fields" && !man) return MarkdownDumpFields();
    // Empty means no such section, "dump-fields" in a manual page included; WithDocSections makes
    // an error of it.
    return {};
}

std::string WithDocSections(std::string_view text, DocFormat format, std::string& error) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t lineEnd = text.find('\n', at);
        lineEnd = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        const std::string_view line = text.substr(at, lineEnd - at);
        out += line;
        at = lineEnd;
        if (!line.starts_with(BeginMark(format))) continue;
        const std::string_view rest = line.substr(BeginMark(format).size());
        // The name ends at a colon, blank or line end, so "<!-- BEGIN options: some note -->"
        // gives "options".
        const std::string section(rest.substr(0, rest.find_first_of(": \n")));
        const std::string generated = DocSection(section, format);
        // The search starts at the newline that ends the marker line, so an end line right below
        // it, with nothing between, is found too.
        const size_t end = text.find("\n" + EndLine(format, section), at - 1);
        if (generated.empty() || end == std::string_view::npos) {
            error = "the section '" + section + "' " + (generated.empty() ? "is not one of the tables" : "has no end line");
            // One bad marker gives the whole text back unchanged, sections already renewed
            // included. On success `error` is not touched, so the caller must clear it beforehand.
            return std::string(text);
        }
        out += generated;
        // Past the newline, at the end line itself: the next round copies it like any other line.
        at = end + 1;
    }
    return out;
}
