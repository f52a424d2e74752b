// Any line as an automation script command: a command whose arguments are in range, or an error text.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using pinwood::ScriptCommand;
    auto parsed = pinwood::ScriptParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (auto* c = std::get_if<ScriptCommand>(&parsed)) {
        if (c->kind == ScriptCommand::Kind::Frames &&
            (c->count < 0 || c->count > pinwood::ScriptParser::kMaxFrames + 1))
            std::abort();
        if (!std::isfinite(c->x) || !std::isfinite(c->y)) std::abort();
    } else if (std::get<std::string>(parsed).empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}
