/*
 * Shows a text line for chosen sounds as they start to play. Show puts a callback on the world's
 * mixer; for each voice that starts, the callback turns the sound path into a caption through
 * kRules and hands it to the CaptionLines layer. The layer keeps the lines with their remaining
 * time, drops them in Update and rewrites its label through Refresh. The callback looks up the
 * setting and the layer afresh for each sound, so it holds no pointer to a layer.
 */
#include "game/frontend/Captions.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/frontend/Overlay.h"
#include "game/frontend/PlayerSettings.h"
#include "game/player/FPSController.h"
#include "game/text/VariblesGlobalText.h"

namespace game::captions {

namespace {

struct Rule {
    std::string_view prefix;  // of the sound path
    const char* key;          // its caption, in our own text table
    bool notFromPlayer = false;
};

// Tried from the top, and the first matching prefix decides. The match is case-sensitive, so
// "Sound/" and "sound/" are different beginnings.
constexpr Rule kRules[] = {
    {"E/Sounds/Steps/", "caption.footsteps", true},
    {"soundHuman/SoundGrannyLaught", "caption.grandmotherLaughs"},
    {"soundHuman/SoundGrandpaLaught", "caption.grandfatherLaughs"},
    {"soundHuman/LaughSon", "caption.someoneLaughs"},
    {"soundHuman/SoundSvist", "caption.whistling"},
    {"soundHuman/SoundDogs", "caption.dogBarks"},
    {"sound/soundDogVoice", "caption.dogBarks"},
    {"sound/soundDogAttack", "caption.dogSnarls"},
    {"Sound/SoundHey", "caption.hey"},
    {"Sound/voice-adultmale-paingrunts", "caption.groan"},
    {"Sound/SoundDevilLaugh", "caption.evilLaughter"},
    {"Sound/doorOpen", "caption.doorOpens"},
    {"Sound/doorClose", "caption.doorCloses"},
    {"Sound/SoundDoor2", "caption.doorCreaks"},
    {"sound/SoundDoorCrash", "caption.doorBursts"},
    {"Sound/SoundAlarm", "caption.alarm"},
    {"Sound/SoundSignalizaciya", "caption.alarm"},
};

constexpr const char* kLayer = "Captions";
// Over the game and its panels, under the ads.
constexpr int kSortingOrder = 31000;

CaptionLines* Layer(engine::World& world) { return world.FindObjectOfType<CaptionLines>(); }

bool FromPlayer(const engine::AudioSource& source) {
    return source.gameObject().GetComponentInParent<FPSController>() != nullptr;
}

}  // namespace

OLDHOUSE_REGISTER(CaptionLines)

std::optional<std::string> CaptionFor(std::string_view soundPath, bool fromPlayer) {
    for (const Rule& r : kRules)
        if (soundPath.substr(0, r.prefix.size()) == r.prefix) {
            // Ends the search rather than trying later rules: a step from the player's own body
            // gets no caption at all.
            if (r.notFromPlayer && fromPlayer) return std::nullopt;
            return VariblesGlobalTextOwn::Get(r.key);
        }
    return std::nullopt;
}

// Creates the layer the first time captions are switched on; switching off only deactivates it.
// The callback is installed once and an existing one is left alone, so it stays in place when
// captions are off and tests the setting itself. It captures world by reference, so world must
// outlive it.
void Show(engine::World& world, bool on) {
    CaptionLines* layer = Layer(world);
    if (on && !layer)
        layer = overlay::Create(world, kLayer, kSortingOrder, {{0.5f, 0.f}, {0.f, 40.f}, {1000.f, 110.f}, 26, "LowerCenter"})
                    ->AddComponent<CaptionLines>();
    if (layer) layer->gameObject().SetActive(on);
    auto* mixer = world.system<engine::Mixer>();
    if (!mixer || mixer->onVoiceStarted) return;
    mixer->onVoiceStarted = [&world](std::string_view path, const engine::AudioSource& source) {
        if (!playersettings::Current().captions) return;
        const auto caption = CaptionFor(path, FromPlayer(source));
        if (!caption) return;
        if (CaptionLines* lines = Layer(world)) lines->Add(*caption);
    };
}

void CaptionLines::Add(std::string line) {
    // A sound that repeats (steps) keeps one line, kept fresh.
    for (Line& l : lines_)
        if (l.text == line) {
            // Only the time is renewed. The line keeps its place and the text is unchanged, so no
            // Refresh is needed.
            l.left = kSeconds;
            return;
        }
    lines_.push_back({std::move(line)});
    // With three lines up, a fourth pushes out the first in the list, even if a repeat has just
    // renewed its time.
    if (lines_.size() > kMaxLines) lines_.erase(lines_.begin());
    Refresh();
}

void CaptionLines::Update() {
    if (lines_.empty()) return;
    const float dt = time().unscaledDeltaTime;
    for (Line& l : lines_) l.left -= dt;
    // The label is rewritten only when a line has expired, not every frame.
    const auto before = lines_.size();
    std::erase_if(lines_, [](const Line& l) { return l.left <= 0.f; });
    if (lines_.size() != before) Refresh();
}

std::string CaptionLines::Text() const {
    std::string text;
    // The break goes before each line but the first: "A" and "B" give "A\nB".
    for (const Line& l : lines_) text += (text.empty() ? "" : "\n") + l.text;
    return text;
}

void CaptionLines::Refresh() {
    if (engine::Transform* label = transform().Find("Label"))
        if (auto* t = label->gameObject().GetComponent<engine::Text>()) t->SetText(Text());
}

}  // namespace game::captions
