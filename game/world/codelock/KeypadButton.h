#pragma once
// One key of a keypad: a clickable button that sinks in while pressed and types
// its character when released quickly, within reach. The keypads differ only in
// what typing does (KeypadButtons.h, and the laser fence's in chapter 3).
#include "engine/core/Object.h"
#include "game/items/ClickObjects.h"
#include "game/items/ClickRule.h"

#include <cstddef>
#include <string>

namespace game {

class KeypadButton : public ClickObjects {
public:
    static constexpr float kReach = 3.f;
    static constexpr float kSink = 0.015f;  // along world x, into the keypad

    std::string NameB;              // the character this key types, set on the scene
    float PositionX = 0.f;          // the key's world x at rest, taken at start
    bool ActivateCode = false;      // set on the key whose press completed the code: it types no more
    engine::ObjectRef Player;       // "FPSController"
    float clickTime = click::kNeverPressed;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void _ClickAction() override {
        OnPointerDown();
        OnPointerUp();
    }

    // Types the key unless it completed the code already; beeps in any case.
    void TakeObject();

protected:
    virtual void Type() = 0;
    // Plays "Sound/openCode" at the key: the code was right.
    void PlayOpened() const;

private:
    void MoveToX(float x);
};

// Appends key to typed and keeps only its last `keep` characters.
void TypeInto(std::string& typed, const std::string& key, size_t keep);

}  // namespace game
