#pragma once
// The hand controller of the classic chapters, one per chapter scene. Every
// frame it casts the aim ray (crosshair and label), classifies the ground under
// the player, keeps a few HUD pieces in step with the global state, runs the
// energy-drink timer, and shows the item named by VariblesGlobal::SelectObject
// in the hand, putting an item back into the world when it is dropped or
// swapped.
//
// Items never draw themselves in the hand: a pick-up writes its selection name
// and hides its world item; this controller does the rest. What each selection
// name means is one row of the item table (ItemTable.h). Each job of the frame
// is a small part of its own under hand/.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/items/ItemTable.h"
#include "game/items/hand/AimRay.h"
#include "game/items/hand/HeldView.h"
#include "game/items/hand/Selection.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

namespace game {

class mPricel;

class MeHuman : public engine::Behaviour {
    OLDHOUSE_TYPE(MeHuman)
public:
    // The hand of the current scene, or none.
    static inline engine::Ref<MeHuman> instance;

    // Set on the scene.
    engine::ObjectRef _BoneHand;        // the hand bone the skull is held by
    std::string _LoadGoldPumpkin;       // templates copied into the world when
    std::string _LoadCandle;            // a held pumpkin or candle is dropped
    // The world axe and hammer: their pick-ups register the picked object here,
    // because unlike the other items they are not found by one fixed name.
    engine::ObjectRef gm_axe;
    engine::ObjectRef gm_molotok;
    void Fields(engine::FieldBinder& f) override {
        f("_BoneHand", _BoneHand)("_LoadGoldPumpkin", _LoadGoldPumpkin)("_LoadCandle", _LoadCandle);
    }
    void Lookups(engine::LookupBinder& l) const override;

    // Found when the controller is created.
    engine::ObjectRef Player;                // "FPSController"
    engine::ObjectRef MyHand;                // "FPSHand2", carries the hand's animator
    engine::ObjectRef FPSimpulse;            // the drop anchor
    engine::ObjectRef FirstPersonCharacter;  // the camera: origin of the aim ray
    engine::ObjectRef TextDeskObject;        // the label under the crosshair
    engine::ObjectRef IcoShoot, IcoDropDown, IcoBullet, IcoAim, CanvasBlood, icoDownUp;
    engine::Ref<game::mPricel> mPricel;
    engine::Ref<engine::MeshRenderer> Ruka;  // the arm mesh of "newArm"
    engine::ObjectRef gm_SkullKrestraj;      // the skull in the hand while "Horcrux" is held

    // The hand pose last applied; empty: none, so the next SetAnimate applies its pose.
    std::string AnimT2;

    // Sets the pose true and the other three false, unless it is the pose last applied.
    void SetAnimate(std::string_view AnimT);
    // Stops the navigation agent on this object and puts both at the point.
    void TeleporteT(const engine::Vec3& PosTeleport);

    // The held model and the world item of a selection name (null when the
    // scene has none, or the name is not in the table).
    engine::GameObject* HeldModel(std::string_view selection) const;
    engine::GameObject* WorldItem(std::string_view selection) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindSceneObjects();
    void SyncHud();

    engine::Ref<engine::Animator> handAnimator_;
    hand::AimRay aim_;
    hand::Selection selection_;
    hand::HeldView held_{*this};
};

}  // namespace game
