#include "engine/core/Log.h"

#include <cstdio>
#include <unordered_set>

namespace engine {
namespace {
LogLevel g_level = LogLevel::Info;
Log::Sink g_sink;
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: return "off";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < g_level) return;
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
}

void Log::WarningOnce(const std::string& key, std::string_view m) {
    static std::unordered_set<std::string> seen;
    if (seen.insert(key).second) Warning(m);
}

void Log::SetLevel(LogLevel minimum) { g_level = minimum; }
LogLevel Log::Level() { return g_level; }
Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

}  // namespace engine
