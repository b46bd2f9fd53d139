#pragma once
// Application services the game asks the platform for.
#include <optional>
#include <string>

namespace engine {

class Application {
public:
    // The device language by its platform name ("English", "Russian", ...): the
    // --lang override when one was given, otherwise the locale's.
    static std::string systemLanguage();
    static void OverrideSystemLanguage(std::optional<std::string> name);
    static const char* version();
};

}  // namespace engine
