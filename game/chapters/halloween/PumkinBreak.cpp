/*
 * Turns a tap with a breaking tool, or a bullet, into one broken pumpkin and then plays out its
 * debris. Both routes end in PumkinBreak::TakeObject, which spawns the sound and the pieces,
 * raises the shared HalloweenGlobal::PumkinBreakCol, reports the new count and lets _GetEnergetik
 * decide about a drink. PumkinBoom pushes the pieces apart once, then a single countdown freezes,
 * sinks and removes them.
 */
#include "game/chapters/halloween/PumkinBreak.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/chapters/halloween/Setup.h"
#include "game/core/HalloweenGlobal.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

#include <array>

namespace game {

namespace {
constexpr float kReach = 5.f;
constexpr const char* kBreakSound = "Sound/SoundBreakPump";
constexpr const char* kPieces = "PumpBoom";
constexpr const char* kDrink = "BankaEnergy";
constexpr float kDrinkAbove = 0.3f;

constexpr float kFreezeAt = 5.f;  // seconds left when the pieces stop flying
constexpr float kSinkFrom = 2.f;  // seconds left when they start to sink
constexpr float kSinkPerFrame = 0.003f;
}  // namespace

// ---------------------------------------------------------------- the pumpkin

PumkinBreak::PumkinBreak() : ClickItem(ClickRow{.reach = kReach, .described = false}) {}

void PumkinBreak::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("scene", scene)("Click", Click);
}

// Declares the sound and templates that TakeObject and _GetEnergetik instantiate; a new spawn
// there needs its entry here too.
void PumkinBreak::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Sound(kBreakSound).Template(kPieces).Template(kDrink);
    DeclareInfobox(l);
}

void PumkinBreak::Start() {
    ClickItem::Start();
    // The count is this scene's: it starts from nothing with the pumpkins.
    HalloweenGlobal::PumkinBreakCol = 0;
    // Zero makes the first break pay out: _GetEnergetik lowers it to -1, which is not above 0.
    VariblesGlobal::PumpkinEnergy = 0;
    scene = world().activeSceneName();
}

bool PumkinBreak::BreakerHeld() {
    for (const char* breaker : {"Axe", "Molotok", "Crowbar", "Knife"})
        if (item::Holding(breaker)) return true;
    return false;
}

// True ends the press here: silently when out of reach, after the hint when no breaker is held.
// Only a press within reach with a breaker in hand returns false and goes on.
bool PumkinBreak::PressHandled() {
    if (!click::PlayerWithin(*this, Player, kReach)) return true;
    if (BreakerHeld()) return false;
    ShowInfobox(*this, VariblesGlobalText::Text78);
    return true;
}

// A bullet goes straight to TakeObject, so neither reach nor the held tool matters on this route.
void PumkinBreak::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("bullet")) TakeObject();
}

void PumkinBreak::TakeObject() {
    if (Click != 0) return;
    Click = 1;
    const engine::Vec3 at = transform().position();
    Instantiate(kBreakSound, at, engine::IdentityQuat());
    Instantiate(kPieces, at, transform().rotation());
    // Raised before the report, so the milestones and the spoken text both get a number that
    // includes this pumpkin.
    ++HalloweenGlobal::PumkinBreakCol;
    // The Halloween chapter's own hunt has milestones instead of a spoken count.
    if (PumpkinMilestones* milestones = PumpkinMilestones::instance.Get())
        milestones->Broken(HalloweenGlobal::PumkinBreakCol, at);
    else
        ShowInfobox(*this, VariblesGlobalText::Text79 + " " + std::to_string(HalloweenGlobal::PumkinBreakCol));
    _GetEnergetik();
    DeactivateAndDestroy(&gameObject());
}

// The counter is shared by all pumpkins. Breaks 1 to 4 find it at 0, 3, 2 and 1 and lower it to
// -1, 2, 1 and 0, so the 1st and the 4th spawn a drink and set it back to 3.
void PumkinBreak::_GetEnergetik() {
    if (--VariblesGlobal::PumpkinEnergy > 0) return;
    VariblesGlobal::PumpkinEnergy = kDrinkEvery;
    Instantiate(kDrink, transform().position() + engine::Vec3(0.f, kDrinkAbove, 0.f), engine::IdentityQuat());
}

OLDHOUSE_CLICK_ITEM(PumkinBreak)
OLDHOUSE_OPERATION(PumkinBreak, _GetEnergetik)

// ---------------------------------------------------------------- the pieces

void PumkinBoom::Fields(engine::FieldBinder& f) {
    f("O1", O1)("O2", O2)("O3", O3)("TimerDestroy", TimerDestroy)("Speed1", Speed1)("Speed2", Speed2)(
        "Speed3", Speed3)("Speed4", Speed4)("State", State);
}

void PumkinBoom::Start() {
    engine::Random& rng = random();
    for (float* speed : {&Speed1, &Speed2, &Speed3, &Speed4}) *speed = static_cast<float>(rng.Range(100, 300));
    const engine::Transform& t = transform();
    // The forces are worked out from the main piece's axes before any piece is detached: left,
    // right, back and forward, each with its own random strength.
    const std::array<std::pair<engine::GameObject*, engine::Vec3>, 4> pushes{{
        {&gameObject(), -t.right() * Speed1},
        {O1.Get(), t.right() * Speed2},
        {O2.Get(), -t.forward() * Speed3},
        {O3.Get(), t.forward() * Speed4},
    }};
    for (const auto& [piece, force] : pushes) {
        if (!piece) continue;
        // Each piece flies on its own, not carried by the main one.
        if (piece != &gameObject()) piece->transform().SetParent(nullptr);
        item::GiveBody(*piece).AddForce(force);
    }
}

void PumkinBoom::Update() {
    TimerDestroy -= time().deltaTime;
    engine::GameObject* pieces[] = {&gameObject(), O1.Get(), O2.Get(), O3.Get()};
    // State lets the freeze run once. A kinematic body no longer answers to forces or gravity, so
    // from here on only the Translate below moves the pieces.
    if (State == 0 && TimerDestroy <= kFreezeAt) {
        State = 1;
        for (engine::GameObject* piece : pieces)
            if (piece)
                if (auto* body = piece->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    }
    if (TimerDestroy <= kSinkFrom)
        for (engine::GameObject* piece : pieces)
            if (piece) piece->transform().Translate({0.f, -kSinkPerFrame, 0.f}, engine::Space::World);
    if (TimerDestroy <= 0.f) {
        // Start detached these three, so destroying the main piece would not take them along.
        for (engine::GameObject* piece : {O1.Get(), O2.Get(), O3.Get()})
            if (piece) DeactivateAndDestroy(piece);
        DeactivateAndDestroy(&gameObject());
    }
}

OLDHOUSE_REGISTER(PumkinBoom)

}  // namespace game
