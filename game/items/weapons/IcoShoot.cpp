/*
 * Fires whichever gun is selected, from the key or through the registered Shoot operation. Both
 * ways lead into Shoot, which checks hiding, held gun and ammunition in that order before it
 * spends a round, launches the bullet and plays the sound.
 */
#include "game/items/weapons/IcoShoot.h"

#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/Infobox.h"
#include "game/items/ItemBase.h"
#include "game/items/weapons/Launch.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(IcoShoot)
OLDHOUSE_OPERATION(IcoShoot, Shoot)

namespace {

// One row per gun. counter points at the global itself, so a shot changes the same number that
// HeldView displays.
struct Gun {
    std::string_view selectName;
    int* counter;
    std::string_view sound;
    float force;
};

const Gun kGuns[] = {
    {"Pistol", &VariblesGlobal::Ammo, "Sound/electricsound", IcoShoot::kPistolForce},
    {"GunSMG", &VariblesGlobal::Ammo2, "Sound/SoundAirGun", IcoShoot::kGunForce},
};

// Null when neither gun is held, in which case Shoot does nothing.
const Gun* HeldGun() {
    for (const Gun& gun : kGuns)
        if (item::Holding(gun.selectName)) return &gun;
    return nullptr;
}

}  // namespace

void IcoShoot::Lookups(engine::LookupBinder& l) const {
    l.Object(weapons::kCamera).Object(weapons::kMuzzle).Template("bullet").Optional().Object("IcoBulletText");
    // Sounds are declared from the table, so a gun added there has its sound declared too.
    for (const Gun& gun : kGuns) l.Sound(gun.sound);
    DeclareInfobox(l);
}

void IcoShoot::Start() {
    PlayerC = Find(weapons::kCamera);
    BulletPos = Find(weapons::kMuzzle);
}

void IcoShoot::Update() {
    if (weapons::ActionKeyDown(*this, "Shoot")) Shoot();
}

void IcoShoot::Shoot() {
    if (VariblesGlobal::PlayerHide == 1) return;
    const Gun* gun = HeldGun();
    if (!gun) return;
    int& counter = *gun->counter;
    // A counter of 1 still fires and drops to 0; the next press shows the message instead and
    // leaves the counter at 0.
    if (counter <= 0) {
        ShowInfobox(*this, VariblesGlobalText::Text1);
        return;
    }
    --counter;
    item::ShowCount(*this, "IcoBulletText", counter);
    weapons::Launch(*this, "bullet", BulletPos, PlayerC, gun->force);
    item::PlaySound(*this, gun->sound);
}

}  // namespace game
