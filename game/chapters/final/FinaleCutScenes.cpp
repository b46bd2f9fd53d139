/*
 * Drives the two endings of a chapter: a camera that turns by stages, a walking shot with its own
 * pans, and a trigger for each ending. Both triggers go through FinaleTrigger: Start calls
 * Prepare, a touch by the right object calls ArriveOnce, and that calls Arrive to show the panel
 * while Update fades the engine. The walking ending stays in the scene only when
 * VariblesGlobal::game1_Final is 1.
 */
#include "game/chapters/final/FinaleCutScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Primitives.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

using finale::FindHidden;
using finale::SetTextOf;
using finale::Show;

OLDHOUSE_REGISTER(CameraFinish)
OLDHOUSE_REGISTER(trigger)
OLDHOUSE_REGISTER(Game1Finish2)
OLDHOUSE_REGISTER(game1trigger2finish)

namespace {

constexpr const char* kDoors[] = {"door1", "door2", "door3"};

}  // namespace

// ---------------------------------------------------------------- CameraFinish

void CameraFinish::Update() {
    const float dt = time().deltaTime;
    // The crash through the gate: two boxes' worth, half a second apart.
    const float crashBefore = Time2;
    Time2 -= dt;
    // Time2 keeps falling past zero, and comparing its value before and after the step makes each
    // sound play in the one frame that crosses its mark. From 1.1 the first comes after about 1.1
    // seconds and the second after about 1.6.
    if (crashBefore > 0.f && Time2 <= 0.f)
        Instantiate("Sound/SoundBoxCrash", transform().position(), engine::IdentityQuat());
    if (crashBefore > -0.5f && Time2 <= -0.5f)
        Instantiate("Sound/SoundBoxCrash2", transform().position(), engine::IdentityQuat());

    // The turn waits here, but the crash above must not, so its countdown comes before this
    // return.
    if (Time1 > 0.f) {
        Time1 -= dt;
        return;
    }
    const engine::Quat to = engine::EulerDegrees(0.f, Angle, 0.f);
    // Each frame covers a share of the angle that is left, so the turn slows as it nears its
    // target. At Speed 0.9 and a frame of 0.02 seconds the share is 1.8 percent.
    const engine::Quat turned = glm::slerp(transform().localRotation(), to, dt * Speed);
    transform().SetLocalRotation(turned);
    // The stages read the turn from the quaternion itself: below 0.5 the camera
    // has swung past the house, above 0.735 it faces the road.
    if (turnStage_ == 0 && turned.y < 0.5f) {
        // For a turn about y alone, y is the sine of half the yaw, so 0.5 means 60 degrees. The
        // new target of 95 then brings the camera back the other way.
        turnStage_ = 1;
        Angle = 95.f;
        Speed = 0.9f;
    } else if (turnStage_ == 1 && turned.y > 0.735f) {
        // 0.735 is a yaw of about 94.6 degrees, just short of the 95 aimed at. A mark at 95 itself
        // might never be passed, because the turn only creeps up to its target. From here it eases
        // back to 90.
        turnStage_ = 2;
        Angle = 90.f;
        Speed = 0.9f;
    }
}

void CameraFinish::Lookups(engine::LookupBinder& l) const {
    l.Sound("Sound/SoundBoxCrash").Sound("Sound/SoundBoxCrash2");
}

// ---------------------------------------------------------------- FinaleTrigger

void FinaleTrigger::Prepare(const char* engineObject, const char* winText, const char* menuText,
                            const engine::Ref<engine::Text>& rateText) {
    // The source is only looked up here; Update leaves it alone until arrival.
    engine_ = finale::FindSound(*this, engineObject);
    SetTextOf(Find(winText), VariblesGlobalText::Text29);
    if (engine::Text* rate = rateText.Get()) rate->SetText(VariblesGlobalText::Text30);
    SetTextOf(Find(menuText), VariblesGlobalText::Text31);
}

void FinaleTrigger::ArriveOnce() {
    if (arrived_) return;
    // Trigger and collision callbacks can both report the same arrival, so the flag lets the first
    // through and drops the rest.
    arrived_ = true;
    Arrive();
}

// Once there, the car's engine dies away.
void FinaleTrigger::Update() {
    // At 1 per second, an engine at full volume is silent after one second.
    if (arrived_) finale::FadeOut(engine_, 1.f, time().deltaTime);
}

// ---------------------------------------------------------------- trigger

void trigger::Start() {
    // The texts and the picture are looked up before the panels are hidden. Lookups see active
    // objects only, so any of them lying inside a panel would not be found afterwards.
    Prepare("BMWX54", "FinishText", "TextMain", TextRate);
    imageText_ = Find("ImageText");
    panel_ = FindHidden(*this, "Panel");
    panel2_ = FindHidden(*this, "Panel2");
}

void trigger::OnTriggerEnter(engine::Collider& other) {
    // A trigger contact is matched by tag, while the collision below is matched by name.
    if (other.gameObject().CompareTag("Player")) ArriveOnce();
}

void trigger::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->name() == "Player") ArriveOnce();
}

void trigger::Arrive() { Show(panel_); }

// The title alone first; five seconds later its picture gives way to the buttons.
void trigger::Update() {
    // This override replaces the base Update, so without this call the engine would not fade.
    FinaleTrigger::Update();
    if (!arrived() || panel2Shown_) return;
    sinceArrival_ += time().deltaTime;
    if (sinceArrival_ < kPanel2After) return;
    panel2Shown_ = true;
    DeactivateAndDestroy(imageText_.Get());
    Show(panel2_);
}

void trigger::Lookups(engine::LookupBinder& l) const {
    l.Object("BMWX54").Object("FinishText").Object("TextMain");
    l.Object("Panel").Object("Panel2").Object("ImageText");
}

// ---------------------------------------------------------------- Game1Finish2

namespace {

// The look point's pan along x: seconds, metres per second.
constexpr finale::Pan kYardPans[] = {
    {1.5f, {-40.f, 0.f, 0.f}}, {3.f, {0.f, 0.f, 0.f}}, {3.f, {50.f, 0.f, 0.f}}, {4.f, {-35.f, 0.f, 0.f}}};

}  // namespace

// The pans move the look point by -60, 0, +150 and -140, which leaves it about 50 towards -x after
// 11.5 seconds. The timeline keeps a view of the array, not a copy, so the array has to outlive
// the shot.
Game1Finish2::Game1Finish2() : WalkingShot({"treeStump1", "CameraFinal2", "CameraFinal2Look", kYardPans}) {}

// The front door's exit sets game1_Final to 1 and the car's sets it to 0, so after the car escape
// this object removes itself.
void Game1Finish2::Start() { Begin(VariblesGlobal::game1_Final == 1); }

// The way out opens as the camera swings back to the house.
void Game1Finish2::PhaseEnded(int next) {
    // Phase 3 begins about 7.5 seconds in, when the first three pans are over. Phases only move
    // forward, so this happens once.
    if (next == 3)
        for (const char* door : kDoors) DeactivateAndDestroy(Find(door));
}

void Game1Finish2::Lookups(engine::LookupBinder& l) const {
    DeclareShot(l);
    for (const char* door : kDoors) l.Object(door);
}

// ---------------------------------------------------------------- game1trigger2finish

void game1trigger2finish::Start() {
    // Only the drawing is switched off; the object stays active.
    if (auto* shape = gameObject().GetComponent<engine::MeshRenderer>()) shape->SetEnabled(false);
    Prepare("Final2Promo", "FinishText2", "TextMain2", TextRate2);
    // A panel set in the scene is kept as it is. The search hides what it finds, and it comes
    // after Prepare so that texts inside the panel can still be found.
    if (!Panel3) Panel3 = FindHidden(*this, "Panel3");
}

void game1trigger2finish::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() == "Final2Promo") ArriveOnce();
}

void game1trigger2finish::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->name() == "Final2Promo") ArriveOnce();
}

void game1trigger2finish::Arrive() { Show(Panel3); }

void game1trigger2finish::Lookups(engine::LookupBinder& l) const {
    l.Object("Final2Promo").Object("FinishText2").Object("TextMain2");
    // Declared under the same condition as Start uses, so a panel set in the scene needs no object
    // of that name.
    if (!Panel3) l.Object("Panel3");
}

}  // namespace game
