#pragma once
// Draws a world into the window: every active MeshRenderer lit by the scene's
// lights with ambient and fog from RenderSettings, every TextMesh as glyphs in
// the world, monitor cameras into their textures, the "FPS" layer (held items)
// over the world, and last the 2D layers. Each camera leaves out the layers it
// hides (Camera::hiddenLayers), meshes and world text alike.
//
// Not a standard system: only a world with a window has one. The desktop loop
// adds it with world.AddSystem and the world calls Draw in the draw phase.
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

class QuadSource;
class Window;

class Renderer final : public EngineSystem {
public:
    // Needs the window's GL context current; null, with the reason, when the shaders do not build.
    static std::unique_ptr<Renderer> Create(Window& window, std::string& error);
    ~Renderer() override;

    void Draw(World& world) override;

    // Quads of all sources draw over the world in ascending order; equal orders keep
    // the order the sources were added and listed them in. A source must be removed before it dies.
    void AddQuadSource(QuadSource* source);
    void RemoveQuadSource(QuadSource* source);

    // What the screen is in pixels now; pointer routing and UI layout follow it.
    Vec2 drawableSize() const;

    struct FrameStats {
        int objects = 0;    // mesh instances drawn, over all cameras
        int drawCalls = 0;  // instanced mesh draws, over all cameras
        int glyphs = 0;     // of world-space text, drawn by each camera
    };
    const FrameStats& lastFrame() const;

private:
    struct State;
    Renderer(Window& window, std::unique_ptr<State> state);
    Window& window_;
    std::unique_ptr<State> s_;
};

}  // namespace engine
