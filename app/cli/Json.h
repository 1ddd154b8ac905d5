// SPDX-License-Identifier: Apache-2.0
#pragma once
// A small JSON writer for the command line's output: objects, arrays, strings, numbers written
// with "." and the shortest text that reads back the same double, infinity as null.

#include <string>
#include <string_view>

namespace mixtal::cli {

class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void String(std::string_view value);
    void Number(double value);  // infinite or NaN: null
    void Integer(long long value);
    void Boolean(bool value);
    void Null();
    const std::string& Text() const { return text_; }

  private:
    void Separate();
    std::string text_;
    bool needComma_ = false;
};

}  // namespace mixtal::cli
