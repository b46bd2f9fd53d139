#pragma once
// Every change of scene follows one pattern: put up a loading overlay, maybe
// ask the scene's ad facade for an interstitial, wait (2 s from the menus, 1 s
// from results screens, sometimes a fraction or nothing), load the scene. The
// callers differ in each of those four choices, so each is one call here.
#include "engine/core/Behaviour.h"
#include "game/items/Infobox.h"

#include <string>
#include <string_view>

namespace game::flow {

// The two loading overlays: the HUD one and the full-screen one.
inline constexpr const char* kPanelLoad = "UI/PanelLoad";
inline constexpr const char* kCanvasLoading = "E/UI/CanvasLoading";

// Creates "UI/PanelLoad" under the chosen canvas, named "PanelLoad" when asked.
engine::GameObject* ShowPanelLoad(const engine::Behaviour& caller, PopupParent parent, bool named = true);
// Creates the full-screen "E/UI/CanvasLoading" (a canvas of its own, no parent).
engine::GameObject* ShowCanvasLoading(const engine::Behaviour& caller);
// What the callers of the two look up.
void DeclarePanelLoad(engine::LookupBinder& l, PopupParent parent);
void DeclareCanvasLoading(engine::LookupBinder& l);

// Asks the scene's ad facade for an interstitial; nothing when the scene has none.
void RequestInterstitial();

// Loads the scene after seconds of game time (0: at the end of this frame). The
// wait runs on the caller, so it stops if the caller goes away first.
void LoadSceneAfter(engine::Behaviour& caller, std::string scene, float seconds);

}  // namespace game::flow
