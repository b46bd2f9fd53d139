#pragma once
// A stand-in for a scene's ad facade that only counts the interstitials asked
// for, so scene-flow tests can tell when an ad would have come.
#include "engine/core/TypeRegistry.h"
#include "game/ads/ADSTarnwick.h"

namespace game::testing {

class CountingAds : public ADSTarnwick {
    OLDHOUSE_TYPE(CountingAds)
public:
    int inters = 0;
    void _ShowInter() override { ++inters; }
};

}  // namespace game::testing
