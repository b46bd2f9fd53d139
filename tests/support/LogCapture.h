#pragma once
// Collects what the log says during one scope instead of printing it.
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace testsupport {

struct LogCapture {
    std::vector<std::string> warnings, errors;
    engine::Log::Sink previous;
    LogCapture() {
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
            if (level == engine::LogLevel::Error) errors.emplace_back(m);
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

}  // namespace testsupport
