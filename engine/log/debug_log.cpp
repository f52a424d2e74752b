/*
 * Sends each log message to stderr, if enabled, and then to every registered sink in the order
 * they were added. Sinks live in one process-wide state and are known by id; the connection
 * returned by AddSink removes its sink when destroyed, so the caller must hold on to it for as
 * long as it wants messages.
 */
#include "engine/log/debug_log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct Sink {
    int id;
    LogSinkFn fn;
};

struct LogState {
    std::vector<Sink> sinks;
    // Starts at 1 because id 0 marks a connection that holds no sink.
    int nextId = 1;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

LogSinkConnection& LogSinkConnection::operator=(LogSinkConnection&& other) noexcept {
    if (this != &other) {
        this->~LogSinkConnection();
        // The source is left with 0, so its own destructor will not remove the sink that moved
        // here.
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

LogSinkConnection::~LogSinkConnection() {
    if (id_ == 0) return;
    auto& sinks = State().sinks;
    std::erase_if(sinks, [this](const Sink& s) { return s.id == id_; });
    id_ = 0;
}

void Debug::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    if (state.stderrEnabled) {
        // The length is passed along because a string_view need not end in a zero byte.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    // Copy: a sink may add or remove sinks while it runs.
    auto sinks = state.sinks;
    // A sink added during this loop first hears the next message; one removed during it still gets
    // this one.
    for (auto& sink : sinks)
        sink.fn(level, text);
}

LogSinkConnection Debug::AddSink(LogSinkFn sink) {
    auto& state = State();
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return LogSinkConnection(id);
}

void Debug::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

MemoryLog::MemoryLog()
    : connection_(Debug::AddSink([this](LogLevel level, std::string_view text) {
          // The text is copied, as the view need not outlive the call.
          entries.push_back({level, std::string(text)});
      })) {}

bool MemoryLog::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

int MemoryLog::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace engine
