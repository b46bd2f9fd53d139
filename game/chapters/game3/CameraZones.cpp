/*
 * A zone reacts to the player's collider by showing a message or raising the alarm, then tells the
 * grandfather through the static GrandPaSon::State2. The alarm path also moves the shared police
 * car and sets VG::SonSee, so its effects reach beyond the zone that raised it. Start has to run
 * before an alarm, because it finds the car and the teleport point and records where the car
 * belongs. A camera holds no link to its zone except the name, which it looks up when a bullet
 * hits.
 */
#include "game/chapters/game3/CameraZones.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "game/enemies/Catching.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandPaSon.h"
#include "game/items/Infobox.h"
#include "game/items/ItemBase.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(ZoneGame3)
OLDHOUSE_REGISTER(CameraGame3Zone)

namespace {

using VG = VariblesGlobal;

}  // namespace

// ---------------------------------------------------------------- ZoneGame3

void ZoneGame3::Fields(engine::FieldBinder& f) {
    f("State", State)("alarmOnEveryEntry", alarmOnEveryEntry)("grandfather", grandfather)("mInfoBox", mInfoBox);
    f("PosPoliceTeleport", PosPoliceTeleport)("CopCar1y1", CopCar1y1)("CopCar1y1DefPos", CopCar1y1DefPos);
}

void ZoneGame3::Lookups(engine::LookupBinder& l) const {
    l.Object("PosPoliceTeleport").Object("CopCar1y1").Object("Canvas").Tag("Player");
    l.Template("UI/IcoCamera");
    DeclareInfobox(l);
    if (alarmOnEveryEntry) l.Object(grandfather).Sound("Sound/SoundSignalizaciya");
}

void ZoneGame3::Start() {
    PosPoliceTeleport = Find("PosPoliceTeleport");
    CopCar1y1 = Find("CopCar1y1");
    engine::GameObject* car = CopCar1y1.Get();
    if (!car) return;
    // Several cameras share the one car: the first to start hides it, and the
    // others take its place from that one rather than from the car's hiding place.
    for (const ZoneGame3* other : world().FindObjectsOfType<ZoneGame3>()) {
        if (other != this && other->carHidden_) {
            CopCar1y1DefPos = other->CopCar1y1DefPos;
            carHidden_ = true;
            return;
        }
    }
    // The place is read before the car is moved. With the car at height 2, the first zone stores 2
    // and lowers it to -98; a second zone measuring for itself would store -98 and sink it to
    // -198.
    CopCar1y1DefPos = car->transform().position();
    car->transform().SetPosition(CopCar1y1DefPos - engine::Vec3(0.f, kCarHidden, 0.f));
    carHidden_ = true;
}

void ZoneGame3::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (State == 0) {
        if (alarmOnEveryEntry) {
            RaiseAlarm();
        } else {
            State = 1;
            mInfoBox = ShowInfobox(*this, VariblesGlobalText::Text70);
        }
    }
    // Without CameraPosition the entry ends here, after any message or alarm. State2 is also left
    // alone while _PlayerDeath is set.
    if (!GrandPaSon::CameraPosition) return;
    ShowCameraIcon();
    if (!VG::_PlayerDeath) GrandPaSon::State2 = 1;
}

void ZoneGame3::RaiseAlarm() {
    mInfoBox = ShowInfobox(*this, VariblesGlobalText::Text96);
    if (GrandPaSon::CameraPosition)
        if (const engine::GameObject* point = PosPoliceTeleport.Get()) TeleporteT(grandfather.c_str(), point->transform().position());
    // This sets the stored place rather than adding kCarHidden back, so repeated alarms leave the
    // car where it is.
    if (engine::GameObject* car = CopCar1y1.Get()) car->transform().SetPosition(CopCar1y1DefPos);
    VG::SonSee = 1;
    // The icon doubles as a latch for the siren: while an object named IcoCamera exists, another
    // alarm repeats the message and the moves but starts no second sound.
    if (Find("IcoCamera")) return;
    ShowCameraIcon();
    Instantiate("Sound/SoundSignalizaciya", transform().position(), transform().rotation());
}

void ZoneGame3::ShowCameraIcon() {
    // After an alarm OnTriggerEnter calls this a second time, and the name given below is what
    // stops a second icon.
    if (Find("IcoCamera")) return;
    if (engine::GameObject* icon = Instantiate("UI/IcoCamera", Find("Canvas"))) icon->SetName("IcoCamera");
}

void ZoneGame3::TeleporteT(const char* name, const engine::Vec3& to) {
    if (engine::GameObject* actor = Find(name)) catching::Teleport(*actor, to);
}

// ---------------------------------------------------------------- CameraGame3Zone

void CameraGame3Zone::Lookups(engine::LookupBinder& l) const { l.Object("Zone" + NumberCamera); }

void CameraGame3Zone::OnTriggerEnter(engine::Collider& other) { Hit(other.gameObject()); }

void CameraGame3Zone::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Hit(*collision.gameObject);
}

void CameraGame3Zone::Hit(const engine::GameObject& by) {
    // The gun is checked at the moment of impact, so a bullet that lands after GunSMG is put away
    // does nothing.
    if (!by.CompareTag("bullet") || !item::Holding("GunSMG")) return;
    if (engine::GameObject* zone = Find("Zone" + NumberCamera)) DeactivateAndDestroy(zone);
    DeactivateAndDestroy(&gameObject());
}

}  // namespace game
