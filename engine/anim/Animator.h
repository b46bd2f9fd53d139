#pragma once
// Drives a character's visual model from named parameters, the way adversary
// behaviours switch states: booleans that hold a pose while they are on, and
// triggers that play a short one-shot pose and reset themselves. The parameters
// and their poses come from content/animators/<controller>.json.
//
// The pose goes onto a child of this object (the child named by `model`, or the
// first child), as an offset from that child's rest pose, so the behaviour keeps
// moving and turning the object itself. Poses fade in and out over the
// controller's blend time; the animation system applies them each frame.
#include "engine/anim/Pose.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;
class GameObject;

class Animator : public Component {
    OLDHOUSE_TYPE(Animator)
public:
    std::string controller;  // content/animators/<controller>.json
    std::string model;       // path of the posed child below this object; empty: the first child
    void Fields(FieldBinder& f) override { f("controller", controller)("model", model); }
    std::optional<std::string> Validate() const override;

    // An unknown name is ignored and logged once per controller and name.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // The trigger plays at the next animation step and then reads false again.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    // Turns name on and every other boolean off: one state at a time.
    void SetOnlyBool(std::string_view name);
    // Switches to another controller; its parameters start from their defaults.
    void SetController(std::string name);

    // Null while the controller has not been read yet or could not be read.
    const AnimatorController* controllerData() const { return data_; }
    // The child being posed, once found.
    GameObject* modelObject() const { return model_.Get(); }

    // One animation step; the animation system calls it.
    void Advance(float deltaTime);

protected:
    void OnStateChanged() override;

private:
    struct BoolState {
        bool value = false;
        float weight = 0.f;  // 0..1, how far the pose has faded in
        float time = 0.f;    // seconds since it was last turned on
    };

    // Reads the controller on first use; false when there is none to use.
    bool Bind() const;
    int BoolIndex(std::string_view name) const;
    int TriggerIndex(std::string_view name) const;
    GameObject* FindModel();
    void Apply(const PoseOffset& offset);

    // Binding happens lazily, also from const getters; these are its cache.
    mutable const AnimatorController* data_ = nullptr;
    mutable bool bindTried_ = false;
    mutable std::vector<BoolState> bools_;
    mutable std::vector<uint8_t> triggers_;  // set and waiting for the next step

    int oneShot_ = -1;  // the trigger playing, or -1
    float oneShotTime_ = 0.f;
    ObjectRef model_;
    Vec3 restPosition_{0.f};
    Quat restRotation_ = IdentityQuat();
    bool atRest_ = true;
    bool tracked_ = false;  // known to the animation system
    bool warnedNoModel_ = false;
};

}  // namespace engine
