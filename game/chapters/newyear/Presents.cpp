/*
 * Opens a clicked present: counts it, shows the tally, drops one random gift above it and removes
 * the present. The tally lives in VariblesGlobal, shared by all presents.
 */
#include "game/chapters/newyear/Presents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/PhysicsBehaviours.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

#include <iterator>
#include <string>

namespace game {

NewYearPresent::NewYearPresent() : ClickItem(ClickRow{}) {}

void NewYearPresent::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("StateMessage", StateMessage);
}

void NewYearPresent::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    // Every gift is declared, since the draw is made only on the click.
    for (const char* gift : kGifts) l.Template(gift);
    l.Sound("Sound/SoundAction");
    DeclareInfobox(l);
}

void NewYearPresent::TakeObject() {
    // Opened once: the present is on its way out.
    if (!gameObject().activeSelf()) return;
    ++VariblesGlobal::NewYearColsPresent;
    ShowInfobox(*this, VariblesGlobalText::Text99 + " " + std::to_string(VariblesGlobal::NewYearColsPresent) + "/" +
                           std::to_string(kPresents));
    // The range follows the size of kGifts, so a gift added there joins both the draw and the
    // lookups.
    const char* gift = kGifts[random().Range(0, static_cast<int>(std::size(kGifts)))];
    if (engine::GameObject* dropped = Instantiate(gift, transform().position() + engine::Vec3(0.f, kDropAbove, 0.f),
                                                  engine::IdentityQuat())) {
        // A gift that already has this body keeps it and only gets its timer set to 2 s; otherwise
        // one is added.
        auto* body = dropped->GetComponent<mRigidBody>();
        if (!body) body = dropped->AddComponent<mRigidBody>();
        body->TimerLeft = kDropSettles;
    }
    item::PlaySound(*this, "Sound/SoundAction");
    DeactivateAndDestroy(&gameObject());
}

OLDHOUSE_CLICK_ITEM(NewYearPresent)

}  // namespace game
