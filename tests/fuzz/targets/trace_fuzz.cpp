// Any bytes as a trace text: the line stays one JSON object on one line, and valid UTF-8 comes back as it
// went in.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "core/trace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string line = pinwood::Trace::Line("log", {{"text", text}, {text, 1}});
    if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1) std::abort();
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("text")) std::abort();
    // Valid UTF-8 comes back unchanged; other bytes are written as replacement characters.
    bool utf8 = true;
    try {
        (void)nlohmann::json(text).dump();
    } catch (const nlohmann::json::exception&) {
        utf8 = false;
    }
    if (utf8 && parsed["text"] != text) std::abort();
    return 0;
}
