// SPDX-License-Identifier: Apache-2.0
#include "workspace/IniFile.h"

#include <charconv>
#include <fstream>

#include "workspace/AtomicFile.h"
#include "data/Value.h"

namespace mixtal::workspace {

namespace {

// Strips blanks, tabs, CR and LF from both ends, and gives an empty string for all-blank text.
// This matters because the file is read in binary mode, so a CR LF line such as "Width=12\r" keeps
// its CR until trimmed.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Section and key names match with letter case ignored: "[Main]" and "[MAIN]" find the same
// section.
bool SameName(const std::string& a, const std::string& b) { return data::EqualsNoCase(a, b); }

}  // namespace

// A file that cannot be opened leaves the stream failed, so the loop never runs and sections_
// stays empty.
IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // The three bytes of a UTF-8 byte order mark are dropped, and only at the start of the
        // first line.
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        first = false;
        line = Trim(line);
        // Trimming comes first, so an indented ';' or '#' line is also skipped as a comment.
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        // "[ Main ]" gives the section "Main" through the inner Trim. A repeated section name adds
        // a second Section, and Find searches the sections in file order.
        if (line.front() == '[' && line.back() == ']') {
            sections_.push_back({Trim(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        const auto equals = line.find('=');
        // Lines without '=' and entries before any section header are dropped, and UpdateFile
        // never writes them back.
        if (equals == std::string::npos || sections_.empty())
            continue;
        std::string value = Trim(line.substr(equals + 1));
        // A value in a matching pair of quotes loses them: `Name = " a b "` reads as " a b ",
        // keeping the inner blanks. UpdateFile writes it unquoted, so the next read trims those
        // blanks away.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // The split is at the first '=', so "k=a=b" gives the key "k" and the value "a=b".
        sections_.back().entries.push_back({Trim(line.substr(0, equals)), value});
    }
}

const IniFile::Entry* IniFile::Find(const std::string& section, const std::string& key) const {
    for (const Section& s : sections_) {
        if (!SameName(s.name, section))
            continue;
        for (const Entry& entry : s.entries) {
            if (SameName(entry.key, key))
                return &entry;
        }
    }
    return nullptr;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    const Entry* entry = Find(section, key);
    return entry ? entry->value : defaultValue;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key,
                         int defaultValue) const {
    const Entry* entry = Find(section, key);
    if (!entry)
        return defaultValue;
    const std::string& text = entry->value;
    int value = 0;
    // from_chars does not accept a leading '+', so it is stepped over: "+12" reads as 12, while
    // "+" alone leaves nothing to parse and gives the default.
    const char* begin = text.data() + (text.rfind('+', 0) == 0 ? 1 : 0);
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    // The whole text must be parsed. "12abc", "", " 12" (a blank written by WriteString) and
    // values outside the range of int all give the default.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return defaultValue;
    }
    return value;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key,
                       bool defaultValue) const {
    // The default becomes 1 or 0 for ReadInteger. "2" reads as true, while "yes" is not a whole
    // number and gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    // Otherwise the lines after a break would be read back as separate, unrelated lines.
    std::string oneLine = value;
    for (char& c : oneLine) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    // The first matching section and key are updated, keeping their existing spelling. A new key
    // goes at the end of that section.
    for (Section& s : sections_) {
        if (!SameName(s.name, section))
            continue;
        for (Entry& entry : s.entries) {
            if (SameName(entry.key, key)) {
                entry.value = oneLine;
                return;
            }
        }
        s.entries.push_back({key, oneLine});
        return;
    }
    sections_.push_back({section, {{key, oneLine}}});
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteInteger(section, key, value ? 1 : 0);
}

// Comments, quotes and any lines skipped on reading are not kept. Sections are separated by one
// blank line, and with no sections nothing but an empty file is written.
void IniFile::UpdateFile() const {
    std::vector<std::string> lines;
    for (const Section& section : sections_) {
        if (!lines.empty())
            lines.emplace_back();
        lines.push_back("[" + section.name + "]");
        for (const Entry& entry : section.entries)
            lines.push_back(entry.key + "=" + entry.value);
    }
    WriteLinesAtomically(file_, lines);
}

}  // namespace mixtal::workspace
