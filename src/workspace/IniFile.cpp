#include "IniFile.h"

#include <system_error>

#include "LpErrors.h"
#include "NumberText.h"
#include "TextFile.h"

namespace mixtal::workspace {

namespace {

std::string SectionName(const std::string& trimmed) {
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
        return lp::Trim(std::string_view(trimmed).substr(1, trimmed.size() - 2));
    }
    return {};
}

bool IsSectionHeader(const std::string& trimmed) {
    return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) {
        return;
    }
    std::vector<std::string> text;
    try {
        text = lp::ReadTextLines(path_);
    } catch (const lp::FileError&) {
        return;  // an unreadable file counts as a missing one: the defaults apply
    }
    std::string section;
    for (std::string& raw : text) {
        const std::string trimmed = lp::Trim(raw);
        Line line{std::move(raw), section, {}};
        if (IsSectionHeader(trimmed)) {
            section = SectionName(trimmed);
            line.section = section;
        } else if (!trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '#') {
            const std::size_t equals = trimmed.find('=');
            if (equals != std::string::npos) {
                line.key = lp::Trim(std::string_view(trimmed).substr(0, equals));
            }
        }
        lines_.push_back(std::move(line));
    }
}

std::optional<std::size_t> IniFile::FindKey(std::string_view section, std::string_view key) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (!line.key.empty() && lp::EqualsIgnoringCase(line.section, section) &&
            lp::EqualsIgnoringCase(line.key, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::ReadString(std::string_view section,
                                               std::string_view key) const {
    const auto at = FindKey(section, key);
    if (!at) {
        return std::nullopt;
    }
    const std::string& text = lines_[*at].text;
    return lp::Trim(std::string_view(text).substr(text.find('=') + 1));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& fallback) const {
    return ReadString(section, key).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    const auto text = ReadString(section, key);
    if (!text) {
        return fallback;
    }
    const auto number = lp::ParseInteger(*text);
    return number ? *number != 0 : fallback;
}

void IniFile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
    std::string text = std::string(key) + "=" + std::string(value);
    if (const auto at = FindKey(section, key)) {
        lines_[*at].text = std::move(text);
        return;
    }
    // After the section's last line, or a new section at the end.
    std::optional<std::size_t> lastOfSection;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lp::EqualsIgnoringCase(lines_[i].section, section) &&
            (!lines_[i].key.empty() || IsSectionHeader(lp::Trim(lines_[i].text)))) {
            lastOfSection = i;
        }
    }
    Line line{std::move(text), std::string(section), std::string(key)};
    if (lastOfSection) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*lastOfSection + 1),
                      std::move(line));
        return;
    }
    lines_.push_back({"[" + std::string(section) + "]", std::string(section), {}});
    lines_.push_back(std::move(line));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::UpdateFile() const {
    std::vector<std::string> text;
    text.reserve(lines_.size());
    for (const Line& line : lines_) {
        text.push_back(line.text);
    }
    lp::WriteTextLines(path_, text);
}

}  // namespace mixtal::workspace
