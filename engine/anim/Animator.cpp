/*
 * Turns named booleans and triggers into one pose offset on a child model. The setters only record
 * what is wanted; Advance, called by the AnimationSystem, fades the weights, sums the weighted
 * poses and hands the total to Apply. Bind comes before any use of the parameter lists, so each
 * entry point goes through it, directly or by way of the index lookups. The rest pose captured by
 * FindModel is the base for every write, so offsets do not pile up from step to step.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"

namespace engine {

OLDHOUSE_REGISTER(Animator)

std::optional<std::string> Animator::Validate() const {
    if (!Resources::IsSafeResourcePath(controller))
        return "field \"controller\": expected the name of a file under content/animators/, got \"" + controller + "\"";
    return std::nullopt;
}

void Animator::OnStateChanged() {
    // A second Track would put this animator in the system's list twice and advance it twice per
    // frame.
    if (tracked_ || !enabled() || !gameObject().activeInHierarchy()) return;
    if (auto* system = world().system<AnimationSystem>()) {
        system->Track(*this);
        tracked_ = true;
    }
}

void Animator::SetController(std::string name) {
    controller = std::move(name);
    data_ = nullptr;
    bindTried_ = false;
    // The index refers to the old controller's triggers, so it must not outlive them. The bool and
    // trigger states are rebuilt by the next Bind.
    oneShot_ = -1;
}

bool Animator::Bind() const {
    if (bindTried_) return data_ != nullptr;
    // Set before anything can fail, so a failed attempt is not repeated on every call;
    // SetController clears it. Changing the controller field alone has no effect once this is set.
    bindTried_ = true;
    if (controller.empty()) {
        Log::Error("Animator on \"" + gameObject().Path() + "\": names no controller (field \"controller\")");
        return false;
    }
    auto* system = world().system<AnimationSystem>();
    data_ = system ? system->Controller(controller) : nullptr;
    if (!data_) return false;
    // Sized from the controller, so one index addresses both a parameter and its state here.
    bools_.assign(data_->bools.size(), {});
    for (size_t i = 0; i < bools_.size(); ++i) {
        bools_[i].value = data_->bools[i].defaultValue;
        // A default pose is already in place when the object appears, not faded in.
        bools_[i].weight = bools_[i].value ? 1.f : 0.f;
    }
    triggers_.assign(data_->triggers.size(), 0);
    return true;
}

int Animator::BoolIndex(std::string_view name) const {
    if (!Bind()) return -1;
    const int i = data_->FindBool(name);
    if (i < 0) data_->WarnUnknown(name, "bool");
    return i;
}

int Animator::TriggerIndex(std::string_view name) const {
    if (!Bind()) return -1;
    const int i = data_->FindTrigger(name);
    if (i < 0) data_->WarnUnknown(name, "trigger");
    return i;
}

// Only the wanted value changes here; Advance moves the weight. A pose turned on again in mid-fade
// keeps its weight and time and carries on without a jump.
void Animator::SetBool(std::string_view name, bool value) {
    const int i = BoolIndex(name);
    if (i < 0) return;
    BoolState& b = bools_[static_cast<size_t>(i)];
    // A pose that had faded out starts its movement from the beginning.
    if (value && !b.value && b.weight == 0.f) b.time = 0.f;
    b.value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = BoolIndex(name);
    return i >= 0 && bools_[static_cast<size_t>(i)].value;
}

void Animator::SetOnlyBool(std::string_view name) {
    if (!Bind()) return;
    const int on = BoolIndex(name);
    // The boolean named is skipped rather than cleared, so one that is already on keeps its
    // movement going.
    for (size_t i = 0; i < bools_.size(); ++i)
        if (static_cast<int>(i) != on) bools_[i].value = false;
    if (on >= 0) SetBool(name, true);
}

// A flag, not a queue: setting it twice before a step plays the pose once.
void Animator::SetTrigger(std::string_view name) {
    if (const int i = TriggerIndex(name); i >= 0) triggers_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = TriggerIndex(name); i >= 0) triggers_[static_cast<size_t>(i)] = 0;
}

bool Animator::GetTrigger(std::string_view name) const {
    const int i = TriggerIndex(name);
    return i >= 0 && triggers_[static_cast<size_t>(i)] != 0;
}

GameObject* Animator::FindModel() {
    if (GameObject* m = model_.Get()) return m;
    const Transform& self = transform();
    Transform* found = model.empty() ? self.GetChild(0) : self.Find(model);
    if (!found) {
        if (!warnedNoModel_) {
            warnedNoModel_ = true;
            Log::Warning("Animator on \"" + gameObject().Path() + "\": " +
                         (model.empty() ? std::string("no child to pose") : "no child \"" + model + "\" to pose"));
        }
        return nullptr;
    }
    // The child's local pose at this moment becomes the rest pose, so it has to be read before any
    // offset is written. If the reference comes back empty later, the search and the capture run
    // again.
    model_ = &found->gameObject();
    restPosition_ = found->localPosition();
    restRotation_ = found->localRotation();
    atRest_ = true;
    return model_.Get();
}

void Animator::Advance(float dt) {
    if (!Bind()) return;
    const AnimatorController& c = *data_;
    // The share of a full fade done in this step: dt 0.05 with a blend of 0.2 gives 0.25, so four
    // steps. A blend of 0 switches at once.
    const float fade = c.blendTime > 0.f ? dt / c.blendTime : 1.f;

    PoseOffset offset;
    for (size_t i = 0; i < bools_.size(); ++i) {
        BoolState& b = bools_[i];
        b.weight = b.value ? std::min(1.f, b.weight + fade) : std::max(0.f, b.weight - fade);
        if (b.weight <= 0.f) continue;
        b.time += dt;
        offset.Add(EvaluatePose(c.bools[i].pose, b.time), b.weight);
    }

    // The first trigger set since the last step plays; any others set with it are spent.
    int fired = -1;
    for (size_t i = 0; i < triggers_.size(); ++i) {
        if (triggers_[i] && fired < 0) fired = static_cast<int>(i);
        triggers_[i] = 0;
    }
    if (fired >= 0) {
        // A new trigger replaces the one-shot in progress, which is cut off without fading out.
        oneShot_ = fired;
        oneShotTime_ = 0.f;
    }
    if (oneShot_ >= 0) {
        const AnimatorParameter& t = c.triggers[static_cast<size_t>(oneShot_)];
        oneShotTime_ += dt;
        if (oneShotTime_ >= t.duration) {
            oneShot_ = -1;
        } else {
            // Fades in and out within its own length, however short.
            const float edge = std::min(c.blendTime, t.duration * 0.5f);
            const float left = t.duration - oneShotTime_;
            const float weight = edge > 0.f ? Clamp01(std::min(oneShotTime_, left) / edge) : 1.f;
            offset.Add(EvaluatePose(t.pose, oneShotTime_), weight);
        }
    }
    Apply(offset);
}

void Animator::Apply(const PoseOffset& offset) {
    GameObject* m = FindModel();
    if (!m) return;
    // At rest the model is written once and then left alone, so it does not look
    // moved to anything that watches transforms.
    if (offset.IsZero()) {
        if (atRest_) return;
        atRest_ = true;
        m->transform().SetLocalPosition(restPosition_);
        m->transform().SetLocalRotation(restRotation_);
        return;
    }
    atRest_ = false;
    // The turn is applied on the left of both rest values, so it works in the parent's axes and
    // swings the model about the parent's origin, not its own.
    const Quat turn = EulerDegrees(offset.euler);
    m->transform().SetLocalPosition(offset.position + turn * restPosition_);
    m->transform().SetLocalRotation(turn * restRotation_);
}

}  // namespace engine
