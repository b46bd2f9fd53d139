/*
 * Plays the opening scene on timers that all start in Start. GSS_Controller publishes the canvas,
 * silences the music and runs two independent coroutines, one for the fade and one for loading the
 * contest. The two walkers share only their target field: GSS_Grand waits before it walks,
 * GSS_GrandOrig sets up its animator and goes at once.
 */
#include "game/chapters/gameSquid/Intro.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"

namespace game {

OLDHOUSE_REGISTER(GSS_Controller)
OLDHOUSE_REGISTER(GSS_Grand)
OLDHOUSE_REGISTER(GSS_GrandOrig)

void GSS_Controller::Lookups(engine::LookupBinder& l) const {
    l.Template("UI/PanelBlackWhite");
    flow::DeclarePanelLoad(l, PopupParent::PublishedCanvas);
}

void GSS_Controller::Start() {
    VariblesGlobal::_Canvas = _Canvas;
    // FadeMusicIn adds to whatever volume it finds, so the fade has to start from silence here.
    if (engine::AudioSource* music = _AudioSource.Get()) music->volume = 0.f;
    Instantiate("UI/PanelBlackWhite", _Canvas.Get());
    StartCoroutine(FadeMusicIn());
    StartCoroutine(LoadContest());
}

engine::Routine GSS_Controller::FadeMusicIn() {
    co_await engine::WaitForSeconds(kMusicFromSecond);
    // The source is fetched again after each frame because it may be gone by then. Half a unit of
    // volume a second takes the music from 0 to 1 in 2 s, so it is full at about second 7.
    for (engine::AudioSource* music = _AudioSource.Get(); music && music->volume < 1.f; music = _AudioSource.Get()) {
        music->volume = std::min(1.f, music->volume + time().deltaTime * 0.5f);
        co_await engine::NextFrame();
    }
}

engine::Routine GSS_Controller::LoadContest() {
    // Counted from the start of the scene, not from the end of the fade, since both coroutines
    // start together.
    co_await engine::WaitForSeconds(kLoadAtSecond);
    flow::ShowPanelLoad(*this, PopupParent::PublishedCanvas);
    flow::LoadSceneAfter(*this, "gameSquid", kLoadDelay);
}

void GSS_Grand::Start() { StartCoroutine(WalkLater()); }

engine::Routine GSS_Grand::WalkLater() {
    co_await engine::WaitForSeconds(kStartDelay);
    SetAnimate("walk");
    WalkTo(_PointGo);
}

void GSS_GrandOrig::Start() {
    if (engine::Animator* animator = Anim()) {
        // All five booleans are cleared first so that no other state stays on beside "walk".
        for (const char* name : {"die", "search", "idle", "attack", "walk"}) animator->SetBool(name, false);
        animator->SetBool("walk", true);
    }
    // Recorded by hand because the booleans were set directly here and not through SetAnimate.
    AnimT2 = "walk";
    WalkTo(_PointGo);
}

}  // namespace game
