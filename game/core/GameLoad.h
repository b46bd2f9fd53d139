#pragma once
// The chapter bootstrap: one per chapter scene. Before the first frame it
// starts a fresh run (the per-run global state, the door codes, the key items
// on random spots, the view distance, the difficulty icon, the fade-in); every
// frame it counts play time and fires the chapter's timed events in 50-second
// cycles (dog barks, the son-chapter grandfather's round, the ghost-mode ad
// offer). What differs from chapter to chapter it reads from the scene's
// ChapterSettings.
#include "engine/core/Behaviour.h"
#include "game/core/ChapterSettings.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class Random;
}  // namespace engine

namespace game {

class GameLoad : public engine::Behaviour {
    OLDHOUSE_TYPE(GameLoad)
public:
    static constexpr float kCycleSeconds = 50.f;
    static constexpr float kSonRoundAt = 49.f;  // into each cycle

    // Set on the scene; when left unset, the objects named "Canvas" and "FirstPersonCharacter".
    engine::Ref<engine::Canvas> _Canvas;
    engine::Ref<engine::Camera> _FirstPersonCharacter;
    std::vector<engine::ObjectRef> respawns;
    int SelectSpawn = 0;
    std::string sceneName;
    int StateSoundDog = 0;
    int StateSon = 0;
    int StateADghost = 0;
    float TimeAll = 0.f;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The four-digit door code, 1001..9998, and the second lock's code, 40..98.
    static int DrawDoorCode(engine::Random& random);
    static int DrawSecondCode(engine::Random& random);

private:
    void LockCursor(bool locked) const;
    void ResetRun();
    void DrawCodes();
    void ApplySceneSettings();
    void PlaceItems();
    void ShowDifficulty();
    void BarkIfDue();
    void SendSonGrandfatherIfDue();
    void OfferGhostAdIfDue();

    ChapterValues chapter_;  // the scene's settings, taken at the start
};

}  // namespace game
