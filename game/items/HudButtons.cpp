#include "game/items/HudButtons.h"

#include "engine/core/Operations.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PanelSetup.h"
#include "game/player/ActionKeys.h"

#include <string>

namespace game {

OLDHOUSE_REGISTER(IcoDropDown)
OLDHOUSE_REGISTER(IcoSkull)
OLDHOUSE_REGISTER(IcoSetup)
OLDHOUSE_REGISTER(IcoBankaEnergy)
OLDHOUSE_REGISTER(IcoDown)
OLDHOUSE_REGISTER(IcoCamera)
OLDHOUSE_OPERATION(IcoDropDown, ClickIco)
OLDHOUSE_OPERATION(IcoSetup, ShowSetup)
OLDHOUSE_OPERATION(IcoBankaEnergy, StartEnergy)
OLDHOUSE_OPERATION(IcoDown, HumanDown)
OLDHOUSE_OPERATION(IcoDown, HumanUp)

// The desktop stands in for a button with a key; on the phone only the button counts.
// A stopped game (the settings, an ad over it) takes no hot keys: a key pressed
// for the settings' key rows must not crouch or drop behind them.
const engine::Input* HotKeys(const engine::Behaviour& button) {
    if (VariblesGlobal::_Device == "mobile" || button.world().time().timeScale == 0.f) return nullptr;
    return button.world().system<engine::Input>();
}

bool HotKeyDown(const engine::Behaviour& button, std::string_view action) {
    const engine::Input* input = HotKeys(button);
    return input && ActionKeyDown(*input, action);
}

namespace {

void SetNumber(const engine::ObjectRef& object, int value) {
    if (engine::GameObject* go = object.Get())
        if (auto* text = go->GetComponent<engine::Text>()) text->text = std::to_string(value);
}

// The pair sits under this group; looking there first finds it even while the
// group is hidden (in a shaft) when the scene starts.
engine::GameObject* OwnOrScene(const engine::Behaviour& self, std::string_view name) {
    if (engine::Transform* child = self.transform().Find(name)) return &child->gameObject();
    return self.Find(name);
}

void RequestDrop() {
    VariblesGlobal::SelectObject.clear();
    VariblesGlobal::ActionDropDown = 1;
}

}  // namespace

// ---------------------------------------------------------------- drop

void IcoDropDown::ClickIco() { RequestDrop(); }

void IcoDropDown::Update() {
    if (HotKeyDown(*this, "Drop")) ClickIco();
}

// ---------------------------------------------------------------- death counter

void IcoSkull::Fields(engine::FieldBinder& f) { f("_TextDeadth", _TextDeadth); }

void IcoSkull::Start() { EventManager::Subscribe(GameEvents::PlayerDead, EventAction::Of<&IcoSkull::PlayerDead>(this)); }

void IcoSkull::OnDestroy() {
    EventManager::Unsubscribe(GameEvents::PlayerDead, EventAction::Of<&IcoSkull::PlayerDead>(this));
}

// The held item falls where the player was caught.
void IcoSkull::PlayerDead() {
    RequestDrop();
    ++VariblesGlobal::Death;
    if (engine::Text* text = _TextDeadth.Get()) text->text = std::to_string(VariblesGlobal::Death);
}

// ---------------------------------------------------------------- settings

void IcoSetup::Lookups(engine::LookupBinder& l) const {
    // Without a canvas the panel still opens, at the top of the scene.
    l.Template(PanelTemplate("mobile")).Template(PanelTemplate("desktop")).Optional().Object("Canvas");
}

void IcoSetup::ShowSetup() {
    if (mPanelSetup) return;
    engine::GameObject* panel = Instantiate(PanelTemplate(VariblesGlobal::_Device), Find("Canvas"));
    if (!panel) return;
    panel->SetName("PanelSetup");
    mPanelSetup = panel;
}

void IcoSetup::Update() {
    if (HotKeyDown(*this, "Pause")) ShowSetup();
}

// ---------------------------------------------------------------- energy drink

void IcoBankaEnergy::Lookups(engine::LookupBinder& l) const {
    l.Optional().Object("TextBankaEnergy").Sound("Sound/SoundDrink");
}

void IcoBankaEnergy::Start() {
    TextBankaEnergy = Find("TextBankaEnergy");
    ShowCans();
}

void IcoBankaEnergy::Update() {
    if (HotKeyDown(*this, "Drink")) StartEnergy();
}

void IcoBankaEnergy::ShowCans() { SetNumber(TextBankaEnergy, VariblesGlobal::BankaEnergy); }

// One can at a time: drinking while an effect runs does nothing. The hand
// controller turns the remaining time into speed.
void IcoBankaEnergy::StartEnergy() {
    if (VariblesGlobal::BankaEnergyTime > 0.f) return;
    VariblesGlobal::BankaEnergyTime = kEffectSeconds;
    --VariblesGlobal::BankaEnergy;
    ShowCans();
    Instantiate("Sound/SoundDrink", transform().position(), engine::IdentityQuat());
    if (VariblesGlobal::BankaEnergy <= 0) DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- crouch and stand

void IcoDown::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Object("FPSimpulse").Object("IcoUp").Object("IcoDown");
}

void IcoDown::Start() {
    PositionUP = true;
    Player = Find("FPSController");
    FPSimpulse = Find("FPSimpulse");
    VariblesGlobal::PositionUP = true;
    icoUp = OwnOrScene(*this, "IcoUp");
    if (icoUp) icoUp->SetActive(false);
    icoDown = OwnOrScene(*this, "IcoDown");
}

void IcoDown::Update() {
    if (!HotKeyDown(*this, "Crouch")) return;
    if (PositionUP)
        HumanDown();
    else
        HumanUp();
}

namespace {
engine::CharacterController* BodyOf(const engine::ObjectRef& player) {
    engine::GameObject* body = player.Get();
    return body ? body->GetComponent<engine::CharacterController>() : nullptr;
}
void Lift(const engine::ObjectRef& object, float dy) {
    if (engine::GameObject* go = object.Get()) go->transform().Translate({0.f, dy, 0.f}, engine::Space::World);
}
}  // namespace

void IcoDown::HumanDown() {
    if (PositionUP) {
        if (icoUp) icoUp->SetActive(true);
        if (icoDown) icoDown->SetActive(false);
        PositionUP = false;
        if (auto* body = BodyOf(Player)) body->SetHeight(kCrouchHeight);
        Lift(FPSimpulse, kAnchorLift);
    }
    VariblesGlobal::PositionUP = PositionUP;
}

// The collider is out of the world while the body moves up, so a low ceiling
// cannot stop the stand.
void IcoDown::HumanUp() {
    if (!PositionUP) {
        if (icoUp) icoUp->SetActive(false);
        if (icoDown) icoDown->SetActive(true);
        PositionUP = true;
        Lift(FPSimpulse, -kAnchorLift);
        engine::CharacterController* body = BodyOf(Player);
        if (body) {
            body->SetHeight(kStandHeight);
            body->SetEnabled(false);
        }
        Lift(Player, kStandLift);
        if (body) body->SetEnabled(true);
    }
    VariblesGlobal::PositionUP = PositionUP;
}

// ---------------------------------------------------------------- alarm icon

void IcoCamera::Update() {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rect->sizeDelta = {Size, Size};
    const float dt = time().deltaTime;
    if (Size <= kSmallest) SizePlus = kRate * dt;
    if (Size >= kLargest) SizePlus = -kRate * dt;
    Size += SizePlus;
}

}  // namespace game
