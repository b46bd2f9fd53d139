/*
 * Turns a press with the right tool into its effect on the scene. Each fixture's constructor hands
 * the click base a row with reach, tool and refusal message, and TakeObject then carries out the
 * result. Lookups declares the object and sound names that TakeObject or Start later uses, so the
 * two must change together. Screw sets and padlocks count their progress in VariblesGlobal,
 * because each piece removes itself and only the shared count shows which one is the fourth.
 * ScrewV2 instead reports to the Krishka it refers to, which keeps its own count.
 */
#include "game/items/ToolFixtures.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/HandItems.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

#include <string_view>

namespace game {

using Texts = VariblesGlobalText;

namespace {
constexpr float kPush = 100.f;          // the force that knocks doors, padlocks and boards loose
constexpr float kKnockedVanish = 2.f;   // seconds a knocked-loose part lies about
// Shared by the counted screw sets and by Krishka, so a change here moves both thresholds.
constexpr int kScrewsPerSet = 4;

// The fixtures are no crosshair targets of their own; only the tool matters.
ClickRow NeedsTool(float reach, const char* tool, Message noTool) {
    return {.reach = reach, .described = false, .tool = tool, .noTool = noTool};
}
Message Wrench(Show when) { return {when, &Texts::Text17}; }
}  // namespace

// ---------------------------------------------------------------- meat and board

meatbig::meatbig() : ClickItem(NeedsTool(3.f, "Knife", {Show::IfNoPopup, &Texts::Text49})) {}

void meatbig::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Object("gm_meat").Sound("Sound/SoundPut");
}

// The global reset and the sound do not depend on "gm_meat"; only the move and DisableTablet are
// skipped when it is missing. An existing object is moved, none is created.
void meatbig::TakeObject() {
    engine::GameObject* cut = Find("gm_meat");
    VariblesGlobal::MeatTablet = 0;
    item::PlaySound(*this, "Sound/SoundPut");
    if (!cut) return;
    // One unit down the world's y axis: a fixture at height 2 leaves the piece at height 1.
    cut->transform().SetPosition(transform().position() - engine::Vec3(0.f, 1.f, 0.f));
    if (auto* piece = cut->GetComponent<meat>()) piece->DisableTablet();
}

Wood::Wood() : ClickItem(NeedsTool(8.f, "Saw", {Show::IfNoPopup, &Texts::Text8})) {}

void Wood::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Object("gm_wood");
}

// The lookup result replaces whatever the scene bound to gm_wood. It is taken before the part is
// switched off, and TakeObject later uses this stored reference instead of searching again.
void Wood::Start() {
    ClickItem::Start();
    gm_wood = Find("gm_wood");
    if (engine::GameObject* part = gm_wood.Get()) part->SetActive(false);
}

void Wood::TakeObject() {
    if (engine::GameObject* part = gm_wood.Get()) part->SetActive(true);
    DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- screws

ScrewFixture::ScrewFixture(const ScrewRow& row) : ClickItem(NeedsTool(3.f, "wrench01", Wrench(row.noTool))), row_(row) {}

// The sound declared follows the same Door or Cover choice as TakeObject, so each set declares
// just the one it plays.
void ScrewFixture::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Object(row_.target).Sound(row_.holds == ScrewHolds::Door ? "sound/SoundDoorCrash" : "Sound/SoundAction");
}

// Every screw adds one to its set's count and removes itself; the target is touched only once the
// count is high enough. A missing target changes nothing for the screw.
void ScrewFixture::TakeObject() {
    const bool door = row_.holds == ScrewHolds::Door;
    // The increment comes before the test: the third screw makes 3 and stops here, the fourth
    // makes 4 and looks for the target.
    if (++*row_.counter >= kScrewsPerSet)
        if (engine::GameObject* held = Find(row_.target)) {
            // A door gets a force of 100 along the player's forward direction; a cover gets none.
            item::KnockLoose(*held, door ? PlayerForward() * kPush : engine::Vec3(0.f), kKnockedVanish);
            if (door) item::PlaySound(*this, "sound/SoundDoorCrash");
        }
    // The first three door screws go without a sound, since the crash belongs to the fourth. Each
    // cover screw plays its own sound.
    if (door) {
        DeactivateAndDestroy(&gameObject());
    } else {
        item::PlaySound(*this, "Sound/SoundAction");
        item::HideThenDestroy(*this, gameObject(), 1.f);
    }
}

// Each row pairs its own counter with its own target, so the four sets progress independently.
// Reusing a counter in two rows would mix their counts.
screwObject::screwObject() : ScrewFixture({&VariblesGlobal::Wrench, "Krishka", ScrewHolds::Cover, Show::IfNoPopup}) {}
screwObject2::screwObject2() : ScrewFixture({&VariblesGlobal::Wrench2, "Krishka2", ScrewHolds::Cover, Show::Always}) {}
screwObject3::screwObject3() : ScrewFixture({&VariblesGlobal::Wrench3, "Dver", ScrewHolds::Door, Show::IfNoPopup}) {}
screwObject4::screwObject4() : ScrewFixture({&VariblesGlobal::Wrench4, "Dver2", ScrewHolds::Door, Show::IfNoPopup}) {}

// Relies on the caller having raised _Cols first: a count of 3 returns, 4 gives the cover a body
// and starts its removal.
void Krishka::_Detroy() {
    if (_Cols < kScrewsPerSet) return;
    item::GiveBody(gameObject());
    StartCoroutine(FallAway());
}

// The cover stays visible for 5 s after it gets its body, then is hidden and destroyed a second
// later.
engine::Routine Krishka::FallAway() {
    co_await engine::WaitForSeconds(5.f);
    item::HideThenDestroy(*this, gameObject(), 1.f);
}

ScrewV2::ScrewV2() : PlainClickItem(NeedsTool(3.f, "wrench01", Wrench(Show::IfNoPopup))) {}

void ScrewV2::Lookups(engine::LookupBinder& l) const {
    PlainClickItem::Lookups(l);
    DeclareInfobox(l, PopupParent::PublishedCanvas);
    l.Sound("Sound/SoundAction");
}

// Also registered as an operation, so it checks the wrench itself. The state test comes first,
// which keeps an undone screw from showing the wrench message.
void ScrewV2::_Action() {
    if (_State == 1) return;
    if (!item::Holding("wrench01")) {
        ShowInfobox(*this, Texts::Text17, PopupParent::PublishedCanvas);
        return;
    }
    item::PlaySound(*this, "Sound/SoundAction");
    // Set only after the tool check, so a refused try leaves the screw usable, and before the
    // wait, because the screw stays in the scene for seconds and must not count twice.
    _State = 1;
    item::GiveBody(gameObject());
    StartCoroutine(FallOut());
}

// Timeline from the press: the cover is told at 0.2 s, the screw is hidden at 5.2 s and destroyed
// about a second after that.
engine::Routine ScrewV2::FallOut() {
    co_await engine::WaitForSeconds(0.2f);
    if (Krishka* cover = _Krishka.Get()) {
        // The count must rise before _Detroy reads it; otherwise the fourth screw would still see
        // 3 and the cover would stay. A screw with no cover set just falls.
        ++cover->_Cols;
        cover->_Detroy();
    }
    co_await engine::WaitForSeconds(5.f);
    item::HideThenDestroy(*this, gameObject(), 1.f);
}

// ---------------------------------------------------------------- red cables

namespace {
// The flags a cable cut may switch, by their names in the global record.
struct CableFlag {
    std::string_view name;
    int* flag;
};
// Validate and Cut both read this table, so a new flag needs just one row here to be accepted and
// switched.
const CableFlag kCableFlags[] = {{"Camera01", &VariblesGlobal::Camera01},
                                 {"Camera02", &VariblesGlobal::Camera02},
                                 {"game1_OpenDoor", &VariblesGlobal::game1_OpenDoor},
                                 {"game2_OpenDoor", &VariblesGlobal::game2_OpenDoor}};

// The match is exact, including case; an unknown name gives null, which both callers test for.
int* CableFlagNamed(std::string_view name) {
    for (const CableFlag& f : kCableFlags)
        if (f.name == name) return f.flag;
    return nullptr;
}
}  // namespace

CableFixture::CableFixture(float removalDelay)
    : ClickItem(NeedsTool(3.f, "Kusachki", {})), removalDelay_(removalDelay) {}

void CableFixture::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("CodeDoorGreen", CodeDoorGreen)("lampInScene", lampInScene)("cutLightsLamp", cutLightsLamp)(
        "cutSetsFlags", cutSetsFlags)("cutSaysCamerasOff", cutSaysCamerasOff)("cutSound", cutSound)(
        "cutSlides", cutSlides)("cutSlideBy", cutSlideBy)("cutEvent", cutEvent);
}

// Reports the first problem found, base class first. A misspelt flag gets a message listing the
// accepted names; two slides with one offset are refused, since the lists are paired by index.
std::optional<std::string> CableFixture::Validate() const {
    if (auto error = ClickItem::Validate()) return error;
    for (const std::string& name : cutSetsFlags)
        if (!CableFlagNamed(name)) {
            std::string known;
            for (const CableFlag& f : kCableFlags) known += std::string(known.empty() ? "" : ", ") + std::string(f.name);
            return "field \"cutSetsFlags\": no flag \"" + name + "\" (a cable can set " + known + ")";
        }
    if (cutSlides.size() != cutSlideBy.size())
        return "fields \"cutSlides\" and \"cutSlideBy\": expected one offset per object, got " +
               std::to_string(cutSlides.size()) + " objects and " + std::to_string(cutSlideBy.size()) + " offsets";
    return std::nullopt;
}

// What is declared depends on this cable's settings, so the fields must be bound before this runs.
void CableFixture::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    if (lampInScene) l.Object("CodeDoorGreen");
    if (cutSaysCamerasOff) DeclareInfobox(l, PopupParent::PublishedCanvas);
    if (!cutSound.empty()) l.Sound(cutSound);
    for (const std::string& name : cutSlides) l.Object(name);
}

// With lampInScene set, the found lamp replaces any bound reference and goes dark. Cut lights the
// lamp through this same reference.
void CableFixture::Start() {
    ClickItem::Start();
    if (!lampInScene) return;
    CodeDoorGreen = Find("CodeDoorGreen");
    if (engine::GameObject* lamp = CodeDoorGreen.Get()) lamp->SetActive(false);
}

// The cut comes first because its popup and sound are issued from this object. A delay of 1 hides
// the cable before destroying it; 0 takes the immediate branch.
void CableFixture::TakeObject() {
    Cut();
    if (removalDelay_ > 0.f) item::HideThenDestroy(*this, gameObject(), removalDelay_);
    else DeactivateAndDestroy(&gameObject());
}

void CableFixture::Cut() {
    for (const std::string& name : cutSetsFlags)
        if (int* flag = CableFlagNamed(name)) *flag = 1;
    if (cutSaysCamerasOff) ShowInfobox(*this, Texts::Text100, PopupParent::PublishedCanvas);
    if (!cutSound.empty()) item::PlaySound(*this, cutSound);
    if (cutLightsLamp)
        if (engine::GameObject* lamp = CodeDoorGreen.Get()) lamp->SetActive(true);
    // Stops at the shorter list, so three names with two offsets move two objects. Each moves in a
    // single step: from (1, 0, 2) by (0, 3, 0) to (1, 3, 2).
    for (size_t i = 0; i < cutSlides.size() && i < cutSlideBy.size(); ++i)
        if (engine::GameObject* slider = Find(cutSlides[i]))
            slider->transform().SetPosition(slider->transform().position() + cutSlideBy[i]);
    // Raised last, so listeners find the flags, lamp and positions already changed.
    if (!cutEvent.empty()) EventManager::TriggerEvent(cutEvent);
}

// ---------------------------------------------------------------- blue padlocks

namespace {
// What the fourth padlock lets go of: the boards it knocks loose and the hooks that go.
constexpr const char* kBoards[] = {"WoodLock1", "WoodLock2"};
constexpr const char* kHooks[] = {"ZamokKruk", "ZamokKruk1", "ZamokKruk2", "ZamokKruk3"};
}  // namespace

lockAB1::lockAB1()
    : ClickItem({.reach = 4.f,
                 .described = false,
                 .tool = "Boltorez",
                 .otherTool = "KeyBlue",
                 .noTool = {Show::Always, &Texts::Text62, PopupParent::PublishedCanvas}}) {}

void lockAB1::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    for (const char* name : kBoards) l.Object(name);
    for (const char* name : kHooks) l.Object(name);
}

// The State guard matters because a broken padlock lies about for 2 s, and a second press in that
// time must not raise the shared count.
void lockAB1::TakeObject() {
    if (State == 1) return;
    State = 1;
    // The sign is the reverse of the screwed doors': with the player facing (0, 0, 1) the force is
    // (0, 0, -100), so the parts fly at the player.
    const engine::Vec3 towardsPlayer = -PlayerForward() * kPush;
    item::KnockLoose(gameObject(), towardsPlayer, kKnockedVanish);
    // Padlocks one to three end here. The fourth makes the count 4 and goes on to the boards and
    // hooks; any of those not found is skipped.
    if (++VariblesGlobal::BlueZamok < kPadlocks) return;
    for (const char* board : kBoards)
        if (engine::GameObject* loose = Find(board)) item::KnockLoose(*loose, towardsPlayer, kKnockedVanish);
    for (const char* hook : kHooks)
        if (engine::GameObject* gone = Find(hook)) DeactivateAndDestroy(gone);
}

OLDHOUSE_CLICK_ITEM(meatbig)
OLDHOUSE_CLICK_ITEM(Wood)
OLDHOUSE_CLICK_ITEM(screwObject)
OLDHOUSE_CLICK_ITEM(screwObject2)
OLDHOUSE_CLICK_ITEM(screwObject3)
OLDHOUSE_CLICK_ITEM(screwObject4)
OLDHOUSE_REGISTER(Krishka)
OLDHOUSE_OPERATION(Krishka, _Detroy)
OLDHOUSE_REGISTER(ScrewV2)
OLDHOUSE_OPERATION(ScrewV2, _Action)
OLDHOUSE_CLICK_ITEM(RedCabel)
OLDHOUSE_CLICK_ITEM(RedCabel2)
OLDHOUSE_CLICK_ITEM(lockAB1)

}  // namespace game
