/*
 * Turns a press and a quick release into one typed character. The press sinks the key and stamps
 * the time; the release raises it and calls TakeObject, which leaves the typing to the derived
 * keypad's Type. Start has to come first, as it records the rest position both movements use.
 */
#include "game/world/codelock/KeypadButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void KeypadButton::Fields(engine::FieldBinder& f) {
    f("NameB", NameB)("ActivateCode", ActivateCode);
}

void KeypadButton::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Sound("Sound/soundBeep").Sound("Sound/openCode");
}

void KeypadButton::Start() {
    Player = click::FindPlayer(*this);
    PositionX = transform().position().x;
}

void KeypadButton::MoveToX(float x) {
    engine::Vec3 p = transform().position();
    p.x = x;
    transform().SetPosition(p);
}

void KeypadButton::OnPointerDown() {
    if (!click::PlayerWithin(*this, Player, kReach)) return;
    // Measured from the rest position, not the current one, so a key that is still in does not
    // sink deeper.
    MoveToX(PositionX + kSink);
    clickTime = static_cast<float>(time().time);
}

void KeypadButton::OnPointerUp() {
    // A key held too long comes back without typing.
    if (static_cast<float>(time().time) - clickTime > click::kReleaseWindow) {
        MoveToX(PositionX);
        return;
    }
    // Released quickly out of reach, it stays in until its next release.
    if (!click::PlayerWithin(*this, Player, kReach)) return;
    MoveToX(PositionX);
    TakeObject();
}

void KeypadButton::TakeObject() {
    if (!ActivateCode) Type();
    Instantiate("Sound/soundBeep", transform().position(), engine::IdentityQuat());
}

void KeypadButton::PlayOpened() const {
    Instantiate("Sound/openCode", transform().position(), engine::IdentityQuat());
}

void TypeInto(std::string& typed, const std::string& key, size_t keep) {
    typed += key;
    // With keep 4, "1234" and "5" make "12345", and one character erased leaves "2345". The size
    // test matters because the subtraction is unsigned: for "12" it would wrap to a huge count and
    // erase everything.
    if (typed.size() > keep) typed.erase(0, typed.size() - keep);
}

}  // namespace game
