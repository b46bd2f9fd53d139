#include "game/items/MeHuman.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Primitives.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectDesk.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/mPricel.h"

#include <string>

namespace game {

OLDHOUSE_REGISTER(MeHuman)
OLDHOUSE_REGISTER(mPricel)

namespace {

// Every call compares first, so a HUD that stays the same costs no state change.
void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

void ShowCount(engine::Text* text, int count) {
    if (!text) return;
    std::string value = std::to_string(count);  // short enough to stay off the heap
    if (text->text != value) text->text = std::move(value);
}

int GroundKind(const std::string& name) {
    if (name == "Land") return 1;
    if (name == "Wood") return 2;
    if (name == "Stone") return 3;
    return 0;
}

const std::string kNoDescription;

// A descendant by name at any depth, switched off or not.
engine::Transform* FindDescendant(const engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void MeHuman::Awake() { instance = this; }

void MeHuman::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MeHuman::Lookups(engine::LookupBinder& l) const {
    // Every held model of the hand-item table (the two wheels share one).
    for (const HeldItem& item : HandItems())
        if (!item.heldModel.empty()) l.Object(item.heldModel);
}

void MeHuman::Start() {
    FindSceneObjects();
    SetAnimate("pistol");
}

void MeHuman::FindSceneObjects() {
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
    if (TextDeskObject) label_ = TextDeskObject->GetComponent<engine::Text>();

    // The rig keeps its held models switched off under the hand, where a scene
    // lookup (active objects only) cannot see them: look in the hand first. The
    // two wheels share a model: find every model first, hide them after.
    auto heldModel = [&](std::string_view name) -> engine::GameObject* {
        if (MyHand)
            if (engine::Transform* found = FindDescendant(MyHand->transform(), name)) return &found->gameObject();
        return need(name);
    };
    const auto& items = HandItems();
    for (size_t i = 0; i < kHandItemCount; ++i) {
        if (!items[i].heldModel.empty()) heldModels_[i] = heldModel(items[i].heldModel);
        // World items of other chapters are simply absent.
        if (!items[i].worldItem.empty()) worldItems_[i] = Find(items[i].worldItem);
    }
    if (const HeldItem* code = FindHandItem("Code"))
        if (engine::GameObject* tablet = heldModels_[HandItemRow(*code)].Get())
            if (engine::Transform* text = tablet->transform().Find("FPS_textcode"))
                codeText_ = text->gameObject().GetComponent<engine::TextMesh>();
    for (const auto& model : heldModels_) Show(model, false);

    IcoShoot = need("IcoShoot");
    IcoDropDown = need("IcoDropDown");
    IcoBullet = need("IcoBullet");
    IcoAim = need("IcoAim");
    CanvasBlood = need("CanvasBlood");
    icoDownUp = need("icoDownUp");
    // The counter sits under its icon, so it is found before the icon hides.
    if (engine::GameObject* count = Find("IcoBulletText")) bulletCount_ = count->GetComponent<engine::Text>();
    for (const auto* icon : {&IcoShoot, &IcoDropDown, &IcoBullet, &IcoAim, &CanvasBlood}) Show(*icon, false);

    mPricel = FindObjectOfType<game::mPricel>();
    if (mPricel) crosshair_ = mPricel->gameObject().GetComponent<engine::Image>();
    else missing += missing.empty() ? "the crosshair (mPricel)" : ", the crosshair (mPricel)";

    if (!missing.empty())
        engine::Log::Warning("MeHuman on \"" + gameObject().Path() + "\": the scene has no " + missing +
                             "; what needs them does nothing");
}

void MeHuman::SetAnimate(std::string_view AnimT) {
    if (AnimT == AnimT2) return;
    AnimT2 = AnimT;
    engine::Animator* animator = handAnimator_.Get();
    if (!animator) return;
    for (std::string_view pose : kHandPoses) animator->SetBool(pose, false);
    animator->SetBool(AnimT, true);
}

void MeHuman::TeleporteT(const engine::Vec3& PosTeleport) {
    if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) {
        agent->Stop();
        agent->ResetPath();
        agent->Warp(PosTeleport);
        agent->SetDestination(PosTeleport);
    }
    transform().SetPosition(PosTeleport);
}

engine::GameObject* MeHuman::HeldModel(std::string_view selection) const {
    const HeldItem* item = FindHandItem(selection);
    return item ? heldModels_[HandItemRow(*item)].Get() : nullptr;
}

engine::GameObject* MeHuman::WorldItem(std::string_view selection) const {
    const HeldItem* item = FindHandItem(selection);
    return item ? WorldItemAt(HandItemRow(*item)) : nullptr;
}

engine::GameObject* MeHuman::WorldItemAt(size_t row) const {
    switch (HandItems()[row].putBack) {
        case PutBack::Named: return worldItems_[row].Get();
        case PutBack::AxeField: return gm_axe.Get();
        case PutBack::MolotokField: return gm_molotok.Get();
        default: return nullptr;  // consumables come back as new copies
    }
}

engine::Vec3 MeHuman::DropAnchor() const {
    const engine::GameObject* anchor = FPSimpulse.Get();
    return anchor ? anchor->transform().position() : transform().position();
}

// ---------------------------------------------------------------- the frame

void MeHuman::Update() {
    if (mPricel) Show(mPricel->_ButtonHelp, false);
    Aim();
    ReadGround();
    SyncHud();
    RunEnergy();
    Dispatch(TakeSelection());
}

void MeHuman::Aim() {
    const std::string* description = &kNoDescription;
    bool described = false;
    if (const engine::GameObject* eye = FirstPersonCharacter.Get()) {
        const engine::Transform& t = eye->transform();
        if (auto hit = engine::Physics::Of(world()).Raycast(t.position(), t.forward(), kAimReach))
            if (const auto* desk = hit->gameObject().GetComponent<ObjectDesk>()) {
                described = true;
                description = &desk->Desk;
            }
    }
    if (engine::Image* image = crosshair_.Get()) {
        const std::string& sprite = described ? mPricel->Pricel2 : mPricel->Pricel1;
        if (image->sprite != sprite) image->sprite = sprite;
    }
    if (engine::Text* label = label_.Get(); label && label->text != *description) label->text = *description;
}

void MeHuman::ReadGround() {
    if (auto hit = engine::Physics::Of(world()).Raycast(transform().position(), -transform().up(), kGroundRay))
        VariblesGlobal::MeLand = GroundKind(hit->gameObject().name());
}

void MeHuman::SyncHud() {
    Show(CanvasBlood, VariblesGlobal::tCanvasBlood == 1);
    Show(icoDownUp, VariblesGlobal::tCanvasUpDown == 0);
}

void MeHuman::RunEnergy() {
    if (VariblesGlobal::BankaEnergyTime > 0.f) {
        VariblesGlobal::BankaEnergyTime -= time().deltaTime;
        VariblesGlobal::EnergySpeed = 2.f;
    } else {
        VariblesGlobal::EnergySpeed = 0.f;
    }
}

// A changed selection first puts the previous item back (ActionDropDown 2); the
// new one is shown from the next frame on.
const HeldItem* MeHuman::TakeSelection() {
    std::string& now = VariblesGlobal::SelectObject;
    std::string& old = VariblesGlobal::SelectObjectOld;
    const HeldItem* item = nullptr;
    if (now == old) {
        item = FindHandItem(now);
    } else {
        if (!old.empty()) Instantiate("Sound/SoundPut", transform().position(), engine::IdentityQuat());
        VariblesGlobal::ActionDropDown = 2;
        item = FindHandItem(old);
        old = now;
    }
    return item;
}

void MeHuman::Dispatch(const HeldItem* item) {
    if (!item) {
        Show(MyHand, false);
        Show(IcoDropDown, false);
        VariblesGlobal::ActionDropDown = 0;
        AnimT2.clear();
        return;
    }
    const size_t row = HandItemRow(*item);
    ShowPart(*item, row);
    if (Withdrawn(*item))
        Withdraw(row);
    else if (VariblesGlobal::ActionDropDown >= 1)
        DropPart(*item, row);
}

void MeHuman::ShowPart(const HeldItem& item, size_t row) {
    Show(IcoDropDown, true);
    if (item.extra == Extra::Horcrux) {
        HoldSkull();
        return;
    }
    Show(MyHand, true);
    Show(heldModels_[row], true);
    SetAnimate(item.pose);
    switch (item.extra) {
        case Extra::Pistol:
            Show(IcoShoot, true);
            Show(IcoBullet, true);
            ShowCount(bulletCount_.Get(), VariblesGlobal::Ammo);
            break;
        case Extra::GunSMG:
            Show(IcoShoot, true);
            Show(IcoBullet, true);
            Show(IcoAim, true);
            ShowCount(bulletCount_.Get(), VariblesGlobal::Ammo2);
            break;
        case Extra::Dinamit:
            if (Ruka) Ruka->SetEnabled(false);
            break;
        case Extra::Code:
            if (engine::TextMesh* text = codeText_.Get(); text && text->text != VariblesGlobal::CODEnumberGenerate)
                text->text = VariblesGlobal::CODEnumberGenerate;
            break;
        case Extra::Meat:
            // The dog walks to where the meat is said to be while the player carries it.
            if (engine::GameObject* meat = worldItems_[row].Get()) {
                meat->SetActive(false);
                meat->transform().SetPosition(VariblesGlobal::game2_meatCoor);
            }
            break;
        case Extra::Wood:
            // The sawn board may have been replaced since the controller started.
            if (!worldItems_[row]) worldItems_[row] = Find(item.worldItem);
            Show(worldItems_[row], false);
            break;
        default: break;
    }
}

void MeHuman::HoldSkull() {
    if (gm_SkullKrestraj) return;
    engine::GameObject* skull = Instantiate("Objects/SkullKrestrajFPS", _BoneHand.Get());
    if (!skull) return;
    skull->transform().SetLocalPosition({0.4f, -0.3f, 0.8f});
    skull->transform().SetLocalEulerAngles({0.f, -150.f, 0.f});
    gm_SkullKrestraj = skull;
}

bool MeHuman::Withdrawn(const HeldItem& item) const {
    switch (item.withdrawal) {
        case Withdrawal::PetrolPoured: return VariblesGlobal::carBenzin != 0;
        case Withdrawal::ObjectExists: return Find(item.withdrawnBy) != nullptr;
        default: return false;
    }
}

// The item's use already put its counterpart into the world; nothing comes back.
void MeHuman::Withdraw(size_t row) {
    Show(IcoDropDown, false);
    VariblesGlobal::ActionDropDown = 0;
    Show(MyHand, false);
    Show(heldModels_[row], false);
    VariblesGlobal::SelectObject.clear();
    AnimT2.clear();
}

void MeHuman::DropPart(const HeldItem& item, size_t row) {
    Show(IcoDropDown, false);
    if (item.extra == Extra::Horcrux) {
        DropHorcrux();
        return;
    }
    Show(MyHand, false);
    Show(heldModels_[row], false);
    const bool usedUp = VariblesGlobal::ActionDropDown == 3;
    VariblesGlobal::ActionDropDown = 0;
    AnimT2.clear();

    if (item.consumable()) {
        if (usedUp) {
            VariblesGlobal::SelectObject.clear();
            VariblesGlobal::SelectObjectOld.clear();
        } else {
            const std::string& copy = item.putBack == PutBack::CandleCopy ? _LoadCandle : _LoadGoldPumpkin;
            if (!copy.empty()) Instantiate(copy, DropAnchor(), engine::IdentityQuat());
        }
        return;
    }

    if (item.extra == Extra::Pistol || item.extra == Extra::GunSMG) {
        Show(IcoShoot, false);
        Show(IcoBullet, false);
        if (item.extra == Extra::GunSMG) Show(IcoAim, false);
    }
    if (item.extra == Extra::Dinamit && Ruka) Ruka->SetEnabled(true);
    if (engine::GameObject* back = WorldItemAt(row)) {
        back->SetActive(true);
        back->transform().SetPosition(DropAnchor() + item.dropOffset);
    }
}

void MeHuman::DropHorcrux() {
    if (engine::GameObject* skull = gm_SkullKrestraj.Get()) DeactivateAndDestroy(skull);
    gm_SkullKrestraj.Reset();
    if (VariblesGlobal::ActionDropDown == 3) {
        VariblesGlobal::SelectObject.clear();
        VariblesGlobal::SelectObjectOld.clear();
    } else if (engine::GameObject* skull = Instantiate("Objects/SkullKrestraj")) {
        skull->transform().SetPosition(DropAnchor());
    }
    VariblesGlobal::ActionDropDown = 0;
}

}  // namespace game
