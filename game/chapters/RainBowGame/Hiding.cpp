/*
 * Handles the player's box and the trap balls, which talk to the rest of the game mostly through
 * globals and statics. A press of the button or key goes to _Click, which refuses while MaSee,
 * PaSee or SonSee is set, and otherwise to _Hide, which toggles _State, PlayerHide and the box
 * together. A ball's trigger writes orders into the adults' statics or a boy's timer, then bursts.
 * The ball's _State stays 1 until its coroutine brings it back.
 */
#include "game/chapters/RainBowGame/Hiding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/chapters/RainBowGame/Adults.h"
#include "game/chapters/RainBowGame/Boy.h"
#include "game/chapters/RainBowGame/Figure.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanPa.h"
#include "game/items/ClickRule.h"
#include "game/items/Infobox.h"
#include "game/player/ActionKeys.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(RainBowGame_Hide)
OLDHOUSE_REGISTER(RainBowGame_Shari)
OLDHOUSE_OPERATION(RainBowGame_Hide, _Click)

namespace {

using VG = VariblesGlobal;

constexpr const char* kBox = "RainBowGame/BoxHide";
constexpr const char* kBlood = "UI/PanelBlood";
constexpr const char* kDust = "RainBowGame/HitDustExplosion";

// Holds a reference and looks it up again after the wait, because the image may be gone by then.
engine::Routine ShowButtonLater(engine::Ref<engine::Image> image, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::Image* shown = image.Get()) shown->SetEnabled(true);
}

}  // namespace

// ---------------------------------------------------------------- the hide button

void RainBowGame_Hide::Fields(engine::FieldBinder& f) {
    f("_ImgButton", _ImgButton)("_BoxHide", _BoxHide)("_State", _State);
}

void RainBowGame_Hide::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Template(kBox);
    DeclareInfobox(l, PopupParent::PublishedCanvas, true);
}

void RainBowGame_Hide::Start() {
    _Player = click::FindPlayer(*this);
    // Not in the first moments, while the level is still coming up.
    if (engine::Image* image = _ImgButton.Get()) {
        image->SetEnabled(false);
        StartCoroutine(ShowButtonLater(_ImgButton, kButtonDelay));
    }
}

void RainBowGame_Hide::Update() {
    // The key is ignored on mobile and while the game is paused with a time scale of 0.
    if (VG::_Device == "mobile" || world().time().timeScale == 0.f) return;
    if (const auto* input = world().system<engine::Input>(); input && ActionKeyDown(*input, "Hide exit")) _Click();
}

void RainBowGame_Hide::_Click() {
    // The same test guards both directions: a player in sight can neither get under the box nor
    // leave it.
    if (VG::MaSee == 0 && VG::PaSee == 0 && VG::SonSee == 0) {
        _Hide();
        return;
    }
    ShowInfoboxIfNone(*this, VariblesGlobalText::Text4, PopupParent::PublishedCanvas);
}

void RainBowGame_Hide::_Hide() {
    if (_State == 1) {
        _State = 0;
        VG::PlayerHide = 0;
        if (engine::GameObject* box = _BoxHide.Get()) DeactivateAndDestroy(box);
        _BoxHide = nullptr;
        return;
    }
    engine::GameObject* player = _Player.Get();
    // Checked before anything is changed, so without a player PlayerHide and _State stay as they
    // were.
    if (!player) return;
    _State = 1;
    VG::PlayerHide = 1;
    // The player's origin is higher above the floor when standing. With the origin at height 5 the
    // box goes to 4 when standing and to 4.6 when crouching.
    const float below = VG::PositionUP ? kBelowStanding : kBelowCrouching;
    _BoxHide = Instantiate(kBox, player->transform().position() - engine::Vec3(0.f, below, 0.f),
                           player->transform().rotation());
}

// ---------------------------------------------------------------- a trap ball

void RainBowGame_Shari::Fields(engine::FieldBinder& f) { f("_State", _State); }

void RainBowGame_Shari::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Template(kBlood).Template(kDust);
}

void RainBowGame_Shari::Start() { _Player = click::FindPlayer(*this); }

void RainBowGame_Shari::OnTriggerEnter(engine::Collider& other) {
    // The ball stays active while burst, with only its meshes off, so this flag is what stops a
    // second burst.
    if (_State == 1) return;
    engine::GameObject& body = other.gameObject();
    if (body.tag() == "Player") {
        _State = 1;
        Instantiate(kBlood, VG::_Canvas.Get());
        const engine::GameObject* player = _Player.Get();
        // Without a player object the adults are sent to the ball itself.
        const engine::Vec3 at = player ? player->transform().position() : transform().position();
        // The classic adults answer as anywhere; the chapter's own ones are the ones here.
        HumanMa::PositionGo = at;
        HumanPa::State2 = GrandfatherBase::kComeToPlayer;
        RainBowGame_MA::PositionGo = at;
        RainBowGame_PA::State2 = GrandfatherBase::kComeToPlayer;
        VG::_TimerTrap = kTrapTime;
        Burst();
    } else if (body.tag() == "Bot" && body.name() == "BoyIdle") {
        _State = 1;
        // The script is looked for from the collider's object upwards, as the collider may sit
        // below it. The boy's next Update sees the timer above zero and hides him.
        if (auto* boy = body.GetComponentInParent<RainBowGame_Boy>()) boy->_TimeStay = kBoyHides;
        Burst();
    }
}

// Hides the meshes instead of switching the object off, because the coroutine that restores the
// ball is started on this same object. The caller has already set _State to 1.
void RainBowGame_Shari::Burst() {
    rainbow::ShowFigure(transform(), false);
    Instantiate(kDust, transform().position(), engine::IdentityQuat());
    StartCoroutine(ComeBack());
}

engine::Routine RainBowGame_Shari::ComeBack() {
    co_await engine::WaitForSeconds(kBackAfter);
    rainbow::ShowFigure(transform(), true);
    _State = 0;
}

}  // namespace game
