/*
 * Runs the character gallery. ChInfoMain finds the four figures, then shows one by hiding them all
 * and activating the chosen one. That activation reaches the figure's ChInfoModel through
 * OnEnable, which restarts its walk and footsteps, while Update keeps it turning.
 */
#include "game/frontend/ChInfo.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Operations.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "game/frontend/SceneFlow.h"

#include <cmath>

namespace game {

OLDHOUSE_REGISTER(ChInfoMa)
OLDHOUSE_REGISTER(ChInfoPa)
OLDHOUSE_REGISTER(ChInfoSon)
OLDHOUSE_REGISTER(ChInfoDog)
OLDHOUSE_REGISTER(ChInfoMain)
OLDHOUSE_OPERATION(ChInfoMain, SelectMa)
OLDHOUSE_OPERATION(ChInfoMain, SelectPa)
OLDHOUSE_OPERATION(ChInfoMain, SelectDog)
OLDHOUSE_OPERATION(ChInfoMain, SelectSon)
OLDHOUSE_OPERATION(ChInfoMain, HideAll)
OLDHOUSE_OPERATION(ChInfoMain, BackMenu)

// ---------------------------------------------------------------- the figures

void ChInfoModel::Awake() {
    // A source already bound through Fields is kept; otherwise the one on this object is used.
    if (!StepSound) StepSound = gameObject().GetComponent<engine::AudioSource>();
    const engine::Vec3 angles = transform().localEulerAngles();
    restX_ = angles.x;
    Yrot = angles.y;
    restZ_ = angles.z;
}

void ChInfoModel::Start() {
    // The chapter rigs carry their death cameras along; here they would steal the view.
    if (!DeathCamera().empty())
        if (engine::GameObject* camera = Find(DeathCamera())) camera->SetActive(false);
    SetAnimate(WalkBool());
}

// Shown again: start the walk afresh, which also brings the footsteps back.
void ChInfoModel::OnEnable() {
    // SetAnimate ignores a name it already holds, so the name is cleared first to make it set the
    // boolean and the volume again.
    AnimT2.clear();
    SetAnimate(WalkBool());
}

void ChInfoModel::Update() {
    // Wrapped to stay below 360: 350 plus a step of 20 gives 10. At 40 degrees per second a full
    // turn takes nine seconds.
    Yrot = std::fmod(Yrot + kTurnSpeed * time().deltaTime, 360.f);
    transform().SetLocalEulerAngles({restX_, Yrot, restZ_});
}

void ChInfoModel::SetAnimate(std::string_view name) {
    if (name == AnimT2) return;
    AnimT2.assign(name);
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetOnlyBool(name);
    // Footsteps are muted by volume, not stopped, so the source keeps its playing state.
    if (engine::AudioSource* steps = StepSound.Get()) steps->volume = name == WalkBool() ? 1.f : 0.f;
}

// ---------------------------------------------------------------- the buttons

void ChInfoMain::Start() {
    // The references are taken before the first Select hides anything, and the buttons then work
    // from them without searching by name.
    Ma = Find("GrandMA");
    Pa = Find("GrandPA");
    Dog = Find("DogGrandPa");
    Son = Find("GrandPaSon");
    SelectMa();
}

void ChInfoMain::HideAll() {
    for (const engine::ObjectRef* model : {&Ma, &Pa, &Dog, &Son})
        if (engine::GameObject* object = model->Get()) object->SetActive(false);
}

void ChInfoMain::Select(const engine::ObjectRef& model) {
    HideAll();
    if (engine::GameObject* object = model.Get()) object->SetActive(true);
}

void ChInfoMain::BackMenu() { flow::LoadSceneAfter(*this, "main", 0.f); }

void ChInfoModel::Lookups(engine::LookupBinder& l) const {
    if (!DeathCamera().empty()) l.Optional().Object(DeathCamera());  // only the chapter rigs carry one
}

void ChInfoMain::Lookups(engine::LookupBinder& l) const {
    l.Object("GrandMA").Object("GrandPA").Object("DogGrandPa").Object("GrandPaSon");
}

}  // namespace game
