#include "services/settings_file.h"

#include <cstdio>

#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"

namespace pinwood {

SettingsFile::SettingsFile(std::string_view name) : path_("Settings/" + std::string(name)) {
    std::optional<std::string> text = engine::Resources::LoadText(path_, ".json");
    if (!text) {
        engine::Debug::LogError(path_ + ".json: missing; using the built-in defaults");
        return;
    }
    // The false turns exceptions off: broken text gives a discarded value, which is_object()
    // rejects together with valid JSON that is an array or a number.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        engine::Debug::LogError(path_ + ".json: not a JSON object; using the built-in defaults");
        return;
    }
    object_ = std::move(parsed);
}

const nlohmann::json* SettingsFile::Field(std::string_view field,
                                          bool (nlohmann::json::*isType)() const noexcept,
                                          std::string_view typeName) const {
    auto found = object_.find(field);
    // An absent field is normal and stays silent; only a wrong type is worth a log line.
    if (found == object_.end()) return nullptr;
    if (((*found).*isType)()) return &*found;
    engine::Debug::LogWarning(path_ + ".json: \"" + std::string(field) + "\" is not a " +
                              std::string(typeName) + "; using the default");
    return nullptr;
}

std::string SettingsFile::String(std::string_view field, std::string fallback, size_t maxLength) const {
    const nlohmann::json* value = Field(field, &nlohmann::json::is_string, "string");
    if (!value) return fallback;
    std::string text = value->get<std::string>();
    if (text.size() <= maxLength) return text;
    engine::Debug::LogWarning(path_ + ".json: \"" + std::string(field) + "\" is longer than " +
                              std::to_string(maxLength) + " characters; using the default");
    return fallback;
}

bool SettingsFile::Bool(std::string_view field, bool fallback) const {
    const nlohmann::json* value = Field(field, &nlohmann::json::is_boolean, "boolean");
    return value ? value->get<bool>() : fallback;
}

float SettingsFile::Float(std::string_view field, float fallback, float min, float max) const {
    const nlohmann::json* value = Field(field, &nlohmann::json::is_number, "number");
    if (!value) return fallback;
    // Checked as the file's double: 1e300 would narrow to an endless float.
    double number = value->get<double>();
    if (!(number >= min && number <= max)) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", static_cast<double>(min), static_cast<double>(max));
        engine::Debug::LogWarning(path_ + ".json: \"" + std::string(field) + "\" is " + value->dump() +
                                  ", outside " + range + "; using the default");
        return fallback;
    }
    return static_cast<float>(number);
}

}  // namespace pinwood
