#pragma once
// The runtime's debug log: three levels and any number of sinks (stderr, the trace file, memory for tests).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

using LogSinkFn = std::function<void(LogLevel, std::string_view)>;

/// Keeps a sink registered for as long as it lives (move-only, removes the sink on destruction).
class LogSinkConnection {
  public:
    LogSinkConnection() = default;
    explicit LogSinkConnection(int id) : id_(id) {}
    LogSinkConnection(LogSinkConnection&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    LogSinkConnection& operator=(LogSinkConnection&& other) noexcept;
    LogSinkConnection(const LogSinkConnection&) = delete;
    LogSinkConnection& operator=(const LogSinkConnection&) = delete;
    ~LogSinkConnection();

  private:
    int id_ = 0;
};

class Debug {
  public:
    static void Log(std::string_view text) { Write(LogLevel::Info, text); }
    static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Registers a sink; it receives every line until the returned connection is destroyed.
    [[nodiscard]] static LogSinkConnection AddSink(LogSinkFn sink);
    /// The stderr sink is on by default; tests and the headless driver may silence it.
    static void SetStderrEnabled(bool enabled);
};

/// Collects log lines in memory while it lives; for tests.
class MemoryLog {
  public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    MemoryLog();
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    std::vector<Entry> entries;

  private:
    LogSinkConnection connection_;
};

}  // namespace engine
