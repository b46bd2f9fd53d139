#include "tools/soak/RandomInput.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

namespace soak {
namespace {

// mt19937_64's sequence is fixed by the standard; the library's distributions
// are not, so the few mappings needed are spelled out here.
class Dice {
public:
    explicit Dice(uint64_t seed) : engine_(seed) {}
    double Unit() { return double(engine_() >> 11) * 0x1.0p-53; }
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    size_t Below(size_t n) { return size_t(Unit() * double(n)); }
    template <size_t N>
    std::string_view Pick(const std::string_view (&items)[N]) { return items[Below(N)]; }

private:
    std::mt19937_64 engine_;
};

struct Timed {
    double time;
    std::string line;
};

std::string Format(const char* format, double a, double b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

constexpr std::string_view kWalkKeys[] = {"W", "A", "S", "D"};
// Actions (use, crouch, drop, leave a hiding place, shoot, drink, throw, jump),
// the menu keys with Escape (the pause panel on a chapter), and a few that mean
// nothing here. P pauses too but is left out, so a run spends most of its time
// in play rather than paused.
constexpr std::string_view kPressKeys[] = {"E", "C", "G", "T", "R", "Q", "F", "Space", "Escape", "Return",
                                           "Tab", "Up", "Down", "Left", "Right", "LeftShift", "1", "2", "X"};
constexpr std::string_view kPadButtons[] = {"A", "B", "X", "Y", "Start", "Back", "LeftShoulder", "RightShoulder",
                                            "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
constexpr std::string_view kPadAxes[] = {"LeftX", "LeftY", "RightX", "RightY"};

class Player {
public:
    explicit Player(uint64_t seed) : dice_(seed) {}

    // One thing the player does, starting at `t`.
    void Act(double t) {
        switch (dice_.Below(9)) {
            case 0: {  // walk a while
                const auto key = std::string(dice_.Pick(kWalkKeys));
                Add(t, "key down " + key);
                Add(t + dice_.Between(0.2, 2.5), "key up " + key);
                break;
            }
            case 1:  // look around
                for (int i = 0, n = 1 + int(dice_.Below(6)); i < n; ++i)
                    Add(t + i / 60.0, Format("mouse delta %.0f %.0f", dice_.Between(-300, 300), dice_.Between(-120, 120)));
                break;
            case 2: {  // click somewhere, now and then with the right button
                const std::string button = dice_.Below(5) == 0 ? " right" : " left";
                Add(t, Format("mouse move %.1f%% %.1f%%", dice_.Between(0, 100), dice_.Between(0, 100)));
                Add(t, "mouse down" + button);
                Add(t + dice_.Between(0.02, 0.4), "mouse up" + button);
                break;
            }
            case 3: {  // a finger: a tap, or a drag like a stick or a look
                int finger = 1 + int(dice_.Below(2));
                if (fingerUpAt_[finger - 1] >= t) finger = 3 - finger;  // a finger is down once at a time
                if (fingerUpAt_[finger - 1] >= t) break;
                const auto point = [&] { return Format("%.1f%% %.1f%%", dice_.Between(0, 100), dice_.Between(0, 100)); };
                Add(t, "touch down " + std::to_string(finger) + " " + point());
                double at = t;
                for (int i = 0, n = int(dice_.Below(5)); i < n; ++i)
                    Add(at += dice_.Between(0.02, 0.3), "touch move " + std::to_string(finger) + " " + point());
                fingerUpAt_[finger - 1] = at + dice_.Between(0.02, 0.3);
                Add(fingerUpAt_[finger - 1], "touch up " + std::to_string(finger));
                break;
            }
            case 4:
            case 5: {  // an action or menu key
                const auto key = std::string(dice_.Pick(kPressKeys));
                Add(t, "key down " + key);
                Add(t + dice_.Between(0.03, 0.4), "key up " + key);
                break;
            }
            case 6: {  // the gamepad: plugged in, a button or a stick, sometimes unplugged
                if (!padConnected_ || dice_.Below(10) == 0) {
                    Add(t, padConnected_ ? "pad disconnect" : "pad connect");
                    padConnected_ = !padConnected_;
                } else if (dice_.Below(2) == 0) {
                    const auto button = std::string(dice_.Pick(kPadButtons));
                    Add(t, "pad down " + button);
                    Add(t + dice_.Between(0.03, 0.5), "pad up " + button);
                } else {
                    const auto axis = std::string(dice_.Pick(kPadAxes));
                    Add(t, "pad axis " + axis + Format(" %.2f", dice_.Between(-1, 1)));
                    Add(t + dice_.Between(0.1, 1.5), "pad axis " + axis + " 0");
                }
                break;
            }
            case 7:  // the window goes to the background and comes back
                Add(t, "focus lost");
                Add(t + dice_.Between(0.1, 2), "focus gained");
                break;
            default:  // hands off for a moment
                pause_ = dice_.Between(0.5, 3);
                break;
        }
    }

    double Gap() {
        const double gap = dice_.Between(0.05, 0.5) + pause_;
        pause_ = 0;
        return gap;
    }

    std::string Script(double seconds) {
        std::stable_sort(events_.begin(), events_.end(), [](const Timed& a, const Timed& b) { return a.time < b.time; });
        std::string text;
        for (const auto& e : events_)
            if (e.time < seconds) text += Format("%.3f ", e.time) + e.line + "\n";
        return text;
    }

private:
    void Add(double time, std::string line) { events_.push_back({time, std::move(line)}); }

    Dice dice_;
    std::vector<Timed> events_;
    bool padConnected_ = false;
    double fingerUpAt_[2] = {-1, -1};
    double pause_ = 0;
};

}  // namespace

std::string RandomInputScript(uint64_t seed, double seconds) {
    Player player(seed);
    for (double t = 0.2; t < seconds; t += player.Gap()) player.Act(t);
    return "# soak: seeded random input, seed " + std::to_string(seed) + "\n" + player.Script(seconds);
}

}  // namespace soak
