#pragma once
// The actors of the bad-end scene: the grandmother and the grandfather, who
// keep turning towards the fallen player and act on the cameras' cues, and
// the grandfather's three dogs, which run to him once he whistles.
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

namespace engine {
class NavMeshAgent;
}

namespace game {

// Keeps one animation boolean on at a time; AnimT2 remembers which, so the
// same cue every frame costs nothing.
void SetAnimate(engine::GameObject& actor, std::string& AnimT2, std::string_view name);

class BadEndActor : public engine::Behaviour {
public:
    static constexpr float kTurnShare = 0.1f;  // of the way to facing the player, per frame
    engine::ObjectRef Player;
    std::string AnimT2;
    void Fields(engine::FieldBinder& f) override { f("Player", Player); }

protected:
    // False (and the actor removed) when the other ending was chosen.
    bool Begin(int ending);
    void TurnTowardsPlayer();
    void SetAnimate(std::string_view name) { game::SetAnimate(gameObject(), AnimT2, name); }
};

class chapter1granny1granny : public BadEndActor {
    OLDHOUSE_TYPE(chapter1granny1granny)
public:
    static inline int Action = 0;  // 1: she attacks (the camera's cue)
    void Start() override;
    void Update() override;
};

class chapter1grandpa1grandpa : public BadEndActor {
    OLDHOUSE_TYPE(chapter1grandpa1grandpa)
public:
    static inline int Action = 0;  // 1 walks up, 2 looks around, 3 stands
    float Timer1 = 2.f;
    float Timer2 = 2.f;
    engine::Vec3 Pos{0.f};
    void Fields(engine::FieldBinder& f) override {
        BadEndActor::Fields(f);
        f("Timer1", Timer1)("Timer2", Timer2);
    }
    void Start() override;
    void Update() override;
};

// A dog trots on the spot until VariblesGlobal::BadEndDog1 calls it, then runs
// to "GrandPa1".
class BadEndDog : public engine::Behaviour {
public:
    void Lookups(engine::LookupBinder& l) const override;
    static constexpr const char* kMaster = "GrandPa1";
    engine::Ref<engine::NavMeshAgent> agent;
    std::string AnimT2;
    int Action = 0;  // 0 waits, 2 runs to the grandfather
    void Start() override;
    void Update() override;

protected:
    explicit BadEndDog(float speed) : speed_(speed) {}
    void SetAnimate(std::string_view name) { game::SetAnimate(gameObject(), AnimT2, name); }

private:
    float speed_;
};

class chapter1dog1 : public BadEndDog {
    OLDHOUSE_TYPE(chapter1dog1)
public:
    chapter1dog1() : BadEndDog(1.f) {}
};

class chapter1dog3 : public BadEndDog {
    OLDHOUSE_TYPE(chapter1dog3)
public:
    chapter1dog3() : BadEndDog(1.f) {}
};

// The fast one: it goes for the player and ends the grandfather's film.
class chapter1dog2 : public BadEndDog {
    OLDHOUSE_TYPE(chapter1dog2)
public:
    float Timer1 = 5.f;
    float Timer2 = 0.7f;
    void Fields(engine::FieldBinder& f) override { f("Timer1", Timer1)("Timer2", Timer2); }
    void Lookups(engine::LookupBinder& l) const override;
    chapter1dog2() : BadEndDog(1.5f) {}
    void Update() override;
};

}  // namespace game
