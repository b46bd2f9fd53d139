#pragma once
// Objects that exist for one kind of device only (touch sticks, key hints) carry
// one of these; each decides once, before the first frame, whether its object stays.
#include "engine/core/Behaviour.h"

namespace game {

class HideMobile : public engine::Behaviour {
    OLDHOUSE_TYPE(HideMobile)
public:
    void Start() override;
};

class HidePC : public engine::Behaviour {
    OLDHOUSE_TYPE(HidePC)
public:
    void Start() override;
};

// Always hides its object: this build is the phone build.
class HideIosAndroid : public engine::Behaviour {
    OLDHOUSE_TYPE(HideIosAndroid)
public:
    void Start() override;
};

}  // namespace game
