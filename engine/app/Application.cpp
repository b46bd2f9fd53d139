#include "engine/app/Application.h"

#include "engine/app/AppInfo.h"
#include "engine/app/SystemLanguage.h"

namespace engine {
namespace {
std::optional<std::string>& Override() {
    static std::optional<std::string> o;
    return o;
}
}  // namespace

std::string Application::systemLanguage() { return Override() ? *Override() : DetectSystemLanguage(); }
void Application::OverrideSystemLanguage(std::optional<std::string> name) { Override() = std::move(name); }
const char* Application::version() { return ApplicationVersion(); }

}  // namespace engine
