/*
 * Runs the results scene on one countdown, TimerLeft. Start fills in the texts, finds the hidden
 * panel and theme, and keeps handles to the two sounds that will fade. Update then brings in the
 * theme at the halfway mark and the button panel at zero, with State and State2 making each happen
 * once.
 */
#include "game/chapters/newyear/FinishSceneNewYear.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Text.h"
#include "game/chapters/final/FinaleKit.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(FinishSceneNewYear)
OLDHOUSE_OPERATION(FinishSceneNewYear, ButtonMainMenu)
OLDHOUSE_OPERATION(FinishSceneNewYear, RateGame)

void FinishSceneNewYear::Fields(engine::FieldBinder& f) {
    f("TimerLeft", TimerLeft)("Panel2", Panel2)("SoundNewYear", SoundNewYear)("SoundBoom", SoundBoom)(
        "SoundTheme", SoundTheme)("State", State)("State2", State2);
}

void FinishSceneNewYear::Lookups(engine::LookupBinder& l) const {
    FinishPanel::Lookups(l);
    l.Object("TextRate").Object("TextMain").Object("FinishText").Object("Panel2");
    l.Object("SoundNewYear").Object("SoundBoom").Object("SoundTheme").Object("Canvas").Template("UI/PanelBlackWhite");
}

// The texts are written while their panel still shows: lookups see active objects only.
void FinishSceneNewYear::Start() {
    finale::SetTextOf(Find("TextRate"), VariblesGlobalText::Text30);
    finale::SetTextOf(Find("TextMain"), VariblesGlobalText::Text31);
    finale::SetTextOf(Find("FinishText"), VariblesGlobalText::Text29);
    // Panel2 and SoundTheme are looked up as hidden objects, since Update shows them only later.
    Panel2 = finale::FindHidden(*this, "Panel2");
    SoundNewYear = Find("SoundNewYear");
    SoundBoom = Find("SoundBoom");
    SoundTheme = finale::FindHidden(*this, "SoundTheme");
    bells_ = finale::FindSound(*this, "SoundNewYear");
    booms_ = finale::FindSound(*this, "SoundBoom");
    Instantiate("UI/PanelBlackWhite", Find("Canvas"));
}

void FinishSceneNewYear::Update() {
    const float dt = time().deltaTime;
    TimerLeft -= dt;
    // This stays true for the rest of the scene, so the fades go on every frame while State holds
    // the theme to its first one.
    if (TimerLeft <= kThemeAt) {
        if (State == 0) {
            State = 1;
            finale::Show(SoundTheme);
        }
        finale::FadeOut(bells_, kFade, dt);
        finale::FadeOut(booms_, kFade, dt);
    }
    // TimerLeft keeps falling below zero, so State2 is what stops the panel from being shown
    // again.
    if (State2 == 0 && TimerLeft <= 0.f) {
        State2 = 1;
        finale::Show(Panel2);
    }
}

}  // namespace game
