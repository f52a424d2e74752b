#pragma once
// Reads one settings object supplied with the build (a JSON object under content/Settings). A missing file,
// bad JSON or a field of the wrong type is a log line naming the file and the field, and the default holds.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace pinwood {

class SettingsFile {
  public:
    /// Loads "Settings/" + name; an empty object (and an error line) when it cannot.
    explicit SettingsFile(std::string_view name);

    /// A string longer than `maxLength` keeps the default, with a warning.
    std::string String(std::string_view field, std::string fallback = {},
                       size_t maxLength = kMaxString) const;
    bool Bool(std::string_view field, bool fallback = false) const;
    /// A number outside [min, max] keeps the default, with a warning naming the range.
    float Float(std::string_view field, float fallback, float min, float max) const;

    /// The longest string a settings field holds unless it says otherwise (ids, keys, names).
    static constexpr size_t kMaxString = 256;

  private:
    /// The field when present with the right type; otherwise nullptr, with a warning if it had another type.
    const nlohmann::json* Field(std::string_view field, bool (nlohmann::json::*isType)() const noexcept,
                                std::string_view typeName) const;

    std::string path_;
    nlohmann::json object_ = nlohmann::json::object();
};

}  // namespace pinwood
