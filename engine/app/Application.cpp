/*
 * Backs the Application interface with one process-wide State. Language, reachability and the URL
 * launcher each have an override there that wins over asking the system while it is set. OpenURL
 * checks the address first, then hands it to the launcher or to SpawnDetached. Nothing here takes
 * a lock, so callers must keep changes and reads of this state from overlapping; the thread that
 * waits for a child touches none of it.
 */
#include "engine/app/Application.h"

#include "engine/app/AppInfo.h"
#include "engine/app/SystemLanguage.h"
#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

extern char** environ;

namespace engine {
namespace {

struct State {
    std::optional<std::string> language;
    int width = 1280, height = 720;
    bool quit = false;
    bool paused = false;
    std::optional<NetworkReachability> reachability;
    Application::Launcher launcher;
};
// The local static is built on first use, so other static initialisers can call in here whatever
// order they run in.
State& S() {
    static State s;
    return s;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // These pointers borrow the strings in argv, which outlive the spawn call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The spawned program finds the end of its arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    // No shell: the address is one argument. A program that cannot be started
    // fails here (glibc reports a failed exec to the caller).
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // An opener may take its time (or wait for the browser it starts): the game
    // goes on, and a thread of its own collects the exit so no zombie stays.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again; any other error ends the thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // True means that the program started. Its exit status is collected but not looked at.
    return true;
}

bool HasPrefixNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(),
                      [](char p, char c) { return std::tolower(static_cast<unsigned char>(c)) == p; });
}

}  // namespace

int Application::targetFrameRate = -1;
int Application::vSyncCount = 1;
bool Application::fullscreen = false;

std::string Application::systemLanguage() { return S().language ? *S().language : DetectSystemLanguage(); }
void Application::OverrideSystemLanguage(std::optional<std::string> name) { S().language = std::move(name); }
const char* Application::version() { return ApplicationVersion(); }

int Application::screenWidth() { return S().width; }
int Application::screenHeight() { return S().height; }
void Application::SetScreenSize(int width, int height) {
    // Zero and negative sizes become 1, so dividing by the width or height stays defined.
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
}

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }

bool Application::isPaused() { return S().paused; }
void Application::SetPaused(bool paused) { S().paused = paused; }

NetworkReachability Application::internetReachability() {
    if (S().reachability) return *S().reachability;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // An interface can be listed without an address, so ifa_addr is tested before its family is
    // read. The loop stops at the first interface that qualifies.
    for (ifaddrs* i = list; i && !up; i = i->ifa_next)
        up = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK) &&
             (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    freeifaddrs(list);
    // The system query gives one of these two answers; the carrier value comes back only from an
    // override.
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
void Application::OverrideReachability(std::optional<NetworkReachability> value) { S().reachability = value; }

bool Application::IsOpenableUrl(std::string_view url) {
    if (!HasPrefixNoCase(url, "http://") && !HasPrefixNoCase(url, "https://")) return false;
    const size_t host = url.find("://") + 3;
    if (host >= url.size() || url[host] == '/') return false;
    // No spaces or control characters: a browser gets exactly one well-formed address.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("refused to open " + QuoteUntrusted(url) + ": only http and https addresses are opened");
        return false;
    }
    const std::vector<std::string> argv = {"xdg-open", std::string(url)};
    const bool ok = S().launcher ? S().launcher(argv) : SpawnDetached(argv);
    if (!ok) Log::Warning("could not open " + QuoteUntrusted(url) + " (is xdg-open installed?)");
    return ok;
}

void Application::SetUrlLauncher(Launcher launcher) { S().launcher = std::move(launcher); }

}  // namespace engine
