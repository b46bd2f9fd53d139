#pragma once
// The house's surveillance cameras: trigger volumes that report a player
// walking in to the grandfather, but only while he stands at his post in
// front of the monitors. Most show the camera icon on the HUD and call him to
// the player; Zone1 and Zone2 go blind once their red cable is cut; Zone3 and
// Zone5 watch the exit and, having seen the player, let the exit door open;
// Zone5 sends him to one of three points of its own instead.
#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace game {

struct GrandfatherCalls;

struct ZoneTraits {
    const int* cameraCut;    // this camera's cable flag; none: it cannot be cut
    bool showsIcon;
    const char* iconParent;  // an object by name; none: the HUD canvas
    bool watchesExit;        // keeps "doorExit2" shut until it has seen the player
    int command;             // what it tells the grandfather; 0: nothing
};

class CameraZone : public engine::Behaviour {
public:
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The grandfather the zones command: the Nightmare one in Nightmare mode.
    static GrandfatherCalls Grandfather();

protected:
    explicit CameraZone(const ZoneTraits& traits) : traits_(traits) {}

private:
    void ShowIcon();
    void SetExitDoorEnabled(bool on);

    const ZoneTraits& traits_;
};

class Zone1 : public CameraZone {
    OLDHOUSE_TYPE(Zone1)
public:
    Zone1();
};

class Zone2 : public CameraZone {
    OLDHOUSE_TYPE(Zone2)
public:
    Zone2();
};

class Zone3 : public CameraZone {
    OLDHOUSE_TYPE(Zone3)
public:
    Zone3();
};

class Zone4 : public CameraZone {
    OLDHOUSE_TYPE(Zone4)
public:
    Zone4();
};

// Reads its three points ("GrandpaPoint1".."3") when it is created and
// removes them from the scene; the grandfather picks one when it calls him.
class Zone5 : public CameraZone {
    OLDHOUSE_TYPE(Zone5)
public:
    static inline glm::vec3 GApoint1{0.f};
    static inline glm::vec3 GApoint2{0.f};
    static inline glm::vec3 GApoint3{0.f};

    Zone5();
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
};

// Chapter 2's call without an icon.
class game2PaTrigger2 : public CameraZone {
    OLDHOUSE_TYPE(game2PaTrigger2)
public:
    game2PaTrigger2();
};

}  // namespace game
