/*
 * Puts blood on the screen in three ways. CanvasBlood scatters lasting splashes at its start and
 * makes further ones on request through _AddBlood. KillsAddBlood spreads such requests over a time
 * span, creating one shared CanvasBlood when the first is due and removing it when it is itself
 * destroyed. PanelBlood stands apart: it dresses the seven images it already holds and goes when
 * its time is up.
 */
#include "game/player/death/Blood.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/death/Fades.h"
#include "game/player/death/OverlayTemplates.h"

namespace game {

OLDHOUSE_REGISTER(CanvasBlood)
OLDHOUSE_REGISTER(KillsAddBlood)
OLDHOUSE_REGISTER(PanelBlood)

namespace {

// A rectangle created this frame has not been laid out yet; lay out now so
// the first splashes already know the screen they scatter over.
engine::Vec2 SizeOf(engine::World& world, const engine::RectTransform& rect) {
    if (rect.rectSize() == engine::Vec2(0.f))
        if (auto* ui = world.system<engine::UiSystem>()) ui->Layout(ui->screenSize());
    return rect.rectSize();
}

// Turning about the forward axis keeps a flat picture in the screen plane; only its width and
// height are scaled.
void TurnAndScale(engine::Transform& t, float degrees, float scale) {
    t.SetLocalRotation(engine::AngleAxisDegrees(degrees, engine::axis::Forward));
    t.SetLocalScale(engine::Vec3(scale, scale, 1.f));
}

}  // namespace

// ---------------------------------------------------------------- CanvasBlood

void CanvasBlood::Start() {
    for (int i = 0; i < itemCount; ++i) _AddBlood(false);
}

engine::GameObject* CanvasBlood::_AddBlood(bool _timeAlpha) {
    engine::RectTransform* area = _Canvas.Get();
    if (!area) return nullptr;
    engine::GameObject* item = CreateRegistered(*this, kItem, &area->gameObject());
    if (!item) return nullptr;
    // The fade is attached only to timed splashes; the ones made in Start have none and stay as
    // long as the canvas does.
    if (_timeAlpha) item->AddComponent<BloodBlackWhite>();

    // Just past the middle of an edge, so only part of each splash is on screen.
    const engine::Vec2 size = SizeOf(world(), *area);
    // Half the size would be the edge itself. An area 1800 by 900 gives 1000 and 500 against
    // halves of 900 and 450, so the splash centres lie 100 and 50 beyond it.
    const float ex = size.x / 1.8f, ey = size.y / 1.8f;
    engine::Random& rnd = random();
    engine::Vec3 at(0.f);
    switch (rnd.Range(0, 4)) {
        case 0: at = {rnd.Range(-ex, ex), ey, 0.f}; break;
        case 1: at = {ex, rnd.Range(-ey, ey), 0.f}; break;
        case 2: at = {rnd.Range(-ex, ex), -ey, 0.f}; break;
        default: at = {-ex, rnd.Range(-ey, ey), 0.f}; break;
    }
    item->transform().SetLocalPosition(at);
    const float scale = rnd.Range(0.8f, 1.2f);
    TurnAndScale(item->transform(), rnd.Range(0.f, 360.f), scale);
    return item;
}

// ---------------------------------------------------------------- KillsAddBlood

void KillsAddBlood::Start() {
    // Also keeps the division below from meeting a zero count.
    if (_Count <= 0) return;
    // The end time itself gets no splash: from 1 to 3 s with a count of 4 the step is 0.5, giving
    // 1, 1.5, 2 and 2.5 s.
    const double step = (static_cast<double>(_endTime) - _startTime) / _Count;
    for (int i = 0; i < _Count; ++i) StartCoroutine(SplashAfter(_startTime + i * step));
}

engine::Routine KillsAddBlood::SplashAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Whichever splash comes first makes the canvas and the later ones reuse it. The new canvas
    // also adds its own itemCount lasting splashes in its Start.
    if (!canvasBlood) {
        engine::GameObject* canvas = CreateRegistered(*this, kCanvas);
        canvasBlood = canvas ? canvas->GetComponent<CanvasBlood>() : nullptr;
    }
    if (CanvasBlood* blood = canvasBlood.Get()) blood->_AddBlood(true);
}

void KillsAddBlood::OnDestroy() {
    // The canvas was created without a parent, so destroying this object would not take it along.
    if (CanvasBlood* blood = canvasBlood.Get()) DeactivateAndDestroy(&blood->gameObject());
}

// ---------------------------------------------------------------- PanelBlood

void PanelBlood::Fields(engine::FieldBinder& f) {
    static constexpr const char* kNames[] = {"_Blood1", "_Blood2", "_Blood3", "_Blood4",
                                             "_Blood5", "_Blood6", "_Blood7"};
    f("_Image1", _Image1)("_Image2", _Image2)("_Image3", _Image3)("_TimeLeft", _TimeLeft);
    // Names count from 1 and the array from 0, so _Blood[0] is bound as "_Blood1". kNames needs an
    // entry for every element of _Blood.
    for (size_t i = 0; i < _Blood.size(); ++i) f(kNames[i], _Blood[i]);
}

void PanelBlood::Start() {
    if (engine::GameObject* canvas = VariblesGlobal::_Canvas.Get())
        transform().SetParent(&canvas->transform(), false);
    const std::string* pictures[] = {&_Image1, &_Image2, &_Image3};
    engine::Random& rnd = random();
    for (const engine::ObjectRef& ref : _Blood) {
        engine::GameObject* blood = ref.Get();
        // An unset slot is skipped, so a panel may use fewer than seven splashes.
        if (!blood) continue;
        const std::string& picture = *pictures[rnd.Range(0, 3)];
        if (auto* image = blood->GetComponent<engine::Image>()) image->SetSprite(picture);
        // Whole tenths are drawn and then divided, so 17 becomes a scale of 1.7; no splash is
        // smaller than its template size.
        const float scale = static_cast<float>(rnd.Range(10, 30)) / 10.f;
        TurnAndScale(blood->transform(), static_cast<float>(rnd.Range(0, 360)), scale);
    }
}

void PanelBlood::Update() {
    _TimeLeft -= time().deltaTime;
    if (_TimeLeft <= 0.f) DeactivateAndDestroy(&gameObject());
}

void CanvasBlood::Lookups(engine::LookupBinder& l) const {
    l.Template(kItem);
}

void KillsAddBlood::Lookups(engine::LookupBinder& l) const {
    l.Template(kCanvas);
}

}  // namespace game
