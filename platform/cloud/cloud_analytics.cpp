/*
 * Turns each named event into one line of JSON and fans it out to a file, an observer and an
 * optional collector. Nothing is recorded until SetAnalyticsCollectionEnabled opens the file and
 * creates the poster. LogEvent then builds the record once, so all outputs carry the same time. A
 * broken file does not stop the other two.
 */
#include "platform/cloud/cloud_analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/log/debug_log.h"

namespace platform {
namespace {

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same clock reading as the seconds, so the two parts agree. The padding keeps
    // the width fixed: 7 ms prints as .007.
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

CloudAnalytics::CloudAnalytics(std::filesystem::path file, std::string collector,
                               CollectorPoster::Settings settings, MainThreadPost post)
    : path_(std::move(file)),
      collectorUrl_(std::move(collector)),
      settings_(settings),
      post_(std::move(post)) {}

void CloudAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collecting_ = enabled;
    // Switching off only stops new events; the file and poster stay, and switching on again reuses
    // them.
    if (!enabled) return;
    if (!out_.is_open() && !fileBroken_) {
        out_.open(path_, std::ios::app);
        if (!out_) {
            // Stays set, so a file that failed to open is neither retried nor reported again.
            fileBroken_ = true;
            engine::Debug::LogError("Analytics: cannot append to " + path_.string() +
                                    "; events go to the trace and the collector only");
        }
    }
    if (!poster_ && !collectorUrl_.empty())
        poster_ = std::make_unique<CollectorPoster>(collectorUrl_, settings_, post_);
}

nlohmann::ordered_json CloudAnalytics::Record(const std::string& name,
                                              const std::vector<AnalyticsParameter>& parameters) {
    // Starting from an empty object makes an event without parameters write {} and not null. A
    // repeated parameter name keeps the last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["name"] = name;
    record["params"] = std::move(params);
    record["time"] = UtcNow();
    return record;
}

void CloudAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!collecting_) {
        engine::Debug::LogWarning("Analytics: collection is off, event " + name + " not collected");
        return;
    }
    nlohmann::ordered_json record = Record(name, parameters);
    // Replacement characters instead of an exception for a name that is not UTF-8.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (out_.is_open()) {
        out_ << line << '\n';
        // Flushing per event hands the line to the system at once and lets the check below see a
        // write error for this very event.
        out_.flush();
        if (!out_ && !fileBroken_) {
            fileBroken_ = true;
            engine::Debug::LogError("Analytics: writing " + path_.string() + " failed");
        }
    }
    if (observer) observer(record);
    // Comes last because it moves the line away.
    if (poster_) poster_->Enqueue(std::move(line));
}

}  // namespace platform
