#pragma once
// The character gallery: one figure on show at a time, turning slowly on the
// spot and walking with its footsteps; buttons switch figures and go back to
// the main menu.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace engine {
class AudioSource;
}

namespace game {

// One figure on the stand. The figures differ only in their death camera and
// their animation booleans, so those are the two things a kind supplies.
class ChInfoModel : public engine::Behaviour {
public:
    static constexpr float kTurnSpeed = 40.f;  // degrees per second

    std::string AnimT2;                         // the animation playing now
    engine::Ref<engine::AudioSource> StepSound;  // footsteps, on the same object
    float Yrot = 0.f;                           // the turn so far, degrees
    void Fields(engine::FieldBinder& f) override { f("AnimT2", AnimT2)("StepSound", StepSound)("Yrot", Yrot); }
    void Lookups(engine::LookupBinder& l) const override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Turns on exactly this animation boolean; footsteps sound only while walking.
    void SetAnimate(std::string_view name);

protected:
    // The figure's death camera in the chapters; empty: it has none.
    virtual std::string_view DeathCamera() const = 0;
    virtual std::string_view WalkBool() const { return "walk"; }

private:
    // Taken once: read back from the rotation every frame they could flip sides.
    float restX_ = 0.f, restZ_ = 0.f;
};

class ChInfoMa : public ChInfoModel {
    OLDHOUSE_TYPE(ChInfoMa)
protected:
    std::string_view DeathCamera() const override { return "CameraGrandMA"; }
};

class ChInfoPa : public ChInfoModel {
    OLDHOUSE_TYPE(ChInfoPa)
protected:
    std::string_view DeathCamera() const override { return "CameraGrandPA"; }
};

class ChInfoSon : public ChInfoModel {
    OLDHOUSE_TYPE(ChInfoSon)
protected:
    std::string_view DeathCamera() const override { return {}; }
};

class ChInfoDog : public ChInfoModel {
    OLDHOUSE_TYPE(ChInfoDog)
protected:
    std::string_view DeathCamera() const override { return "CameraDogPA"; }
    std::string_view WalkBool() const override { return "isWalking2"; }
};

// The gallery's buttons.
class ChInfoMain : public engine::Behaviour {
    OLDHOUSE_TYPE(ChInfoMain)
public:
    engine::ObjectRef Ma, Pa, Dog, Son;
    void Fields(engine::FieldBinder& f) override { f("Ma", Ma)("Pa", Pa)("Dog", Dog)("Son", Son); }
    void Lookups(engine::LookupBinder& l) const override;

    void Start() override;

    void SelectMa() { Select(Ma); }
    void SelectPa() { Select(Pa); }
    void SelectDog() { Select(Dog); }
    void SelectSon() { Select(Son); }
    void HideAll();
    void BackMenu();

private:
    // Hides all four, then shows this one (again, when it was already up).
    void Select(const engine::ObjectRef& model);
};

}  // namespace game
