#pragma once
// How a scene looks as a whole: ambient light and linear fog. Every world carries
// one (headless too), so game logic that thickens the fog at run time works and
// can be tested without a window; the renderer reads it each frame.
//
//   "settings": { "render": { "ambient": [0.3, 0.3, 0.35],
//                             "fog": { "start": 5, "end": 30, "color": [0.1, 0.1, 0.12] } } }
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <string>

namespace engine {

struct Fog {
    bool enabled = false;
    float start = 10.f;  // fully clear up to here
    float end = 60.f;    // fully fogged from here
    Color color{0.5f, 0.5f, 0.55f, 1.f};
};

// How much of a surface at this distance shows through linear fog: 1 clear, 0 hidden.
float FogVisibility(const Fog& fog, float distance);

class RenderSettings final : public EngineSystem {
public:
    static constexpr Color kDefaultAmbient{0.35f, 0.35f, 0.4f, 1.f};
    Color ambient = kDefaultAmbient;
    Fog fog;
    // The player's brightness, a gamma over the lit world (1 as made, above 1
    // lifts the dark). Not scene data: loading a scene leaves it as it is.
    float brightness = 1.f;
    // The player's 3D resolution: the world is drawn at this share of the window's
    // width and height and stretched over it, the 2D layers always at full size so
    // text stays sharp. Lower is cheaper on slow graphics. Not scene data either.
    static constexpr float kRenderScaleMin = 0.5f;
    float renderScale = 1.f;

    // Each scene starts from the defaults and takes what its "render" block gives.
    void OnSceneLoaded(World& world, const nlohmann::json& settings) override;
    // Applies a "render" block; on a bad value keeps the defaults and says why.
    Result<void> Apply(const nlohmann::json& render);
    void Reset();
};

}  // namespace engine
