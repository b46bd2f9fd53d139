/*
 * Holds the separate steps of a scene change: an overlay, a request for an ad, and a load that may
 * wait. No step calls another, so the caller picks them and their order, and the ad request does
 * not hold up the load.
 */
#include "game/frontend/SceneFlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/ads/ADSTarnwick.h"
#include "game/core/VariblesGlobal.h"

namespace game::flow {

namespace {

// The name is taken by value so that the coroutine keeps its own copy; a reference could dangle
// once the caller has returned during the wait.
engine::Routine WaitThenLoad(engine::World& world, std::string scene, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    world.LoadScene(std::move(scene));
}

}  // namespace

engine::GameObject* ShowPanelLoad(const engine::Behaviour& caller, PopupParent parent, bool named) {
    engine::GameObject* canvas =
        parent == PopupParent::CanvasByName ? caller.Find("Canvas") : VariblesGlobal::_Canvas.Get();
    engine::GameObject* panel = caller.Instantiate(kPanelLoad, canvas);
    if (panel && named) panel->SetName("PanelLoad");
    return panel;
}

engine::GameObject* ShowCanvasLoading(const engine::Behaviour& caller) { return caller.Instantiate(kCanvasLoading); }

void DeclarePanelLoad(engine::LookupBinder& l, PopupParent parent) {
    l.Template(kPanelLoad);
    if (parent == PopupParent::CanvasByName) l.Object("Canvas");
}

void DeclareCanvasLoading(engine::LookupBinder& l) { l.Template(kCanvasLoading); }

void RequestInterstitial() {
    if (auto* ads = ADSTarnwick::instance.Get()) ads->_ShowInter();
}

void LoadSceneAfter(engine::Behaviour& caller, std::string scene, float seconds) {
    // Zero or a negative delay starts no coroutine and asks for the load at once.
    if (seconds <= 0.f) {
        caller.world().LoadScene(std::move(scene));
        return;
    }
    caller.StartCoroutine(WaitThenLoad(caller.world(), std::move(scene), seconds));
}

}  // namespace game::flow
