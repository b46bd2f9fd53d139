#pragma once
// Application services the game asks the platform for: language and version,
// the screen, frame pacing, quitting, the network, web addresses.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // The device language by its platform name ("English", "Russian", ...): the
    // --lang override when one was given, otherwise the locale's.
    static std::string systemLanguage();
    static void OverrideSystemLanguage(std::optional<std::string> name);
    static const char* version();

    // The screen in pixels; the window keeps it current (headless: 1280 × 720).
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);

    // Frame pacing the desktop loop honours: -1 runs as fast as vertical sync allows.
    static int targetFrameRate;
    static int vSyncCount;  // 0 off, 1 every refresh
    // Whether the window covers the screen; the desktop loop follows it, and F11 flips it.
    static bool fullscreen;

    // Asks the loop to end after this frame.
    static void Quit();
    static bool quitRequested();

    // True while the window is in the background (focus lost).
    static bool isPaused();
    static void SetPaused(bool paused);

    // Whether a network link is up (an interface other than loopback with an
    // address); tests pin the answer with OverrideReachability.
    static NetworkReachability internetReachability();
    static void OverrideReachability(std::optional<NetworkReachability> value);

    // Opens an http or https address in the desktop's browser. Anything else is
    // refused and logged; the address is handed over as one argument, never
    // through a shell. False when refused or when the browser could not start.
    static bool OpenURL(std::string_view url);
    // Replaces how the browser is started (argv[0] is the program); for tests.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetUrlLauncher(Launcher launcher);
    // The checks OpenURL makes, on their own.
    static bool IsOpenableUrl(std::string_view url);
};

}  // namespace engine
