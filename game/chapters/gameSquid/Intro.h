#pragma once
// "gameSquidStart": twelve seconds of the grandparents walking in while the
// drums fade up, then the contest loads. GSS_Grand starts walking after a
// moment; GSS_GrandOrig (a classic grandmother rig, with all its booleans)
// walks at once.
#include "engine/core/Object.h"
#include "game/chapters/gameSquid/SquidKit.h"

namespace engine {
class AudioSource;
}

namespace game {

class GSS_Controller : public engine::Behaviour {
    OLDHOUSE_TYPE(GSS_Controller)
public:
    static constexpr float kMusicFromSecond = 5.f;
    static constexpr float kLoadAtSecond = 12.f;
    static constexpr float kLoadDelay = 0.2f;
    engine::ObjectRef _Canvas;
    engine::Ref<engine::AudioSource> _AudioSource;

    void Fields(engine::FieldBinder& f) override { f("_Canvas", _Canvas)("_AudioSource", _AudioSource); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

private:
    engine::Routine FadeMusicIn();
    engine::Routine LoadContest();
};

// Walks to _PointGo: GSS_Grand after startDelay seconds, GSS_GrandOrig at once.
class GSS_Walker : public squid::Walker {
public:
    engine::ObjectRef _PointGo;
    void Fields(engine::FieldBinder& f) override { f("_PointGo", _PointGo)("_State", _State); }
};

class GSS_Grand : public GSS_Walker {
    OLDHOUSE_TYPE(GSS_Grand)
public:
    static constexpr float kStartDelay = 4.f;
    void Start() override;

private:
    engine::Routine WalkLater();
};

class GSS_GrandOrig : public GSS_Walker {
    OLDHOUSE_TYPE(GSS_GrandOrig)
public:
    void Start() override;
};

}  // namespace game
