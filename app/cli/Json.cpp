// SPDX-License-Identifier: Apache-2.0
#include "cli/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace mixtal::cli {

// Called before every value and every opening bracket. It adds ", " only when the previous item
// completed a value, then clears the flag.
void JsonWriter::Separate() {
    if (needComma_) {
        text_ += ", ";
    }
    needComma_ = false;
}

void JsonWriter::BeginObject() {
    Separate();
    text_ += '{';
}

// EndObject does not call Separate, so an empty object stays "{}". Setting the flag makes the next
// sibling get its comma.
void JsonWriter::EndObject() {
    text_ += '}';
    needComma_ = true;
}

void JsonWriter::BeginArray() {
    Separate();
    text_ += '[';
}

void JsonWriter::EndArray() {
    text_ += ']';
    needComma_ = true;
}

// The key is written as a string, which adds any comma it needs. Clearing the flag afterwards
// keeps the value that follows ": " free of a comma, giving {"a": 1, "b": 2}.
void JsonWriter::Key(std::string_view key) {
    String(key);
    text_ += ": ";
    needComma_ = false;
}

void JsonWriter::String(std::string_view value) {
    Separate();
    text_ += '"';
    for (const char c : value) {
        switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    text_ += escaped;
                } else {
                    text_ += c;
                }
        }
    }
    text_ += '"';
    needComma_ = true;
}

void JsonWriter::Number(double value) {
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Separate();
    char buffer[64];
    // to_chars with no format gives the shortest text that reads back as the same double,
    // independent of the locale. Mapping both zeros to 0.0 keeps -0.0 from being written as "-0".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value);
    text_.append(buffer, result.ptr);
    needComma_ = true;
}

void JsonWriter::Integer(long long value) {
    Separate();
    text_ += std::to_string(value);
    needComma_ = true;
}

void JsonWriter::Boolean(bool value) {
    Separate();
    text_ += value ? "true" : "false";
    needComma_ = true;
}

void JsonWriter::Null() {
    Separate();
    text_ += "null";
    needComma_ = true;
}

}  // namespace mixtal::cli
