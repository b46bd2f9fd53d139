#pragma once
// The three choice screens between the main menu and a chapter: ordinary or
// Nightmare play ("NightmareSelect"), the difficulty mode ("pregame"), and the
// chapter itself ("chapters", "NightmareChapters"). The choices live in the
// global state and stay set until these screens change them.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

// Fills both text tables (they fill themselves once per run). Any menu screen
// may be the first one opened, and labels that translate themselves read the
// tables as they start, so the screens fill them as they wake.
void FillTextTables();

// "NightmareSelect": ordinary chapters or their Nightmare variant.
class PanelNightmare : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelNightmare)
public:
    engine::Ref<engine::Canvas> _Canvas;
    engine::Ref<engine::Text> _TextClassic;
    engine::Ref<engine::Text> _TextNightMare;
    void Fields(engine::FieldBinder& f) override {
        f("_Canvas", _Canvas)("_TextClassic", _TextClassic)("_TextNightMare", _TextNightMare);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override { FillTextTables(); }
    void Start() override;
    void ClassicMode();
    void NightmareMode();

private:
    void GoOn(int nightmare);
};

// "pregame": one of four difficulty modes, classic ticked on every visit.
class pregame : public engine::Behaviour {
    OLDHOUSE_TYPE(pregame)
public:
    std::string ImgCheck;    // picture of a ticked box
    std::string ImgUnCheck;  // and of an empty one
    bool ClickStart = false;
    void Fields(engine::FieldBinder& f) override {
        f("ImgCheck", ImgCheck)("ImgUnCheck", ImgUnCheck)("ClickStart", ClickStart);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override { FillTextTables(); }
    void Start() override;
    void Update() override;
    void SelectGhost();
    void SelectEasy();
    void SelectClassic();
    void SelectHard();
    void StartGame();
    // Ticks the named box ("Ghost", "Easy", "Classic", "Hard") and clears the others.
    void AllUnCheck(const std::string& chosen);

private:
    void Select(const char* box, int mode, const std::string& description);
};

// "chapters": every ordinary chapter, loaded straight away.
class selectchapter : public engine::Behaviour {
    OLDHOUSE_TYPE(selectchapter)
public:
    engine::Ref<engine::Canvas> _Canvas;
    void Fields(engine::FieldBinder& f) override { f("_Canvas", _Canvas); }
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override { FillTextTables(); }
    void Start() override;
    void Chapter0();
    void Chapter1();
    void Chapter2();
    void Chapter3();
    void ChapterHalloween();
    void ChapterNewYear();
    void gameSquid();
    void gameRainbow();
    void gameToilet();

private:
    void LoadChapter(const std::string& scene);
};

// "NightmareChapters": the classic chapters in their Nightmare variant, which
// go through the Nightmare intro scene; it loads the chapter named in LoadScene.
class NightmareChapters_Con : public engine::Behaviour {
    OLDHOUSE_TYPE(NightmareChapters_Con)
public:
    engine::Ref<engine::Canvas> _Canvas;
    void Fields(engine::FieldBinder& f) override { f("_Canvas", _Canvas); }
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override { FillTextTables(); }
    void Start() override;
    void Chapter1();
    void Chapter2();
    void Chapter3();

private:
    void LoadChapter(const char* scene);
};

// The continue button of the loading panel: straight into the first chapter.
class PanelLoad2 : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelLoad2)
public:
    void btnContinue();
};

// Marks the full-screen loading canvas; it has nothing to do.
class CanvasLoading : public engine::Behaviour {
    OLDHOUSE_TYPE(CanvasLoading)
};

}  // namespace game
