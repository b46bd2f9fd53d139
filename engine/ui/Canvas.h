#pragma once
// The root of a screen layer: everything under it is laid out over the whole
// screen and drawn over the world, canvases in ascending sortingOrder. It
// scales with the screen from a reference resolution, blending between
// matching the width (0) and the height (1), so layouts made for 1280 × 720
// keep their proportions on any phone. A canvas under another canvas is an
// ordinary container of the outer one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

class Canvas : public Component {
    OLDHOUSE_TYPE(Canvas)
public:
    int sortingOrder = 0;
    std::string renderMode = "ScreenSpaceOverlay";  // the only mode the game uses
    std::string scaleMode = "ScaleWithScreenSize";   // or "ConstantPixelSize"
    Vec2 referenceResolution{1280.f, 720.f};
    float matchWidthOrHeight = 0.5f;
    float constantScale = 1.f;  // ConstantPixelSize only
    // Off for a layer that must keep its sides in every language (one laid out
    // for the hands rather than for reading).
    bool mirrorRightToLeft = true;
    // A band along the bottom or top edge, in this canvas's units, that this
    // canvas keeps for itself while it shows (a banner): every canvas drawn
    // below it lays itself out in the rest of the screen.
    float reserveBottom = 0.f;
    float reserveTop = 0.f;
    void Fields(FieldBinder& f) override {
        f("sortingOrder", sortingOrder)("renderMode", renderMode)("scaleMode", scaleMode)(
            "referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight)(
            "scaleFactor", constantScale)("mirrorRightToLeft", mirrorRightToLeft)("reserveBottom", reserveBottom)(
            "reserveTop", reserveTop);
    }
    std::optional<std::string> Validate() const override;

    // Screen pixels per canvas unit for this screen size.
    float ScaleFor(const Vec2& screenSize) const;
    // As the last layout used it.
    float scaleFactor() const { return scaleFactor_; }
    // The screen in canvas units.
    Vec2 size() const { return size_; }

protected:
    void OnStateChanged() override;

private:
    friend class UiSystem;
    float scaleFactor_ = 1.f;
    Vec2 size_{0.f};
};

// Fades everything below it (alpha multiplies down the hierarchy) and decides
// whether that part of the UI takes presses at all.
class CanvasGroup : public Component {
    OLDHOUSE_TYPE(CanvasGroup)
public:
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool interactable = true;
    void Fields(FieldBinder& f) override {
        f("alpha", alpha)("blocksRaycasts", blocksRaycasts)("interactable", interactable);
    }
};

}  // namespace engine
