#pragma once
// Chapters are built one by one, so a chapter button may name a scene that is
// not in this build yet. Rather than fail the load, the pickers send the player
// to a small stand-in scene that says so and goes back to the menu.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace game {

class ChapterPlaceholder : public engine::Behaviour {
    OLDHOUSE_TYPE(ChapterPlaceholder)
public:
    static constexpr const char* kScene = "ChapterMissing";
    // The scene that was asked for, shown on the stand-in.
    static inline std::string missingScene;

    engine::Ref<engine::Text> _TextScene;
    engine::Ref<engine::Text> _TextMessage;
    engine::Ref<engine::Text> _TextBack;
    // "Language: text" lines; the one of the tables' language is shown, else
    // the first (English).
    std::vector<std::string> _Messages;
    float ReturnAfter = 6.f;  // seconds before the menu comes back by itself
    void Fields(engine::FieldBinder& f) override {
        f("_TextScene", _TextScene)("_TextMessage", _TextMessage)("_TextBack", _TextBack)("_Messages", _Messages)(
            "ReturnAfter", ReturnAfter);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void BackToMenu();

    // The scene to load for a chapter: the chapter's own, or the stand-in when
    // the chapter's file is not there (the name is remembered for the stand-in).
    static std::string SceneOrPlaceholder(const engine::World& world, const std::string& scene);

    // The message of _Messages for the language.
    std::string MessageFor(const std::string& language) const;

private:
    bool leaving_ = false;
};

}  // namespace game
