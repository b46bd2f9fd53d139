/*
 * Lets the player set VariblesGlobal::GameModeHelloween and then moves on to the scene "chapters".
 * SelectOn and SelectOff change the flag and the picture of both boxes together through Tick, and
 * Start calls SelectOff so that the two agree from the beginning. StartGame only puts up the
 * loading panel and sets ClickStart; a later Update consumes that and loads the scene.
 */
#include "game/chapters/halloween/HelloweenCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/ChoiceScreens.h"
#include "game/frontend/SceneFlow.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

namespace {
constexpr const char* kLaugh = "Sound/SoundDevilLaugh";

// Finds the label by object name; if the object or its text component is absent, nothing happens.
void SetLabel(const engine::Behaviour& caller, const char* object, const std::string& text) {
    engine::GameObject* go = caller.Find(object);
    if (engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}
}  // namespace

void HelloweenCanvas::Lookups(engine::LookupBinder& l) const {
    l.Object("TextStart").Object("OffHell").Object("OnHell").Object("TextDesc").Sound(kLaugh);
    flow::DeclarePanelLoad(l, PopupParent::CanvasByName);
}

// Done in Awake because Start already reads the tables, Text25 directly and Text82 through
// SelectOff.
void HelloweenCanvas::Awake() { FillTextTables(); }

void HelloweenCanvas::Start() {
    SetLabel(*this, "TextStart", VariblesGlobalText::Text25);
    // Also resets the global flag, so an earlier "on" does not carry over when the panel opens
    // again.
    SelectOff();
}

void HelloweenCanvas::Update() {
    // The overlay is up by now: the picker loads behind it.
    if (!ClickStart) return;
    // Cleared before loading, so one click asks for the scene once.
    ClickStart = false;
    VariblesGlobal::LoadScene = "chapter";
    world().LoadScene("chapters");
}

void HelloweenCanvas::SelectOff() {
    Tick("OffHell", "OnHell", VariblesGlobalText::Text82);
    VariblesGlobal::GameModeHelloween = 0;
}

void HelloweenCanvas::SelectOn() {
    Tick("OnHell", "OffHell", VariblesGlobalText::Text83);
    VariblesGlobal::GameModeHelloween = 1;
    // SelectOff leaves State alone, so switching off and on again stays silent.
    if (State == 0) {
        State = 1;
        Instantiate(kLaugh);
    }
}

// The caller gives the box names in order: SelectOn passes "OnHell" first, which gets ImgCheck,
// and "OffHell" second, which gets ImgUnCheck.
void HelloweenCanvas::Tick(const char* ticked, const char* cleared, const std::string& description) {
    auto show = [this](const char* box, const std::string& picture) {
        engine::GameObject* go = Find(box);
        if (engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr) image->SetSprite(picture);
    };
    show(ticked, ImgCheck);
    show(cleared, ImgUnCheck);
    SetLabel(*this, "TextDesc", description);
}

void HelloweenCanvas::StartGame() {
    flow::ShowPanelLoad(*this, PopupParent::CanvasByName);
    ClickStart = true;
}

OLDHOUSE_REGISTER(HelloweenCanvas)
OLDHOUSE_OPERATION(HelloweenCanvas, SelectOn)
OLDHOUSE_OPERATION(HelloweenCanvas, SelectOff)
OLDHOUSE_OPERATION(HelloweenCanvas, StartGame)

}  // namespace game
