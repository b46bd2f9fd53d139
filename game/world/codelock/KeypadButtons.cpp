/*
 * Gives the two keypads their typing. Each key is an object of its own, so the characters typed so
 * far live in VariblesGlobal, where the keys of one pad add to the same string. Type appends,
 * compares with the chapter's code and, on a match, marks the key and sets off the result.
 */
#include "game/world/codelock/KeypadButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "engine/text/TextMesh.h"
#include "game/core/VariblesGlobal.h"

namespace game {

OLDHOUSE_REGISTER(CODE)
OLDHOUSE_REGISTER(CODE2)

namespace {

void SetRendererOn(const engine::ObjectRef& lamp, bool on) {
    if (engine::GameObject* go = lamp.Get())
        if (auto* renderer = go->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(on);
}

}  // namespace

void ShowOnDisplay(const engine::Behaviour& self, std::string_view display, const std::string& text) {
    if (engine::GameObject* go = self.Find(display))
        if (auto* mesh = go->GetComponent<engine::TextMesh>()) mesh->SetText(text);
}

void CODE::Lookups(engine::LookupBinder& l) const {
    KeypadButton::Lookups(l);
    l.Object("CodeColorRed").Object("CodeColorGreen");
}

void CODE::Start() {
    // Without the base Start the rest position would stay 0 and a press would send the key to
    // world x 0.015.
    KeypadButton::Start();
    CodeColorRed = Find("CodeColorRed");
    CodeColorGreen = Find("CodeColorGreen");
    // Each key of the pad runs this, which does no harm; the red lamp is left as the scene has it.
    SetRendererOn(CodeColorGreen, false);
}

void CODE::Type() {
    TypeInto(VariblesGlobal::CODEnumber, NameB, kDigits);
    if (VariblesGlobal::CODEnumber != VariblesGlobal::CODEnumberGenerate) return;
    // Marks this key alone. The others go on typing, but nothing here takes "OPEN" back.
    ActivateCode = true;
    SetRendererOn(CodeColorRed, false);
    SetRendererOn(CodeColorGreen, true);
    // DoorCode::CodeTyped compares with this exact string.
    VariblesGlobal::CODEnumberGenerateOpen = "OPEN";
    PlayOpened();
}

void CODE2::Lookups(engine::LookupBinder& l) const {
    KeypadButton::Lookups(l);
    l.Object("BindNN1text").Object("BindNN2text").Object("Door_Boole_Cube_N2");
}

void CODE2::Type() {
    TypeInto(VariblesGlobal::CODEnumber2, NameB, kDigits);
    // The left display must be filled before OldNameB is overwritten below: after 3 and then 7 it
    // shows 3, with 7 on the right.
    ShowOnDisplay(*this, "BindNN1text", VariblesGlobal::OldNameB);
    ShowOnDisplay(*this, "BindNN2text", NameB);
    VariblesGlobal::OldNameB = NameB;
    if (VariblesGlobal::CODEnumber2 != VariblesGlobal::CODEnumberGenerate2) return;
    // The code ends in this key's character, so once the key is silent no other key can match the
    // code again, unless it bears the same character. That matters because the door's turn and
    // slide are relative: a second match would add another 90 degrees.
    ActivateCode = true;
    VariblesGlobal::Achievement7 = 1;
    PlayOpened();
    if (engine::GameObject* door = Find("Door_Boole_Cube_N2")) {
        engine::Transform& t = door->transform();
        t.Rotate(engine::axis::Up, kDoorTurn, engine::Space::World);
        t.SetPosition(t.position() + engine::Vec3(kDoorSlide, 0.f, 0.f));
    }
}

}  // namespace game
