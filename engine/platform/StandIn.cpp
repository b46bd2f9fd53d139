/*
 * Builds the ad card, the banner strip and the consent panel from canvases, images, texts and
 * buttons, and takes them down again. The card's clock, close button and destructor all lead to
 * AdCard::End, while the panel's buttons and timed answer lead to ConsentPanel::Choose. Both run
 * once, guarded by open_: they drop the lifetime, hide and destroy the objects, and call back
 * last. The count of open cards and the source of the texts are shared by the whole process.
 */
#include "engine/platform/StandIn.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

namespace engine::platform {

namespace {

// Raised by the AdCard constructor and lowered in End, whose guard lets each card lower it only
// once. The count spans worlds, because it is a static and not a member.
int& OpenCards() {
    static int count = 0;
    return count;
}

// Placement inside a parent: anchors are fractions of the parent, size and position are canvas
// units on top. The defaults span the whole parent with no offset, which is what kFull relies on.
struct Rect {
    Vec2 anchorMin{0.f}, anchorMax{1.f}, size{0.f}, position{0.f};
};
const Rect kFull{};

// The root outlives scene loads, so no scene change cleans it up: whoever calls this must destroy
// the root itself.
GameObject* MakeRoot(World& world, const char* name, int sortingOrder) {
    GameObject* root = world.CreateObject(name);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    world.DontDestroyOnLoad(root);
    return root;
}

GameObject* MakeChild(World& world, GameObject& parent, const char* name, const Rect& r) {
    GameObject* go = world.CreateObject(name, &parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin = r.anchorMin;
    rect->anchorMax = r.anchorMax;
    rect->sizeDelta = r.size;
    rect->anchoredPosition = r.position;
    return go;
}

// With blocks left true the image takes the pointer, which keeps presses on a cover from reaching
// the game below. Pure decoration passes false.
void Paint(GameObject& go, const Color& color, bool blocks = true) {
    auto* image = go.AddComponent<Image>();
    image->color = color;
    image->raycastTarget = blocks;
}

// The text is no raycast target, so a press on a button's caption lands on the button under it.
GameObject* Label(World& world, GameObject& parent, const char* name, std::string text, int size, const Rect& r,
                  const Color& color = Color(1.f)) {
    GameObject* go = MakeChild(world, parent, name, r);
    auto* t = go->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->alignment = "MiddleCenter";
    t->color = color;
    t->raycastTarget = false;
    return go;
}

GameObject* MakeButton(World& world, GameObject& parent, const char* name, std::string caption, const Rect& r,
                       std::function<void()> onClick) {
    GameObject* go = MakeChild(world, parent, name, r);
    Paint(*go, Color(0.85f, 0.85f, 0.85f, 1.f));
    go->AddComponent<Button>()->onClick = std::move(onClick);
    Label(world, *go, "Label", caption, 24, kFull, Color(0.1f, 0.1f, 0.1f, 1.f));
    return go;
}

// Holds an empty function until SetStandInTexts is called, and CurrentStandInTexts tests for that
// before calling it.
std::function<StandInTexts()>& TextSource() {
    static std::function<StandInTexts()> source;
    return source;
}

// Rounds up, so 4.2 seconds left reads 5 and 0 appears only when no time is left. A negative
// remainder is clamped to 0.
std::string CountdownText(float remaining) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.f, remaining))));
}

}  // namespace

void SetStandInTexts(std::function<StandInTexts()> source) { TextSource() = std::move(source); }

// The fallback works field by field: a source that fills everything but close still gets its own
// words, with the English Close beside them. A new field in StandInTexts needs its pair in this
// list, or an empty text stays empty.
StandInTexts CurrentStandInTexts() {
    const StandInTexts english;
    StandInTexts texts = TextSource() ? TextSource()() : english;
    for (auto [text, fallback] : {std::pair{&texts.advertisement, &english.advertisement},
                                  std::pair{&texts.consentTitle, &english.consentTitle},
                                  std::pair{&texts.consentMessage, &english.consentMessage},
                                  std::pair{&texts.consent, &english.consent},
                                  std::pair{&texts.doNotConsent, &english.doNotConsent},
                                  std::pair{&texts.close, &english.close}})
        if (text->empty()) *text = *fallback;
    return texts;
}

// ---------------------------------------------------------------- the card

AdCard::AdCard(World& world, const AdOutcome& outcome, std::string caption, std::function<void(bool)> onEnd)
    : world_(world), onEnd_(std::move(onEnd)), skipAfter_(outcome.skipAfterSeconds), remaining_(outcome.durationSeconds) {
    GameObject* root = MakeRoot(world, "AdStandIn", kSortingOrder);
    GameObject* cover = MakeChild(world, *root, "Cover", kFull);
    Paint(*cover, Color(0.08f, 0.08f, 0.1f, 1.f));
    // Where a real ad would put its picture: the card reads as an ad at a glance.
    GameObject* creative = MakeChild(world, *cover, "Creative", {{0.5f, 0.5f}, {0.5f, 0.5f}, {900.f, 380.f}, {0.f, 10.f}});
    Paint(*creative, Color(0.16f, 0.36f, 0.52f, 1.f), false);
    GameObject* stripe = MakeChild(world, *creative, "Stripe", {{0.f, 0.f}, {1.f, 0.f}, {0.f, 70.f}, {0.f, 35.f}});
    Paint(*stripe, Color(0.93f, 0.62f, 0.18f, 1.f), false);
    Label(world, *cover, "Title", CurrentStandInTexts().advertisement, 64, {{0.f, 0.5f}, {1.f, 0.5f}, {0.f, 120.f}, {0.f, 40.f}});
    Label(world, *cover, "Caption", std::move(caption), 28, {{0.f, 0.5f}, {1.f, 0.5f}, {0.f, 60.f}, {0.f, -50.f}},
          Color(0.8f, 0.8f, 0.8f, 1.f));
    // Kept in a reference because Tick rewrites this text as the time runs down.
    countdown_ = Label(world, *cover, "Countdown", CountdownText(remaining_), 28,
                       {{0.f, 1.f}, {0.f, 1.f}, {120.f, 60.f}, {80.f, -50.f}});
    // The button object may outlive the card, so the handler holds the lifetime weakly and checks
    // it before touching this.
    MakeButton(world, *cover, "Close", "X", {{1.f, 1.f}, {1.f, 1.f}, {72.f, 72.f}, {-56.f, -56.f}},
               [this, alive = std::weak_ptr<int>(lifetime_)] {
                   if (!alive.expired()) Close();
               });
    root_ = root;

    // A full-screen ad takes the application to the background until it closes.
    ++OpenCards();
    // Saved before the scale is zeroed. If the game already stood at 0, then 0 is saved and End
    // leaves it paused.
    savedTimeScale_ = world.time().timeScale;
    world.time().timeScale = 0.f;
    Application::SetPaused(true);
    world.OnApplicationPause(true);
    PlatformEvents::Of(world).AddTicker(lifetime_, [this](float dt) { Tick(dt); });
}

AdCard::~AdCard() { Cancel(); }

bool AdCard::anyOpen() { return OpenCards() > 0; }

// A press while time remains reports the ad as not watched, so no reward can follow from it.
void AdCard::Close() { End(remaining_ <= 0.f, true); }
// Ends without onEnd_. On a card that has already ended it does nothing, which makes the
// destructor's call harmless after a normal end.
void AdCard::Cancel() { End(false, false); }

// The end of the clock is tested before the skip. With a duration of 5 and a skip at 4, one long
// frame from 3.9 to 5.1 seconds counts as watched. Each path through End returns at once, since
// the callback may delete the card.
void AdCard::Tick(float dt) {
    if (!open_) return;
    if (!root_) return End(false, true);  // someone removed the card: the viewer left it
    elapsed_ += dt;
    remaining_ -= dt;
    if (remaining_ <= 0.f) return End(true, true);
    if (skipAfter_ && elapsed_ >= *skipAfter_) return Close();
    if (auto* t = countdown_ ? countdown_->GetComponent<Text>() : nullptr) t->SetText(CountdownText(remaining_));
}

// watched is passed on to the callback; notify chooses between resuming the behaviours now with a
// callback, and resuming them a frame later without one. open_ falls first, so a nested Close or
// Cancel stops at the guard.
void AdCard::End(bool watched, bool notify) {
    if (!open_) return;
    open_ = false;
    // Stops the ticker and makes the close button's weak pointer expire.
    lifetime_.reset();
    // Hidden at once, freed at the end of the frame: no later press may reach it.
    if (GameObject* root = root_.Get()) {
        root->SetActive(false);
        world_.Destroy(root);
    }
    --OpenCards();
    // Only undo our own pause: the game may have changed the time scale meanwhile.
    if (world_.time().timeScale == 0.f) world_.time().timeScale = savedTimeScale_;
    Application::SetPaused(false);
    if (notify) {
        world_.OnApplicationPause(false);
    } else {
        // Cancelled, maybe while the world tears its objects down: behaviours hear
        // of the resume in the next frame, when there is one.
        PlatformEvents& events = PlatformEvents::Of(world_);
        // Captures the world and not this, as the card may be gone by the next frame. The card's
        // own lifetime is already reset, so the post hangs on the world's.
        events.Post(events.worldLifetime(), 1, [&world = world_] { world.OnApplicationPause(false); });
    }
    if (notify && onEnd_) {
        // Moved to a local first, so the callback may destroy the card, and onEnd_ with it, while
        // it runs.
        auto onEnd = std::move(onEnd_);
        onEnd(watched);
    }
}

// ---------------------------------------------------------------- the banner

BannerStrip::BannerStrip(World& world, bool atTop) {
    // One below the card's order, so an open card covers the strip.
    GameObject* root = MakeRoot(world, "BannerStandIn", AdCard::kSortingOrder - 1);
    // The menus below make room for the strip rather than hide under it.
    auto* canvas = root->GetComponent<Canvas>();
    (atTop ? canvas->reserveTop : canvas->reserveBottom) = kHeight;
    // Anchor and offset go together: at the top y is 1 and the centre sits 25 units below the
    // edge, at the bottom y is 0 and it sits 25 above. Either way the 50-unit strip lies flush
    // with the edge.
    const float y = atTop ? 1.f : 0.f;
    GameObject* strip =
        MakeChild(world, *root, "Strip", {{0.f, y}, {1.f, y}, {0.f, kHeight}, {0.f, (atTop ? -0.5f : 0.5f) * kHeight}});
    Paint(*strip, Color(0.95f, 0.85f, 0.3f, 1.f));
    Label(world, *strip, "Caption", CurrentStandInTexts().advertisement, 22, kFull, Color(0.1f, 0.1f, 0.1f, 1.f));
    root_ = root;
    // Built hidden; it appears only on SetVisible(true).
    root->SetActive(false);
}

// The strip keeps no world of its own, so it asks the root for it. The root may already be gone,
// and then there is nothing to destroy.
BannerStrip::~BannerStrip() {
    if (GameObject* root = root_.Get()) root->world().Destroy(root);
}

void BannerStrip::SetVisible(bool visible) {
    if (GameObject* root = root_.Get()) root->SetActive(visible);
}

bool BannerStrip::visible() const {
    GameObject* root = root_.Get();
    return root && root->activeSelf();
}

// ---------------------------------------------------------------- the consent panel

std::string ConsentPanel::Label(ConsentChoice choice, const StandInTexts& texts) {
    switch (choice) {
        case ConsentChoice::Consent: return texts.consent;
        case ConsentChoice::DoNotConsent: return texts.doNotConsent;
        case ConsentChoice::Dismiss: return texts.close;
    }
    return "";
}

ConsentPanel::ConsentPanel(World& world, const ConsentOutcome& outcome, std::function<void(ConsentChoice)> onAnswer)
    : world_(world), onAnswer_(std::move(onAnswer)) {
    GameObject* root = MakeRoot(world, "ConsentStandIn", kSortingOrder);
    GameObject* cover = MakeChild(world, *root, "Cover", kFull);
    Paint(*cover, Color(0.f, 0.f, 0.f, 0.6f));
    GameObject* panel = MakeChild(world, *cover, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {720.f, 420.f}, {0.f, 0.f}});
    Paint(*panel, Color(0.97f, 0.97f, 0.97f, 1.f));
    const Color ink(0.1f, 0.1f, 0.1f, 1.f);
    // Read once, so title, message and buttons agree on the language. The helper is called by its
    // full name because the member ConsentPanel::Label hides it here.
    const StandInTexts texts = CurrentStandInTexts();
    ::engine::platform::Label(world, *panel, "Title", texts.consentTitle, 36,
                              {{0.f, 1.f}, {1.f, 1.f}, {0.f, 60.f}, {0.f, -50.f}}, ink);
    ::engine::platform::Label(world, *panel, "Message", texts.consentMessage, 24,
                              {{0.f, 1.f}, {1.f, 1.f}, {-60.f, 120.f}, {0.f, -150.f}}, ink);
    // The two arrays run in parallel by index; keep their order and the loop's count of 3 in step.
    const ConsentChoice choices[] = {ConsentChoice::Consent, ConsentChoice::DoNotConsent, ConsentChoice::Dismiss};
    const char* names[] = {"Consent", "DoNotConsent", "Dismiss"};
    for (int i = 0; i < 3; ++i) {
        const ConsentChoice c = choices[i];
        // The centres fall at -220, 0 and 220; at 200 wide that leaves gaps of 20 and fits the
        // 720-wide panel.
        MakeButton(world, *panel, names[i], Label(c, texts), {{0.5f, 0.f}, {0.5f, 0.f}, {200.f, 64.f}, {-220.f + 220.f * i, 60.f}},
                   [this, c, alive = std::weak_ptr<int>(lifetime_)] {
                       if (!alive.expired()) Choose(c);
                   });
    }
    root_ = root;
    if (outcome.answer) {
        // Shared, so copies of the ticker function count down the same value. From 1 second in
        // frames of 0.25, the fourth tick reaches 0 and answers.
        auto left = std::make_shared<float>(outcome.answerAfterSeconds);
        const ConsentChoice answer = *outcome.answer;
        PlatformEvents::Of(world).AddTicker(lifetime_, [this, left, answer](float dt) {
            if ((*left -= dt) <= 0.f) Choose(answer);
        });
    }
}

// Removes the panel without calling onAnswer_: destroying it is not an answer.
ConsentPanel::~ConsentPanel() {
    open_ = false;
    if (GameObject* root = root_.Get()) world_.Destroy(root);
}

// The first choice wins, whether from a button, the timed answer or a caller; later ones stop at
// the guard. The callback is moved out before it runs, so it may delete the panel.
void ConsentPanel::Choose(ConsentChoice choice) {
    if (!open_) return;
    open_ = false;
    lifetime_.reset();
    if (GameObject* root = root_.Get()) {
        root->SetActive(false);
        world_.Destroy(root);
    }
    if (onAnswer_) {
        auto onAnswer = std::move(onAnswer_);
        onAnswer(choice);
    }
}

}  // namespace engine::platform

namespace engine::platform {
GameObject* AdCard::root() const { return root_.Get(); }
GameObject* BannerStrip::root() const { return root_.Get(); }
GameObject* ConsentPanel::root() const { return root_.Get(); }
}  // namespace engine::platform
