/*
 * Drives two timed scenes from coroutines. Each controller's Start publishes its canvas as the
 * shared HUD, then creates the fade under that shared reference, so the publishing has to come
 * first. After that a coroutine does the rest: the opening switches its dialogues on by the clock
 * and ends by loading the level, while the results scene just reveals its panel after a wait. The
 * results labels are filled separately from the shared texts.
 */
#include "game/chapters/RainBowGame/StartAndFinish.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(RainBowStart_Start)
OLDHOUSE_REGISTER(RainbowFinish_Controller)
OLDHOUSE_REGISTER(RainbowFinish_Finish)
OLDHOUSE_OPERATION(RainbowFinish_Finish, ButtonMainMenu)
OLDHOUSE_OPERATION(RainbowFinish_Finish, RateGame)

namespace {

constexpr const char* kFade = "UI/PanelBlackWhite";

void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// The canvas is the HUD the fade and the panels go under.
void Publish(const engine::Ref<engine::Canvas>& canvas) {
    // A missing canvas clears the shared reference instead of leaving an earlier scene's canvas in
    // it.
    engine::Canvas* c = canvas.Get();
    VariblesGlobal::_Canvas = c ? &c->gameObject() : nullptr;
}

// The reference is taken by value because the coroutine still needs it after the wait, when the
// caller has long returned.
engine::Routine ShowLater(engine::ObjectRef object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Show(object, true);
}

}  // namespace

// ---------------------------------------------------------------- the opening

void RainBowStart_Start::Fields(engine::FieldBinder& f) {
    f("_Canvas", _Canvas)("_Dialog1", _Dialog1)("_Dialog2", _Dialog2)("_Dialog3", _Dialog3)("_Dialog4", _Dialog4);
}

void RainBowStart_Start::Lookups(engine::LookupBinder& l) const { l.Template(kFade); }

void RainBowStart_Start::Start() {
    for (const engine::ObjectRef* dialog : {&_Dialog1, &_Dialog2, &_Dialog3, &_Dialog4}) Show(*dialog, false);
    Publish(_Canvas);
    Instantiate(kFade, VariblesGlobal::_Canvas.Get());
    StartCoroutine(Timeline());
}

engine::Routine RainBowStart_Start::Timeline() {
    co_await engine::WaitForSeconds(kFirst);
    Show(_Dialog1, true);
    // The constants are moments counted from the start, so each wait is a difference: 1, 3, 0.5,
    // 0.3 and 5.2 seconds add up to 10. They must stay in the order they are used here, or a wait
    // would turn negative.
    co_await engine::WaitForSeconds(kSecond - kFirst);
    Show(_Dialog1, false);
    Show(_Dialog2, true);
    co_await engine::WaitForSeconds(kFourth - kSecond);
    // The fourth dialogue comes on before the third, and the second stays up beside both; only the
    // first is taken away.
    Show(_Dialog4, true);
    co_await engine::WaitForSeconds(kThird - kFourth);
    Show(_Dialog3, true);
    co_await engine::WaitForSeconds(kLoadGame - kThird);
    world().LoadScene("RainBowGame");
}

// ---------------------------------------------------------------- the results

void RainbowFinish_Controller::Lookups(engine::LookupBinder& l) const { l.Template(kFade); }

void RainbowFinish_Controller::Start() {
    Publish(_Canvas);
    Instantiate(kFade, VariblesGlobal::_Canvas.Get());
    Show(_PanelFinish, false);
    StartCoroutine(ShowLater(_PanelFinish, kPanelAfter));
}

void RainbowFinish_Finish::Start() {
    if (engine::Text* t = _TextRate.Get()) t->text = VariblesGlobalText::Text30;
    if (engine::Text* t = _TextMain.Get()) t->text = VariblesGlobalText::Text31;
    if (engine::Text* t = _FinishText.Get()) t->text = VariblesGlobalText::Text29;
}

}  // namespace game
