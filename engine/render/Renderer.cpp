/*
 * Draws a frame by gathering the world once into flat lists of meshes, lights and text, then
 * replaying those lists for each camera. Monitor cameras draw into their textures first, then the
 * screen camera draws the world and the held items, and the 2D quads go on top at full size. For
 * each view the meshes are culled, sorted, grouped by mesh and sent as instanced draws with the
 * lights that matter there. The lists live in State and are reused between frames, and LightsFor
 * reorders the local lights in place, so their order means nothing outside a pass.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Camera.h"
#include "engine/core/Layers.h"
#include "engine/core/Primitives.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/core/Quad2D.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/render/internal/BitmapTextures.h"
#include "engine/render/internal/MeshPass.h"
#include "engine/render/internal/QuadPass.h"
#include "engine/render/internal/TargetTextures.h"
#include "engine/render/internal/TextPass.h"
#include "engine/text/TextMesh.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Below this radius over distance (about 50 pixels across on a 720-pixel-high
// screen at 60 degrees) round shapes are drawn with their coarse mesh.
constexpr float kCoarseBelow = 0.04f;

// Radius of each unit shape around its origin, for culling.
constexpr float kShapeRadius[gl::kShapeCount] = {0.8661f, 0.5f, 1.1181f, 1.1181f, 7.0711f};

// One mesh as gathered for this frame. The view pointer refers to the string inside the
// RenderTargetView component, so a Drawable must not outlive the frame's draw.
struct Drawable {
    gl::Instance instance;
    Vec3 center;
    float radius;
    int shape;
    bool fps;                        // on the "FPS" layer: drawn over the world
    int layer;
    const std::string* view;         // the render target it shows, if any
};

// A point or spot light: position with range in w, colour with intensity multiplied in, and
// direction with the cosine of the half cone in w.
struct LocalLight {
    Vec4 positionRange;
    Vec3 color;
    Vec4 spot;
    float distance2 = 0.f;  // to the eye of the pass being drawn
};

// Chooses which half of the drawables DrawView takes; it is not the numbered scene layer of an
// object.
enum class Layer { World, Fps };

}  // namespace

struct Renderer::State {
    gl::MeshPass mesh;
    gl::QuadPass quads;
    gl::TextPass text;
    gl::BitmapTextures bitmaps;  // UI pictures and glyph pages, for the quad and text passes
    gl::TargetTextures targets;
    std::vector<QuadSource*> sources;
    FrameStats stats;

    // Gathered once per frame, shared by every camera.
    std::vector<Drawable> drawables;
    // Reordered by each LightsFor call, so no index into it may be kept across passes.
    std::vector<LocalLight> localLights;
    // Holds just the directional lights; LightsFor copies it and adds the local ones for its view.
    gl::LightSet directional;
    int fpsLayer = -1;

    // Per pass, kept to spare the allocator.
    std::array<std::vector<gl::Instance>, gl::kMeshCount> buckets;
    // These two lists point into drawables, which must therefore not grow between Gather and the
    // end of the frame.
    std::vector<const Drawable*> textured;
    std::vector<std::pair<float, const Drawable*>> visible;  // by distance from the eye
    std::vector<gl::Instance> instances;
    std::vector<gl::DrawItem> items;
    std::vector<Quad2D> quadList;

    void Gather(const World& world);
    gl::LightSet LightsFor(const Vec3& eye, const Frustum& frustum);
    void DrawView(const gl::PassView& view, Layer layer, uint32_t hiddenLayers, const std::string* target);
    void DrawCamera(const World& world, const Camera& camera, Vec2 size, const std::string* target);
};

// Rebuilds the frame's lists from the active objects. It must run before any camera is drawn, and
// clearing first keeps last frame's objects, lights and text out.
void Renderer::State::Gather(const World& world) {
    drawables.clear();
    localLights.clear();
    directional = {};
    text.Clear();
    fpsLayer = Layers::NameToLayer("FPS");
    for (GameObject* go : world.objects()) {
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        if (auto* mr = go->GetComponent<MeshRenderer>(); mr && mr->enabled()) {
            const Mat4& model = go->transform().localToWorld();
            const glm::mat3 m3(model);
            const float det = glm::determinant(m3);
            if (std::abs(det) > 1e-12f) {  // a flattened object has no surface to show
                Drawable d;
                d.shape = gl::ShapeIndex(mr->shape());
                // Normals need the inverse transpose to stay perpendicular under uneven scale:
                // stretching x by 2 halves a normal's x. The determinant test above guarantees
                // that the inverse exists.
                const glm::mat3 n = glm::inverseTranspose(m3);
                d.instance = {model, {n[0], n[1], n[2]}, mr->color, 0u, mr->glow};
                d.center = Vec3(model[3]);
                // The longest axis scales the culling sphere, so it still covers an unevenly
                // scaled shape: radius 0.5 at scale (1, 4, 1) becomes 2.
                const float scale = std::max({glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2])});
                d.radius = kShapeRadius[d.shape] * scale;
                d.layer = go->layer();
                d.fps = d.layer == fpsLayer;
                const auto* view = go->GetComponent<RenderTargetView>();
                d.view = view && view->enabled() ? &view->texture : nullptr;
                drawables.push_back(d);
            }
        }
        if (auto* sign = go->GetComponent<TextMesh>(); sign && sign->enabled() && !sign->text.empty())
            text.Add(*sign, go->transform().localToWorld(), go->layer());
        if (auto* light = go->GetComponent<Light>(); light && light->enabled()) {
            const Vec3 color = Vec3(light->color) * light->intensity;
            const Vec3 forward = go->transform().forward();
            switch (light->kind()) {
                case Light::Kind::Directional:
                    // Directional lights beyond the set's limit are dropped in object order,
                    // without regard to brightness.
                    if (directional.directionalCount < gl::LightSet::kMaxDirectional) {
                        directional.directionalDirection[directional.directionalCount] = forward;
                        directional.directionalColor[directional.directionalCount] = color;
                        ++directional.directionalCount;
                    }
                    break;
                case Light::Kind::Point:
                case Light::Kind::Spot: {
                    const bool spot = light->kind() == Light::Kind::Spot;
                    // The field is the full cone, so it is halved: 30 degrees gives cos 15, about
                    // 0.966. A point light stores -2 instead, below any possible cosine.
                    const float cosHalf = std::cos(glm::radians(light->spotAngle * 0.5f));
                    localLights.push_back({Vec4(go->transform().position(), light->range), color,
                                           Vec4(forward, spot ? cosHalf : -2.f)});
                    break;
                }
            }
        }
    }
}

// Picks the local lights for one view: those whose range sphere touches the frustum, nearest to
// the eye first, up to the set's limit.
gl::LightSet Renderer::State::LightsFor(const Vec3& eye, const Frustum& frustum) {
    gl::LightSet set = directional;
    // A light whose reach lies outside the view lights no pixel of it, yet every
    // light in the set costs every pixel its turn: leave those out, nearest first.
    auto unseen = std::partition(localLights.begin(), localLights.end(), [&](const LocalLight& l) {
        return frustum.IntersectsSphere(Vec3(l.positionRange), l.positionRange.w);
    });
    // Distances are refreshed for the kept lights alone; those past unseen hold stale values and
    // are not read.
    for (auto l = localLights.begin(); l != unseen; ++l) {
        const Vec3 d = Vec3(l->positionRange) - eye;
        l->distance2 = glm::dot(d, d);
    }
    // Only the first n need ordering, so a partial sort is enough even when many lights are in
    // view.
    const size_t n = std::min(static_cast<size_t>(unseen - localLights.begin()), static_cast<size_t>(gl::LightSet::kMaxLocal));
    std::partial_sort(localLights.begin(), localLights.begin() + static_cast<std::ptrdiff_t>(n), unseen,
                      [](const LocalLight& a, const LocalLight& b) { return a.distance2 < b.distance2; });
    set.localCount = static_cast<int>(n);
    // A light's index here is also its bit in the mask that DrawView builds.
    for (size_t i = 0; i < n; ++i) {
        set.localPositionRange[i] = localLights[i].positionRange;
        set.localColor[i] = localLights[i].color;
        set.localSpot[i] = localLights[i].spot;
    }
    return set;
}

namespace {

// Collects what the passes need to know about a camera. Without RenderSettings just the ambient
// default is set here, and fog and brightness keep the values PassView starts with.
gl::PassView ViewOf(const World& world, const Camera& camera, float aspect) {
    gl::PassView view;
    view.viewProjection = ViewProjection(camera, aspect);
    view.eye = camera.transform().position();
    if (const auto* settings = world.system<RenderSettings>()) {
        view.ambient = settings->ambient;
        view.fog = settings->fog;
        view.brightness = settings->brightness;
    } else {
        view.ambient = RenderSettings::kDefaultAmbient;
    }
    return view;
}

}  // namespace

// Draws one half of the drawables, world or held, for one camera into whatever framebuffer is
// bound. A non-null target names the texture being drawn into.
void Renderer::State::DrawView(const gl::PassView& view, Layer layer, uint32_t hiddenLayers,
                               const std::string* target) {
    const Frustum frustum(view.viewProjection);

    for (auto& b : buckets) b.clear();
    textured.clear();
    visible.clear();
    for (const Drawable& d : drawables) {
        // The shift binds before the &, so this tests one bit: a mask of 32 hides layer 5.
        if (d.fps != (layer == Layer::Fps) || (hiddenLayers >> d.layer & 1u) ||
            !frustum.IntersectsSphere(d.center, d.radius))
            continue;
        // Nearest first: under software GL most of the frame is shading pixels, and
        // the depth test then throws hidden ones away before they are shaded. By the
        // centre, so that big floors and walls, behind most things, come late.
        const Vec3 toEye = d.center - view.eye;
        visible.push_back({glm::dot(toEye, toEye), &d});
    }
    std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const gl::LightSet lights = LightsFor(view.eye, frustum);
    // Sets bit i when light i's range touches the mesh's bounding sphere. Range 10 and radius 0.5
    // reach centres less than 10.5 away. The mask has 32 bits, so the local light limit must not
    // exceed that.
    auto reaching = [&](const Drawable& d) {
        uint32_t mask = 0;
        for (int i = 0; i < lights.localCount; ++i) {
            const Vec4& l = lights.localPositionRange[i];
            const float reach = l.w + d.radius;
            if (glm::dot(Vec3(l) - d.center, Vec3(l) - d.center) < reach * reach) mask |= 1u << i;
        }
        return mask;
    };
    for (const auto& [distance2, d] : visible) {
        // A screen never shows the picture being drawn into it: that would read and write one texture.
        if (d->view && !(target && *d->view == *target) && targets.Find(*d->view)) {
            textured.push_back(d);
            continue;
        }
        // Both sides are squared to avoid a root: radius 0.5 turns coarse beyond 0.5 / 0.04 = 12.5
        // units.
        const bool coarse = d->radius * d->radius < kCoarseBelow * kCoarseBelow * distance2;
        // A screen whose target has not been drawn yet also lands here, in its plain colour.
        // Within a bucket the nearest-first order survives.
        auto& bucket = buckets[static_cast<size_t>(coarse ? gl::CoarseMeshIndex(d->shape) : d->shape)];
        bucket.push_back(d->instance);
        // The mask goes on the bucket's copy, as the gathered instance is shared by all cameras
        // and light indices differ per view.
        bucket.back().lights = reaching(*d);
    }

    instances.clear();
    items.clear();
    for (int s = 0; s < gl::kMeshCount; ++s) {
        const auto& b = buckets[static_cast<size_t>(s)];
        if (b.empty()) continue;
        // Each item is a run in the shared instance list: buckets of 3 and 2 become first 0, count
        // 3 and first 3, count 2.
        items.push_back({s, static_cast<uint32_t>(instances.size()), static_cast<uint32_t>(b.size()), 0});
        instances.insert(instances.end(), b.begin(), b.end());
    }
    // Each screen gets its own draw because its texture may differ. Find cannot fail here, having
    // succeeded for the same name above.
    for (const Drawable* d : textured) {
        items.push_back({d->shape, static_cast<uint32_t>(instances.size()), 1, targets.Find(*d->view)->color});
        instances.push_back(d->instance);
    }
    mesh.Draw(view, lights, instances, items);
    // Added up rather than assigned, since several views share a frame; Draw zeroes them at the
    // start.
    stats.objects += static_cast<int>(instances.size());
    stats.drawCalls += static_cast<int>(items.size());
}

// Clears and fills the framebuffer the caller has bound. The size serves only for the aspect
// ratio, so it may differ from the bound picture's.
void Renderer::State::DrawCamera(const World& world, const Camera& camera, Vec2 size, const std::string* target) {
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The floor of 1 avoids a division by zero when the window has no height.
    const gl::PassView view = ViewOf(world, camera, size.x / std::max(size.y, 1.f));
    const uint32_t hidden = camera.HiddenLayerMask();
    DrawView(view, Layer::World, hidden, target);
    text.Draw(view, bitmaps, hidden);  // over the opaque world it stands in
    if (target) return;  // held items belong to the player's eye, not to monitors
    // Held items are drawn over everything so they never sink into a wall.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawView(view, Layer::Fps, hidden, nullptr);
}

// ---------------------------------------------------------------- the system

std::unique_ptr<Renderer> Renderer::Create(Window& window, std::string& error) {
    // The chain stops at the first pass that fails. The caller must hand in an empty error string,
    // because any text in it afterwards counts as failure.
    auto state = std::make_unique<State>();
    if (auto e = state->mesh.Init()) error = *e;
    else if (auto q = state->quads.Init()) error = *q;
    else if (auto t = state->text.Init()) error = *t;
    if (!error.empty()) return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Renderer>(new Renderer(window, std::move(state)));
}

Renderer::Renderer(Window& window, std::unique_ptr<State> state) : window_(window), s_(std::move(state)) {}
// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
Renderer::~Renderer() = default;

Vec2 Renderer::drawableSize() const { return window_.drawableSize(); }
const Renderer::FrameStats& Renderer::lastFrame() const { return s_->stats; }

// Null and already listed sources are ignored, so adding twice does not draw a source's quads
// twice.
void Renderer::AddQuadSource(QuadSource* source) {
    if (source && std::find(s_->sources.begin(), s_->sources.end(), source) == s_->sources.end())
        s_->sources.push_back(source);
}

// Removing a source that was never added does nothing.
void Renderer::RemoveQuadSource(QuadSource* source) { std::erase(s_->sources, source); }

void Renderer::Draw(World& world) {
    State& s = *s_;
    s.stats = {};
    s.Gather(world);

    // Depth writes must be on before the first camera, as glClear leaves the depth buffer
    // untouched while the depth mask is off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see ViewMatrix: the view turns the outside-counter-clockwise faces over
    glDisable(GL_BLEND);

    // Monitors first, so their screens show this frame's picture.
    for (GameObject* go : world.objects()) {
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        // An object may carry several cameras; the return below skips one of them, not the rest.
        go->ForEachComponent<Camera>([&](Camera& camera) {
            const RenderTarget* target = camera.enabled() ? TargetOf(camera) : nullptr;
            if (!target) return;
            // The texture's actual size, not the requested one, sets the picture's aspect.
            const gl::TargetTexture& t = s.targets.Bind(target->texture, target->width, target->height);
            s.DrawCamera(world, camera, {static_cast<float>(t.width), static_cast<float>(t.height)}, &target->texture);
        });
    }

    const Vec2 size = window_.drawableSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    const auto* settings = world.system<RenderSettings>();
    const float scale = settings ? std::clamp(settings->renderScale, RenderSettings::kRenderScaleMin, 1.f) : 1.f;
    // At a scale of 0.75 a 1280 by 720 window draws its world at 960 by 540. Full scale, or a
    // window a pixel wide or high, goes straight to the screen.
    const bool scaled = scale < 1.f && width > 1 && height > 1;
    if (scaled)
        s.targets.BindWorld(std::max(1, static_cast<int>(std::lround(size.x * scale))),
                            std::max(1, static_cast<int>(std::lround(size.y * scale))));
    else
        s.targets.BindScreen(width, height);
    if (const Camera* camera = ScreenCamera(world)) {
        s.DrawCamera(world, *camera, size, nullptr);  // the window's shape, whatever the picture's size
    } else {
        // With no screen camera the picture is still cleared, or old contents would show behind
        // the 2D layers.
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Has to come before the quads, which are laid out in full window pixels.
    if (scaled) s.targets.StretchWorld(width, height);

    s.quadList.clear();
    // Sources append to one list in the order they were added, which settles ties between equal
    // orders.
    for (QuadSource* source : s.sources) source->CollectQuads(size, s.quadList);
    s.quads.Draw(s.quadList, size, s.bitmaps);
    s.stats.glyphs = static_cast<int>(s.text.glyphCount());
    // Comes last, once both text and quads have finished with the shared bitmaps.
    s.bitmaps.EndFrame();
}

}  // namespace engine
