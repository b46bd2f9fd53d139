#pragma once
// A knocked-down bot: the bot's object is switched off and this loose body lies
// in its place. Once its wait is over, the bot gets up again, where it fell,
// the first moment nobody is near or looking: the player more than 10 units
// away and the body more than 100 degrees off the camera's facing.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BotEnemyRagDoll : public engine::Behaviour {
    OLDHOUSE_TYPE(BotEnemyRagDoll)
public:
    static constexpr float kUnseenDistance = 10.f;
    static constexpr float kUnseenAngle = 100.f;

    engine::Ref<engine::Rigidbody> _Body;  // what the push moves; set on the template
    engine::Vec3 _Power{0.f};
    engine::ObjectRef _Parent;             // the bot's object
    float _TimeWait = 60.f;

    void Fields(engine::FieldBinder& f) override {
        f("_Body", _Body)("_Power", _Power)("_Parent", _Parent)("_TimeWait", _TimeWait);
    }
    void Start() override;
    void Update() override;

private:
    bool Unwatched() const;
};

}  // namespace game
