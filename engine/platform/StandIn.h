#pragma once
// What the simulated libraries put on a desktop screen in place of the real
// thing, built from ordinary UI objects so it draws and takes the mouse like
// any canvas: the full-screen "Advertisement" card, the banner strip along the
// bottom, and the consent panel with its choices. The card pauses the
// application while it covers the game, as a real full-screen ad does.
// Stand-ins survive scene changes; each removes its objects when it ends.
#include "engine/core/Object.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Simulation.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::platform {

// The words the stand-ins show. They are the game's to give (the platform knows
// no languages): it hands over a source once, which is asked each time a
// stand-in is built, so a language switch shows on the next one. Without one,
// and for any text left empty, the English below.
struct StandInTexts {
    std::string advertisement = "Advertisement";
    std::string consentTitle = "Your privacy choices";
    std::string consentMessage = "We and our partners use data to show you personalised advertising.";
    std::string consent = "Consent";
    std::string doNotConsent = "Do not consent";
    std::string close = "Close";
};
void SetStandInTexts(std::function<StandInTexts()> source);
// What the next stand-in will show.
StandInTexts CurrentStandInTexts();

// The full-screen card. Ends once: by its own clock after durationSeconds of
// real time (watched to the end), by its close control or Close() (skipped when
// before the end), or, without a callback, by Cancel().
class AdCard {
public:
    AdCard(World& world, const AdOutcome& outcome, std::string caption, std::function<void(bool watched)> onEnd);
    ~AdCard();
    AdCard(const AdCard&) = delete;
    AdCard& operator=(const AdCard&) = delete;

    bool isOpen() const { return open_; }
    float remainingSeconds() const { return remaining_; }
    void Close();
    void Cancel();
    GameObject* root() const;

    static constexpr int kSortingOrder = 32000;
    // True while any card covers the game (a second full-screen ad cannot open then).
    static bool anyOpen();

private:
    void Tick(float dt);
    void End(bool watched, bool notify);

    World& world_;
    Lifetime lifetime_ = NewLifetime();
    ObjectRef root_;
    ObjectRef countdown_;
    std::function<void(bool)> onEnd_;
    std::optional<float> skipAfter_;
    float remaining_;
    float elapsed_ = 0.f;
    float savedTimeScale_ = 1.f;
    bool open_ = true;
};

// The banner strip: shown and hidden on request, removed with the object.
class BannerStrip {
public:
    // It reads "Advertisement" and nothing else: the ad unit it stands for is no
    // business of the player's.
    BannerStrip(World& world, bool atTop);
    ~BannerStrip();
    BannerStrip(const BannerStrip&) = delete;
    BannerStrip& operator=(const BannerStrip&) = delete;
    void SetVisible(bool visible);
    bool visible() const;
    GameObject* root() const;

    static constexpr float kHeight = 50.f;  // canvas units at 1280 x 720

private:
    ObjectRef root_;
};

// The consent panel: one button per choice, the simulated player's answer when
// the configuration has one. onAnswer runs once, after the panel is gone.
class ConsentPanel {
public:
    ConsentPanel(World& world, const ConsentOutcome& outcome, std::function<void(ConsentChoice)> onAnswer);
    ~ConsentPanel();
    ConsentPanel(const ConsentPanel&) = delete;
    ConsentPanel& operator=(const ConsentPanel&) = delete;
    void Choose(ConsentChoice choice);
    bool isOpen() const { return open_; }
    GameObject* root() const;
    // Ends when the panel is answered.
    const Lifetime& lifetime() const { return lifetime_; }

    static constexpr int kSortingOrder = 32100;
    // A button's label.
    static std::string Label(ConsentChoice choice, const StandInTexts& texts);

private:
    World& world_;
    Lifetime lifetime_ = NewLifetime();
    ObjectRef root_;
    std::function<void(ConsentChoice)> onAnswer_;
    bool open_ = true;
};

}  // namespace engine::platform
