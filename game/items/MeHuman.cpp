/*
 * Runs the player's hand as a fixed sequence each frame: aim, ground, HUD, energy timer, and last
 * the held item, where selection_ supplies the selection and held_ acts on it. Start first
 * resolves the scene objects by name and applies the opening pose. Absent objects leave empty
 * references that are tested before use, so an incomplete scene gives one warning and carries on.
 */
#include "game/items/MeHuman.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Primitives.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/hand/EnergyTimer.h"
#include "game/items/hand/GroundProbe.h"
#include "game/items/mPricel.h"

#include <string>

namespace game {

OLDHOUSE_REGISTER(MeHuman)
OLDHOUSE_REGISTER(mPricel)

namespace {

// The objects the creation step finds by name; the held models and world items come from the table.
constexpr std::string_view kBodyParts[] = {"FirstPersonCharacter", "TextDeskObject", "newArm",
                                           "FPSimpulse",           "FPSController",  "FPSHand2"};
constexpr std::string_view kHudPieces[] = {"IcoShoot", "IcoDropDown", "IcoBullet", "IcoAim", "CanvasBlood", "icoDownUp"};

void SetShown(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

// Declares the names FindSceneObjects later searches for, so a name added there belongs here too.
void MeHuman::Lookups(engine::LookupBinder& l) const {
    for (std::string_view name : kBodyParts) l.Object(name);
    for (std::string_view name : kHudPieces) l.Object(name);
    l.Optional().Object("IcoBulletText");
    for (const ItemRow& row : ItemRows()) {
        // The Horcrux row has no held model, and empty names are skipped.
        if (!row.held.heldModel.empty()) l.Object(row.held.heldModel);
        // A world item that does not exist in this scene is simply absent.
        if (!row.held.worldItem.empty()) l.Optional().Object(row.held.worldItem);
        // Not there until the item's use makes it.
        if (!row.held.withdrawnBy.empty()) l.Optional().Object(row.held.withdrawnBy);
    }
    l.Optional().Object("FPS_textcode");
    l.Sound(hand::kPutSound).Template(kSkullInHand).Template(kSkullInWorld);
    if (!_LoadCandle.empty()) l.Template(_LoadCandle);
    if (!_LoadGoldPumpkin.empty()) l.Template(_LoadGoldPumpkin);
}

void MeHuman::Awake() { instance = this; }

void MeHuman::OnDestroy() {
    if (instance == this) instance.Reset();
}

void MeHuman::Start() {
    FindSceneObjects();
    SetAnimate("pistol");
}

void MeHuman::FindSceneObjects() {
    // Collects each miss, so the warning lists them together, as in "newArm", "IcoAim".
    std::string missing;
    auto need = [&](std::string_view name) {
        engine::GameObject* go = Find(name);
        if (!go) missing += (missing.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        return go;
    };

    FirstPersonCharacter = need("FirstPersonCharacter");
    TextDeskObject = need("TextDeskObject");
    if (engine::GameObject* arm = need("newArm")) Ruka = arm->GetComponentInChildren<engine::MeshRenderer>(true);
    FPSimpulse = need("FPSimpulse");
    Player = need("FPSController");
    MyHand = need("FPSHand2");
    if (MyHand) handAnimator_ = MyHand->GetComponent<engine::Animator>();

    // Receives `need` so that misses found through it join the same list; it must run before the
    // warning.
    held_.BindItems(need);

    IcoShoot = need("IcoShoot");
    IcoDropDown = need("IcoDropDown");
    IcoBullet = need("IcoBullet");
    IcoAim = need("IcoAim");
    CanvasBlood = need("CanvasBlood");
    icoDownUp = need("icoDownUp");
    held_.BindCounter();
    // CanvasBlood is hidden only until the first SyncHud, which then decides each frame. icoDownUp
    // is left out because SyncHud sets it as well.
    for (const auto* icon : {&IcoShoot, &IcoDropDown, &IcoBullet, &IcoAim, &CanvasBlood}) SetShown(*icon, false);

    mPricel = FindObjectOfType<game::mPricel>();
    if (!mPricel) missing += missing.empty() ? "the crosshair (mPricel)" : ", the crosshair (mPricel)";
    // Comes after both lookups, since it is given the pointers they found.
    aim_.Bind(mPricel.Get(), TextDeskObject.Get());

    if (!missing.empty())
        engine::Log::Warning("MeHuman on \"" + gameObject().Path() + "\": the scene has no " + missing +
                             "; what needs them does nothing");
}

void MeHuman::SetAnimate(std::string_view AnimT) {
    if (AnimT == AnimT2) return;
    // Recorded even when there is no animator, so AnimT2 tells which pose was asked for, not that
    // it is visible.
    AnimT2 = AnimT;
    engine::Animator* animator = handAnimator_.Get();
    if (!animator) return;
    // Going from "pistol" to "sawpos" clears all four flags and then sets one, so two poses are
    // not left on together.
    for (std::string_view pose : kHandPoses) animator->SetBool(pose, false);
    animator->SetBool(AnimT, true);
}

void MeHuman::TeleporteT(const engine::Vec3& PosTeleport) {
    if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) {
        agent->Stop();
        agent->ResetPath();
        agent->Warp(PosTeleport);
        // The target is the arrival point itself, so the agent is not left heading for an earlier
        // one.
        agent->SetDestination(PosTeleport);
    }
    // Outside the branch, so an object without an agent is moved too.
    transform().SetPosition(PosTeleport);
}

engine::GameObject* MeHuman::HeldModel(std::string_view selection) const {
    const ItemRow* row = FindItemRow(selection);
    return row ? held_.HeldModel(*row) : nullptr;
}

engine::GameObject* MeHuman::WorldItem(std::string_view selection) const {
    const ItemRow* row = FindItemRow(selection);
    return row ? held_.WorldItem(*row) : nullptr;
}

// ---------------------------------------------------------------- the frame

void MeHuman::Update() {
    // Hidden before the aim cast, so the button stays visible only if something shows it again
    // later in the frame.
    if (mPricel) SetShown(mPricel->_ButtonHelp, false);
    aim_.Cast(world(), FirstPersonCharacter.Get(), mPricel.Get());
    hand::ProbeGround(world(), transform());
    SyncHud();
    hand::RunEnergyTimer(time().deltaTime);
    held_.Run(selection_.Take(*this));
}

void MeHuman::SyncHud() {
    // The two flags work in opposite ways: 1 shows the blood canvas, while 0 shows icoDownUp and
    // any other value hides it.
    SetShown(CanvasBlood, VariblesGlobal::tCanvasBlood == 1);
    SetShown(icoDownUp, VariblesGlobal::tCanvasUpDown == 0);
}

}  // namespace game
