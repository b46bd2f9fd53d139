#pragma once
// Captions for the sounds a player must not miss: voices, the grandmother's
// steps and laugh, doors, the alarm. Each line shows at the bottom of the
// screen for a few seconds; the player's own steps are not captioned.
#include "engine/core/Behaviour.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace game::captions {

// The caption of a sound path, when it has one. fromPlayer: the sound comes
// from the player's own body (their steps need no caption).
std::optional<std::string> CaptionFor(std::string_view soundPath, bool fromPlayer);

// Switches the captions of this world on or off (their layer "Captions").
void Show(engine::World& world, bool on);

// The layer's lines: newest at the bottom, each for kSeconds of real time
// (a paused game still shows what was just heard).
class CaptionLines : public engine::Behaviour {
    OLDHOUSE_TYPE(CaptionLines)
public:
    static constexpr float kSeconds = 3.f;
    static constexpr std::size_t kMaxLines = 3;
    void Add(std::string line);
    void Update() override;
    std::string Text() const;

private:
    struct Line {
        std::string text;
        float left = kSeconds;
    };
    void Refresh();
    std::vector<Line> lines_;
};

}  // namespace game::captions
