#pragma once
// One log for the engine and the game, with levels. Tests and tools may redirect it.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }
    // Writes the message the first time this key is seen in the process.
    static void WarningOnce(const std::string& key, std::string_view m);

    static void SetLevel(LogLevel minimum);
    static LogLevel Level();
    // Replaces the stderr writer; an empty sink restores it. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

const char* ToString(LogLevel level);

}  // namespace engine
