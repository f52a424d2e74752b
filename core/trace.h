#pragma once
// The automation trace: one JSON object a line, {"t": unscaled seconds, "frame": n, "ev": kind, ...}. Any
// part of the game may emit; nothing is written until a file is opened (headless runs with --trace).

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace pinwood {

class Trace {
  public:
    /// Starts writing to `path` (truncated); false with an error line when it cannot be opened.
    static bool Open(const std::string& path);
    static void Close();
    static bool isOpen();
    /// Writes one line of `kind` with `fields` merged in; a no-op while no file is open. Flushed at once, so
    /// a crash keeps every line before it.
    static void Emit(std::string_view kind, nlohmann::json fields = nlohmann::json::object());
    /// As Emit, for a line reporting what the store should keep, written once the store has it: with
    /// `"saved": false` added when the store could not keep it, so a trace never runs ahead of the store.
    static void EmitStored(std::string_view kind, nlohmann::json fields);
    /// As Emit, with the fields in the order given (an analytics record keeps its parameters' order).
    static void EmitInOrder(std::string_view kind, const nlohmann::ordered_json& fields);
    /// The line Emit writes, newline included: one JSON object whatever bytes the fields hold.
    static std::string Line(std::string_view kind, const nlohmann::ordered_json& fields);
};

}  // namespace pinwood
