/*
 * Resets the hunt's shared state when the chapter starts and, as pumpkins break, fires two
 * one-time events. The once-only guards are shared values, SkeletonKing::_GlobalState and
 * HalloweenGlobal::_StateKey, not fields of PumpkinMilestones.
 */
#include "game/chapters/halloween/Setup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/HalloweenGlobal.h"
#include "game/enemies/Skeleton.h"
#include "game/world/Door.h"

namespace game {

void LoadHelloween::Start() {
    HalloweenGlobal::Reset();
    SkeletonKing::_GlobalState = 0;
    engine::ObjectRef* doors[] = {&_Door1, &_Door2, &_Door3};
    // The roll must stay within 0 to 2, the indices of doors; an unset door leaves all three as
    // they were.
    if (engine::GameObject* open = doors[random().Range(0, 3)]->Get()) {
        engine::Vec3 euler = open->transform().eulerAngles();
        euler.y = 0.f;
        open->transform().SetEulerAngles(euler);
    }
}

void PumpkinMilestones::Lookups(engine::LookupBinder& l) const {
    for (const std::string& door : doors) l.Object(door);
    l.Sound(wakeSound).Object(revealed).Template(mark);
}

void PumpkinMilestones::OnDestroy() {
    // Clears the pointer only if it is still this one, so a successor whose Awake has already run
    // stays registered.
    if (instance.Get() == this) instance = nullptr;
}

void PumpkinMilestones::Broken(int broken, const engine::Vec3& at) {
    // Strictly above: with wakeAfter at 10 the 11th pumpkin wakes him, whereas the reveal below
    // uses >= and comes with the 20th.
    if (broken > wakeAfter && SkeletonKing::_GlobalState == 0) {
        SkeletonKing::_GlobalState = 1;
        for (const std::string& name : doors)
            if (engine::GameObject* go = Find(name))
                if (auto* door = go->GetComponent<Door>()) door->_OpenDoor();
        Instantiate(wakeSound, at, engine::IdentityQuat());
    }
    if (broken >= revealAt && HalloweenGlobal::_StateKey == 0) {
        HalloweenGlobal::_StateKey = 1;
        if (engine::GameObject* go = Find(revealed)) go->transform().SetPosition(at);
        Instantiate(mark, at, engine::IdentityQuat());
    }
}

OLDHOUSE_REGISTER(LoadHelloween)
OLDHOUSE_REGISTER(PumpkinMilestones)

}  // namespace game
