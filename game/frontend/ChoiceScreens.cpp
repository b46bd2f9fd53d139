/*
 * Carries the player from the mode choice through difficulty to a chapter. Each screen records its
 * choice in VariblesGlobal, where later screens read it, then shows a loading panel and changes
 * scene. PanelNightmare sets GameModeNightmare, pregame sets GameMode and uses the nightmare flag
 * to pick the chapter screen, and the two chapter screens start the load. Start writes labels from
 * the text tables or publishes the canvas, so this must happen before a button is pressed.
 */
#include "game/frontend/ChoiceScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"
#include "game/text/VariblesGlobalText.h"

#include <utility>

namespace game {

namespace {

// From the menus a scene change waits this long behind its loading overlay.
constexpr float kMenuWait = 2.f;

// Without a canvas this publishes null, so a canvas published earlier does not linger. It belongs
// in Start, ahead of any loading panel requested with PopupParent::PublishedCanvas.
void Publish(const engine::Ref<engine::Canvas>& canvas) {
    engine::Canvas* c = canvas.Get();
    VariblesGlobal::_Canvas = c ? &c->gameObject() : nullptr;
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// A missing object or one without a Text is skipped, so one absent label does not stop the rest.
void SetLabelOf(const engine::Behaviour& caller, const char* object, const std::string& text) {
    engine::GameObject* go = caller.Find(object);
    if (engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

}  // namespace

// The screens below do not call this themselves; their labels show whatever the tables hold when
// Start runs.
void FillTextTables() {
    VariblesGlobalText::_Initialization();
    VariblesGlobalTextConst::_Initialization();
}

// ---------------------------------------------------------------- NightmareSelect

void PanelNightmare::Start() {
    Publish(_Canvas);
    SetLabel(_TextClassic, VariblesGlobalText::Text114);
    SetLabel(_TextNightMare, VariblesGlobalText::Text115);
}

void PanelNightmare::ClassicMode() { GoOn(0); }
void PanelNightmare::NightmareMode() { GoOn(1); }

// The flag is set before the load because pregame::Update reads it to choose between
// "NightmareChapters" and "chapters".
void PanelNightmare::GoOn(int nightmare) {
    VariblesGlobal::GameModeNightmare = nightmare;
    flow::ShowPanelLoad(*this, PopupParent::PublishedCanvas, /*named=*/false);
    flow::LoadSceneAfter(*this, "pregame", kMenuWait);
}

// ---------------------------------------------------------------- pregame

void pregame::Start() {
    ClickStart = false;
    // Mode 1 is the one SelectClassic sets, and Text41 below is its description, so the screen
    // opens on Classic. The tick pictures are not touched here; until the first selection they are
    // as the scene has them.
    VariblesGlobal::GameMode = 1;
    SetLabelOf(*this, "TextGhost", VariblesGlobalText::Text37);
    SetLabelOf(*this, "TextEasy", VariblesGlobalText::Text55);
    SetLabelOf(*this, "TextClassic", VariblesGlobalText::Text38);
    SetLabelOf(*this, "TextHard", VariblesGlobalText::Text39);
    SetLabelOf(*this, "TextStart", VariblesGlobalText::Text25);
    SetLabelOf(*this, "TextDesc", VariblesGlobalText::Text41);
    SetLabelOf(*this, "TextTitle", VariblesGlobalText::Text43);
}

void pregame::Update() {
    // StartGame only raises the flag and the load happens here, so the loading panel is created
    // before the scene change is asked for.
    if (!ClickStart) return;
    VariblesGlobal::LoadScene = "chapter";
    world().LoadScene(VariblesGlobal::GameModeNightmare == 1 ? "NightmareChapters" : "chapters");
}

// The mode numbers do not follow the order of the boxes: Ghost is 0, Easy 3, Classic 1 and Hard 2.
void pregame::SelectGhost() { Select("Ghost", 0, VariblesGlobalText::Text40); }
void pregame::SelectEasy() { Select("Easy", 3, VariblesGlobalText::Text56); }
void pregame::SelectClassic() { Select("Classic", 1, VariblesGlobalText::Text41); }
void pregame::SelectHard() { Select("Hard", 2, VariblesGlobalText::Text42); }

void pregame::Select(const char* box, int mode, const std::string& description) {
    AllUnCheck(box);
    VariblesGlobal::GameMode = mode;
    SetLabelOf(*this, "TextDesc", description);
}

// Unticks all four boxes before ticking the chosen one, so at most one stays ticked and the caller
// need not know the previous choice.
void pregame::AllUnCheck(const std::string& chosen) {
    auto tick = [this](const std::string& name, const std::string& picture) {
        engine::GameObject* go = Find(name);
        if (engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr) image->SetSprite(picture);
    };
    for (const char* box : {"Ghost", "Easy", "Classic", "Hard"}) tick(box, ImgUnCheck);
    tick(chosen, ImgCheck);
}

void pregame::StartGame() {
    flow::ShowPanelLoad(*this, PopupParent::CanvasByName);
    ClickStart = true;
}

// ---------------------------------------------------------------- chapters

void selectchapter::Start() { Publish(_Canvas); }

// The scene names do not follow the method names: Chapter0 loads "game0", but Chapter1 loads plain
// "game", and the squid and rainbow chapters enter through start scenes of their own.
void selectchapter::Chapter0() { LoadChapter("game0"); }
void selectchapter::Chapter1() { LoadChapter("game"); }
void selectchapter::Chapter2() { LoadChapter("game2"); }
void selectchapter::Chapter3() { LoadChapter("game3"); }
void selectchapter::ChapterHalloween() { LoadChapter("halloween"); }
void selectchapter::ChapterNewYear() { LoadChapter("newyear"); }
void selectchapter::gameSquid() { LoadChapter("gameSquidStart"); }
void selectchapter::gameRainbow() { LoadChapter("RainBowStart"); }
void selectchapter::gameToilet() { LoadChapter("Toilet"); }

// The panel goes up first and covers the two seconds of kMenuWait before the scene changes.
void selectchapter::LoadChapter(const std::string& scene) {
    flow::ShowPanelLoad(*this, PopupParent::CanvasByName);
    flow::RequestInterstitial();
    flow::LoadSceneAfter(*this, scene, kMenuWait);
}

// ---------------------------------------------------------------- NightmareChapters

void NightmareChapters_Con::Start() {
    Publish(_Canvas);
    // Set again here, so the mode is right even when this screen was not reached through
    // PanelNightmare.
    VariblesGlobal::GameModeNightmare = 1;
}

void NightmareChapters_Con::Chapter1() { LoadChapter("game"); }
void NightmareChapters_Con::Chapter2() { LoadChapter("game2"); }
void NightmareChapters_Con::Chapter3() { LoadChapter("game3"); }

void NightmareChapters_Con::LoadChapter(const char* scene) {
    // The scene loaded next is "NightmareStart" for all three chapters, so the chosen one is kept
    // in LoadScene: Chapter2 leaves "game2" there.
    VariblesGlobal::LoadScene = scene;
    flow::ShowPanelLoad(*this, PopupParent::PublishedCanvas, /*named=*/false);
    flow::RequestInterstitial();
    flow::LoadSceneAfter(*this, "NightmareStart", kMenuWait);
}

// ---------------------------------------------------------------- small ones

void PanelLoad2::btnContinue() { world().LoadScene("game"); }

OLDHOUSE_REGISTER(PanelNightmare)
OLDHOUSE_OPERATION(PanelNightmare, ClassicMode)
OLDHOUSE_OPERATION(PanelNightmare, NightmareMode)
OLDHOUSE_REGISTER(pregame)
OLDHOUSE_OPERATION(pregame, SelectGhost)
OLDHOUSE_OPERATION(pregame, SelectEasy)
OLDHOUSE_OPERATION(pregame, SelectClassic)
OLDHOUSE_OPERATION(pregame, SelectHard)
OLDHOUSE_OPERATION(pregame, StartGame)
OLDHOUSE_REGISTER(selectchapter)
OLDHOUSE_OPERATION(selectchapter, Chapter0)
OLDHOUSE_OPERATION(selectchapter, Chapter1)
OLDHOUSE_OPERATION(selectchapter, Chapter2)
OLDHOUSE_OPERATION(selectchapter, Chapter3)
OLDHOUSE_OPERATION(selectchapter, ChapterHalloween)
OLDHOUSE_OPERATION(selectchapter, ChapterNewYear)
OLDHOUSE_OPERATION(selectchapter, gameSquid)
OLDHOUSE_OPERATION(selectchapter, gameRainbow)
OLDHOUSE_OPERATION(selectchapter, gameToilet)
OLDHOUSE_REGISTER(NightmareChapters_Con)
OLDHOUSE_OPERATION(NightmareChapters_Con, Chapter1)
OLDHOUSE_OPERATION(NightmareChapters_Con, Chapter2)
OLDHOUSE_OPERATION(NightmareChapters_Con, Chapter3)
OLDHOUSE_REGISTER(PanelLoad2)
OLDHOUSE_OPERATION(PanelLoad2, btnContinue)
OLDHOUSE_REGISTER(CanvasLoading)

void PanelNightmare::Lookups(engine::LookupBinder& l) const {
    // The parent named here must be the one GoOn passes to ShowPanelLoad; the other screens pair
    // theirs the same way.
    flow::DeclarePanelLoad(l, PopupParent::PublishedCanvas);
}

// Declares by name what Start and AllUnCheck look up. A label or box renamed there has to be
// renamed here too.
void pregame::Lookups(engine::LookupBinder& l) const {
    for (const char* label : {"TextGhost", "TextEasy", "TextClassic", "TextHard", "TextStart", "TextDesc", "TextTitle"})
        l.Object(label);
    for (const char* box : {"Ghost", "Easy", "Classic", "Hard"}) l.Object(box);
    flow::DeclarePanelLoad(l, PopupParent::CanvasByName);
}

void selectchapter::Lookups(engine::LookupBinder& l) const {
    flow::DeclarePanelLoad(l, PopupParent::CanvasByName);
}

void NightmareChapters_Con::Lookups(engine::LookupBinder& l) const {
    flow::DeclarePanelLoad(l, PopupParent::PublishedCanvas);
}

}  // namespace game
