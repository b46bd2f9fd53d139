/*
 * Runs the main menu. Awake fills the text tables, Start resets shared state, writes the labels
 * and shifts three pictures off their resting places, and Update slides them back one by one
 * before a countdown opens Panel2. The buttons are registered operations that load a scene, open
 * an outside page, toggle a panel or quit. Social is a separate behaviour that removes its button
 * according to the system language.
 */
#include "game/frontend/StartUiMain.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/ChoiceScreens.h"
#include "game/frontend/PanelLookup.h"
#include "game/frontend/SceneFlow.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

namespace {

// An empty reference is skipped here and in SetLabel, so a scene may leave a panel or label unset.
void SetActive(engine::ObjectRef& ref, bool active) {
    if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

void SetLabel(engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// Shifts the local position, relative to the parent, and leaves z alone.
void Nudge(engine::GameObject* go, float dx, float dy) {
    if (!go) return;
    engine::Vec3 p = go->transform().localPosition();
    p.x += dx;
    p.y += dy;
    go->transform().SetLocalPosition(p);
}

}  // namespace

void StartUiMain::Fields(engine::FieldBinder& f) {
    f("_PanelLaguage", _PanelLaguage)("_PanelAchievements", _PanelAchievements)("_TextVersion", _TextVersion);
    f("TextStart", TextStart)("TextSetting", TextSetting)("Panel2", Panel2);
    f("imgMa", imgMa)("imgPa", imgPa)("GermanDog", GermanDog);
    f("Timer2", Timer2)("MaX", MaX)("PaX", PaX)("DogY", DogY)("Speed", Speed)("State1", State1);
}

// The tables are filled before any start, so labels that translate themselves
// on this screen find them.
void StartUiMain::Awake() { FillTextTables(); }

void StartUiMain::Start() {
    // The menu is played with the pointer, whatever the scene before left.
    panel::FreeCursor(world());
    VariblesGlobal::GameContinue = false;
    // The version is tested for null first and falls back to empty text.
    SetLabel(_TextVersion, engine::Application::version() ? engine::Application::version() : "");
    SetActive(_PanelLaguage, false);
    VariblesGlobal::SelectObject.clear();
    VariblesGlobal::SelectObjectOld.clear();
    SetLabel(TextStart, VariblesGlobalText::Text25);
    SetLabel(TextSetting, VariblesGlobalText::Text26);
    SetActive(_PanelAchievements, false);
    const int width = engine::Application::screenWidth();
    const int height = engine::Application::screenHeight();
    // Whole-number division: a 1920-pixel width gives a Speed of 320 units a second, a width of
    // 1000 gives 166.
    Speed = static_cast<float>(width / 6);
    // Panel2 is hidden only on the first menu load of the run; the flag set below makes later
    // loads leave it as the scene has it.
    if (VariblesGlobal::MainMenuLoadCols == 0) SetActive(Panel2, false);
    VariblesGlobal::MainMenuLoadCols = 1;

    // These lookups replace whatever the bound fields held.
    imgMa = Find("ImageBG_granny");
    imgPa = Find("ImageBG_grandpa");
    GermanDog = Find("GermanDog");
    // The resting places must be read before the nudges below; read afterwards, they would equal
    // the shifted positions and nothing would slide.
    if (engine::GameObject* ma = imgMa.Get()) MaX = ma->transform().localPosition().x;
    if (engine::GameObject* pa = imgPa.Get()) PaX = pa->transform().localPosition().x;
    if (engine::GameObject* dog = GermanDog.Get()) DogY = dog->transform().localPosition().y;
    // On a 1920 by 1080 screen both portraits start 480 units to the left and the dog 540 units
    // lower.
    Nudge(imgMa.Get(), -static_cast<float>(width / 4), 0.f);
    Nudge(imgPa.Get(), -static_cast<float>(width / 4), 0.f);
    Nudge(GermanDog.Get(), 0.f, -static_cast<float>(height / 2));
}

void StartUiMain::Update() {
    // One picture moves at a time, so they enter one after another.
    const float step = Speed * time().deltaTime;
    engine::GameObject* pa = imgPa.Get();
    engine::GameObject* ma = imgMa.Get();
    engine::GameObject* dog = GermanDog.Get();
    // The next picture waits until this one reaches its place; a missing picture is passed over.
    // With a width of 1920, imgPa covers its 480 units at 320 a second in about 1.5 s, and imgMa,
    // at half that speed, in about 3 s. Nothing clamps the last step, so a picture may stop
    // slightly past its mark, by less than one frame's movement.
    if (pa && pa->transform().localPosition().x < PaX) {
        Nudge(pa, step, 0.f);
    } else if (ma && ma->transform().localPosition().x < MaX) {
        Nudge(ma, step * 0.5f, 0.f);
    } else if (dog && dog->transform().localPosition().y < DogY) {
        Nudge(dog, 0.f, step * 0.5f);
    } else if (State1 == 0) {
        // Counts down only once no picture is left to move, so the delay adds to the slide time.
        Timer2 -= time().deltaTime;
        if (Timer2 <= 0.f) {
            // Keeps the countdown from firing again, so Panel2 is switched on only once here.
            State1 = 1;
            SetActive(Panel2, true);
        }
    }
}

// The overlay goes up first, so it covers both the ad request and the 2 s wait. The wait runs on
// this behaviour, which must live until the load.
void StartUiMain::StartGame() {
    flow::ShowPanelLoad(*this, PopupParent::CanvasByName);
    flow::RequestInterstitial();
    flow::LoadSceneAfter(*this, "NightmareSelect", 2.f);
}

void StartUiMain::ShowPolicy() { world().LoadScene("Policy"); }
void StartUiMain::RateGame() { GameConfig::Open(GameConfig::Address::StorePage); }
void StartUiMain::_MoreGame() { GameConfig::Open(GameConfig::Address::DeveloperPage); }
void StartUiMain::ExitApp() { engine::Application::Quit(); }
void StartUiMain::Disqord() { GameConfig::Open(GameConfig::Address::Discord); }
void StartUiMain::_TikTok() { GameConfig::Open(GameConfig::Address::TikTok); }
void StartUiMain::Youtube() { GameConfig::Open(GameConfig::Address::YouTube); }
void StartUiMain::Telegram() { GameConfig::Open(GameConfig::Address::Telegram); }
void StartUiMain::Instagram() { GameConfig::Open(GameConfig::Address::Instagram); }
void StartUiMain::infoCharacters() { world().LoadScene("infocharacter"); }
void StartUiMain::ShowAchivments() { SetActive(_PanelAchievements, true); }
void StartUiMain::HideAchivements() { SetActive(_PanelAchievements, false); }
void StartUiMain::ShowLanguagePanel() { SetActive(_PanelLaguage, true); }

void Social::Awake() {
    // An exact match on the language name; any other value removes the button.
    if (engine::Application::systemLanguage() != "Russian") RemoveButton();
}

void Social::RemoveButton() { DeactivateAndDestroy(_buttonTG.Get()); }

// Scene buttons reach these methods by name, so a renamed method needs its line here and the
// scene's binding changed together.
OLDHOUSE_REGISTER(StartUiMain)
OLDHOUSE_OPERATION(StartUiMain, StartGame)
OLDHOUSE_OPERATION(StartUiMain, ShowPolicy)
OLDHOUSE_OPERATION(StartUiMain, RateGame)
OLDHOUSE_OPERATION(StartUiMain, _MoreGame)
OLDHOUSE_OPERATION(StartUiMain, ExitApp)
OLDHOUSE_OPERATION(StartUiMain, Disqord)
OLDHOUSE_OPERATION(StartUiMain, _TikTok)
OLDHOUSE_OPERATION(StartUiMain, Youtube)
OLDHOUSE_OPERATION(StartUiMain, Telegram)
OLDHOUSE_OPERATION(StartUiMain, Instagram)
OLDHOUSE_OPERATION(StartUiMain, infoCharacters)
OLDHOUSE_OPERATION(StartUiMain, ShowAchivments)
OLDHOUSE_OPERATION(StartUiMain, HideAchivements)
OLDHOUSE_OPERATION(StartUiMain, ShowLanguagePanel)
OLDHOUSE_REGISTER(Social)

void StartUiMain::Lookups(engine::LookupBinder& l) const {
    // The same names that Start searches for; keep the two lists in step.
    l.Object("ImageBG_granny").Object("ImageBG_grandpa").Object("GermanDog");
    flow::DeclarePanelLoad(l, PopupParent::CanvasByName);
}

}  // namespace game
