/*
 * Replaces a broken object with debris and tells the right adversary where the noise came from.
 * Each constructor supplies a click row, with the tool and the hint shown without it, and a debris
 * description that Break later reads. The barrel and boxes supply MakeNoise for their shared base,
 * while the wall overrides TakeObject and does both steps itself. Chapter settings and global
 * flags decide who hears a box.
 */
#include "game/world/breakables/Breakable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/ChapterSettings.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Noise.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

using Texts = VariblesGlobalText;

template <class Clickable>
void Breakable<Clickable>::Break() {
    // The transform is read for the debris before the object is destroyed at the end. The offset
    // is added unrotated, even for turned debris: a barrel at (10, 0, 4) leaves its debris at
    // (11.5, 0.6, 5.5).
    engine::Transform& t = this->transform();
    const engine::Quat rotation = debris_.turned ? t.rotation() : engine::IdentityQuat();
    this->Instantiate(debris_.path, t.position() + debris_.offset, rotation);
    item::PlaySound(*this, debris_.sound);
    this->DeactivateAndDestroy(&this->gameObject());
}

// Noise is placed at the player's body, or at the breakable itself when the Player reference is
// empty.
template <class Clickable>
engine::Vec3 Breakable<Clickable>::PlayerAt() const {
    const engine::GameObject* body = this->Player.Get();
    return body ? body->transform().position() : this->transform().position();
}

// The template members are defined in this source file, so each base used with Breakable needs its
// instantiation here or other sources fail to link.
template class Breakable<ClickItem>;
template class Breakable<PlainClickItem>;

namespace {

constexpr float kReach = 5.f;

// Shared by the barrel and both boxes, which differ only in when the hint shows, where it is
// parented and whether the item is described.
ClickRow AxeRow(Show when, PopupParent parent, bool described) {
    return {.reach = kReach, .described = described, .tool = "Axe", .noTool = {when, &Texts::Text18, parent}};
}

bool SonGrandfatherHears(const engine::World& world) {
    return ChapterSettings::Of(world).boxNoiseTo == "sonGrandfather";
}

}  // namespace

// ---------------------------------------------------------------- barrel

ActionBochka::ActionBochka()
    : NoisyBreakable(AxeRow(Show::IfNoPopup, PopupParent::CanvasByName, false), {"BochkaEmu", {1.5f, 0.6f, 1.5f}}) {}

// A dead player's noise draws nobody.
void ActionBochka::MakeNoise() {
    if (!VariblesGlobal::_PlayerDeath) noise::ToGrandmother(PlayerAt());
}

// ---------------------------------------------------------------- boxes

ActionBox::ActionBox()
    : NoisyBreakable(AxeRow(Show::Always, PopupParent::CanvasByName, true), {"BoxEmu", {1.2f, 0.6f, 1.2f}}) {}

void ActionBox::MakeNoise() {
    if (SonGrandfatherHears(world()))
        noise::ToSonGrandfather(PlayerAt());
    else
        noise::ToGrandmother(PlayerAt());
}

ActionBoxV2::ActionBoxV2() : NoisyBreakable(AxeRow(Show::Always, PopupParent::PublishedCanvas, true), {"BoxEmuV2"}) {}

void ActionBoxV2::Lookups(engine::LookupBinder& l) const {
    NoisyBreakable::Lookups(l);
    // Only the chapters whose boxes hold cans create it.
    l.Optional().Template("BankaEnergy");
}

// The first matching chapter rule wins: the son-grandfather chapter never gives cans, and a
// chapter with cans makes no noise here, whether or not one appears.
void ActionBoxV2::MakeNoise() {
    const ChapterValues chapter = ChapterSettings::Of(world());
    if (chapter.boxNoiseTo == "sonGrandfather") {
        if (!VariblesGlobal::_PlayerDeath) noise::ToSonGrandfather(PlayerAt());
        return;
    }
    if (chapter.boxesHoldEnergyCans) {
        // Draws 0 or 1, so about every second box leaves a can, placed kCanAbove over the box's
        // position.
        if (random().Range(0, 2) == 0)
            Instantiate("BankaEnergy", transform().position() + engine::Vec3(0.f, kCanAbove, 0.f), engine::IdentityQuat());
        return;
    }
    if (VariblesGlobal::_PlayerDeath) return;
    // Two separate tests: a mode other than 0 or 1 alerts nobody.
    if (VariblesGlobal::GameModeNightmare == 1) noise::ToNightmareGrandmother(PlayerAt());
    if (VariblesGlobal::GameModeNightmare == 0) noise::ToGrandmother(PlayerAt());
}

// ---------------------------------------------------------------- wall

WallBreak::WallBreak()
    : Breakable(ClickRow{.reach = kReach,
                         .tool = "Molotok",
                         .noTool = {Show::Always, &Texts::Text15, PopupParent::PublishedCanvas}},
                {"WallEmu", {0.26f, 1.5f, 0.f}, true, "Sound/wallBreak"}) {}

void WallBreak::TakeObject() {
    // Comes before Break, while the wall is still there to stand in for a missing player position.
    noise::ToGrandmother(PlayerAt());
    Break();
}

OLDHOUSE_CLICK_ITEM(ActionBochka)
OLDHOUSE_REGISTER(ActionBox)
OLDHOUSE_OPERATION(ActionBox, TakeObject)
OLDHOUSE_CLICK_ITEM(ActionBoxV2)
OLDHOUSE_CLICK_ITEM(WallBreak)

}  // namespace game
