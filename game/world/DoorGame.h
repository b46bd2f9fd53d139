#pragma once
// The chapter doors held shut by a live cable: whatever the player holds, a
// press only rattles them until the chapter's flag says the red cable is cut.
// An adversary that touches a closed one opens it; nothing closes it again.
#include "game/world/SwingDoor.h"

namespace game {

class CableDoor : public SwingDoor {
public:
    void Lookups(engine::LookupBinder& l) const override;
    // Starts with the cable live (the flag back at 0) and in the scene's pose.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    // The chapter flag: 1 once the cable is cut.
    virtual int& CableCut() const = 0;
    // What a press on the live door tells the player, besides the rattle.
    virtual void ExplainLocked() {}
    void Press() override;

private:
    void BotArrives();
};

// Chapter 1.
class DoorGame1 : public CableDoor {
    OLDHOUSE_TYPE(DoorGame1)
protected:
    int& CableCut() const override;
};

// Chapter 2: also says how to get the door open, on every try.
class DoorGame2 : public CableDoor {
    OLDHOUSE_TYPE(DoorGame2)
    void Lookups(engine::LookupBinder& l) const override;
protected:
    int& CableCut() const override;
    void ExplainLocked() override;
};

}  // namespace game
