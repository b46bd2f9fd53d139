/*
 * Filters messages by level, cleans their text and hands the result to the installed sink, or to
 * stderr when there is none. The level and the sink are process-wide state shared by every caller.
 */
#include "engine/core/Log.h"

#include "engine/core/Untrusted.h"

#include <algorithm>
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

namespace {

// A line of the log never carries raw control bytes or broken UTF-8, whatever
// text a message echoes, and stays readable in length; line breaks stay.
std::string Printable(std::string_view message) {
    constexpr size_t kLineBytes = 4096;
    std::string out;
    size_t start = 0;
    // Using <= lets an empty message or a trailing newline still yield its last, empty line. The
    // size is tested between lines only, so the output can pass kLineBytes by the line being
    // added.
    while (start <= message.size() && out.size() < kLineBytes) {
        const size_t end = std::min(message.find('\n', start), message.size());
        if (start > 0) out += '\n';
        out += EscapeUntrusted(message.substr(start, end - start), kLineBytes);
        start = end + 1;
    }
    // After the last line start is past the end, so this holds only when the length limit stopped
    // the loop with text left over.
    if (start <= message.size()) out += "...";
    return out;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (level < g_level) return;
    const std::string line = Printable(message);
    if (g_sink) {
        // The sink gets the level separately, and its text has no "[level]" prefix or final
        // newline.
        g_sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", ToString(level), line.c_str());
}

void Log::WarningOnce(const std::string& key, std::string_view m) {
    static std::unordered_set<std::string> seen;
    // The key is recorded before the level is checked, so a filtered warning uses up its key too.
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
