/*
 * Slides the letterbox bars to their place and puts up the chapter title once, when a bar arrives
 * or TimeChapter runs out. Each bar runs its own CanvasBlack, and they agree on the title by
 * looking for it by name under the shared letterbox.
 */
#include "game/player/death/Letterbox.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/UiSystem.h"
#include "game/core/VariblesGlobal.h"

#include <cmath>

namespace game {

OLDHOUSE_REGISTER(CanvasBlack)
OLDHOUSE_REGISTER(CanvasBlack2)

void CanvasBlack::Start() {
    // A thirtieth of the screen height per second, whatever the resolution.
    int height = 720;
    if (auto* ui = world().system<engine::UiSystem>()) height = static_cast<int>(ui->screenSize().y);
    // Whole-number division: 720 gives 24 units per second and 800 gives 26. A Speed bound from
    // data is overwritten.
    Speed = static_cast<float>(height / 30);
}

void CanvasBlack::Update() {
    TimeChapter -= time().deltaTime;
    if (TimeChapter <= 0.f && !StateChapter) ShowChapterTitle();
    const engine::Vec3 at = transform().position();
    if (std::fabs(at.y) > kRestHeight) {
        const float step = Speed * time().deltaTime * (Parametr == 1 ? -1.f : 1.f);
        transform().SetPosition(at + engine::Vec3(0.f, step, 0.f));
        return;
    }
    if (!StateChapter) ShowChapterTitle();
}

void CanvasBlack::ShowChapterTitle() {
    // Set before the lookup, so a missing letterbox is not searched for again every frame.
    StateChapter = true;
    engine::GameObject* letterbox = Find("CanvasBlack");
    if (!letterbox) return;
    // Both bars arrive; the title is put up once.
    if (letterbox->transform().Find("Chapter1")) return;
    // The name is what the check above finds when the second bar arrives.
    if (engine::GameObject* title = Instantiate("UI/Chapter1", letterbox)) title->SetName("Chapter1");
}

void CanvasBlack2::Update() {
    if (VariblesGlobal::_SkipPromo == 1) DeactivateAndDestroy(&gameObject());
}

void CanvasBlack::Lookups(engine::LookupBinder& l) const {
    l.Object("CanvasBlack").Template("UI/Chapter1");
}

}  // namespace game
