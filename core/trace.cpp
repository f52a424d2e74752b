#include "core/trace.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/log/debug_log.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"

namespace pinwood {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
std::unique_ptr<std::FILE, FileCloser>& File() {
    static std::unique_ptr<std::FILE, FileCloser> file;
    return file;
}

}  // namespace

bool Trace::Open(const std::string& path) {
    File().reset(std::fopen(path.c_str(), "w"));
    if (!File()) engine::Debug::LogError("trace: cannot open " + path + " for writing");
    return static_cast<bool>(File());
}

void Trace::Close() {
    File().reset();
}

bool Trace::isOpen() {
    return static_cast<bool>(File());
}

std::string Trace::Line(std::string_view kind, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    // Rounded to the microsecond so lines stay short and stable across runs.
    line["t"] = std::round(engine::Time::unscaledTime() * 1e6) / 1e6;
    line["frame"] = engine::Time::frameCount();
    line["ev"] = kind;
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items())
            line[key] = value;
    }
    // Text that is not UTF-8 (a file name, a bad level's bytes) is written with replacement characters.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

void Trace::Emit(std::string_view kind, nlohmann::json fields) {
    // Turned into an ordered object in the order it holds its keys: sorted.
    EmitInOrder(kind, nlohmann::ordered_json(std::move(fields)));
}

void Trace::EmitStored(std::string_view kind, nlohmann::json fields) {
    if (engine::Prefs::Store().IsLosingProgress()) fields["saved"] = false;
    Emit(kind, std::move(fields));
}

void Trace::EmitInOrder(std::string_view kind, const nlohmann::ordered_json& fields) {
    std::FILE* file = File().get();
    if (!file) return;
    std::string text = Line(kind, fields);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}

}  // namespace pinwood
