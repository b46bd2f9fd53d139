#pragma once
// The chapter's opening, on two cameras that play clips (H_PromoCamera1,
// H_PromoCamera2) whose events call the steps here. The first flies from the
// street over the yard to the house while a grandmother walks to the cage;
// a white flash, and the second shows the grandparents searching and four
// skeletons running out. A second flash ends it: the adversaries may move,
// the HUD takes touches again, and the opening's objects ("Promo") go. The
// SKIP button (H_SkipButton, Space) ends it the same way at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <span>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class Image;
class NavMeshAgent;
}  // namespace engine

namespace game {

// A figure of the opening that runs or walks to _PositionGo, playing one
// animation boolean out of its own set.
class PromoWalker : public engine::Behaviour {
public:
    engine::ObjectRef _PositionGo;
    std::string AnimT2;

    void Fields(engine::FieldBinder& f) override { f("_PositionGo", _PositionGo)("AnimT2", AnimT2); }
    void SetAnimate(std::string_view name);

protected:
    PromoWalker(std::span<const char* const> booleans, const char* moving) : booleans_(booleans), moving_(moving) {}
    void Go();

private:
    std::span<const char* const> booleans_;
    const char* moving_;
};

inline constexpr const char* kGrannyBooleans[] = {"die", "search", "idle", "attack", "walk"};
inline constexpr const char* kSkeletonBooleans[] = {"walk", "die", "run", "attack", "idle", "yelling"};

// Walks to its point when it starts (also the freed grandmother's walk to the shed).
class H_PromoGrandGo : public PromoWalker {
    OLDHOUSE_TYPE(H_PromoGrandGo)
public:
    H_PromoGrandGo() : PromoWalker(kGrannyBooleans, "walk") {}
    void Start() override { Go(); }
};

// Runs to its point whenever it is shown.
class H_SkeletPromo : public PromoWalker {
    OLDHOUSE_TYPE(H_SkeletPromo)
public:
    H_SkeletPromo() : PromoWalker(kSkeletonBooleans, "run") {}
    void OnEnable() override { Go(); }
};

// What ending the opening gives back, shared by the skip and the cameras.
struct IntroHold {
    engine::Ref<engine::Image> _Joystick1, _Joystick2;
    engine::ObjectRef _PanelBlock, _Promo;

    void Bind(engine::FieldBinder& f);
    void Release(const engine::Behaviour& by) const;
};

class H_SkipButton : public engine::Behaviour {
    OLDHOUSE_TYPE(H_SkipButton)
public:
    IntroHold hold;

    void Fields(engine::FieldBinder& f) override { hold.Bind(f); }
    void _SkipButton();
};

class HPromoCamera2;

class HPromoCamera : public engine::Behaviour {
    OLDHOUSE_TYPE(HPromoCamera)
public:
    static constexpr float kFlash = 1.f;  // the white flash, then the next shot

    IntroHold hold;
    engine::Ref<HPromoCamera2> _PromoCamera2;
    engine::ObjectRef _SkipButton;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void _ClosePromo();

private:
    engine::Routine ToSecondCamera();
};

class HPromoCamera2 : public engine::Behaviour {
    OLDHOUSE_TYPE(HPromoCamera2)
public:
    IntroHold hold;
    engine::ObjectRef _Ma, _Pa, _MaPos, _PaPos, _Skelet1, _Skelet2, _Skelet3, _Skelet4, _ButtonSkip;
    std::string AnimT2;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void _SetPos();
    void _ClosePromo();

private:
    engine::Routine End();
    void ShowSkeletons(bool shown);
    bool posSet_ = false;
};

}  // namespace game
