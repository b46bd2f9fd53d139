// Every label a player can see on the menu screens and the UI templates speaks
// the player's language: in each language the game has, every visible text is
// one of the three tables' texts in that language. A label that stays as laid
// out in the scene (English) fails here with its scene and path.
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/game/text/UiTemplates.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {


// Labels that are right as laid out in every language, and why.
const struct {
    const char* pathEnd;
    const char* why;
} kKeptAsLaidOut[] = {
    {"PanelLanguage/Card/ButtonEnglish/Label", "each language offers itself in its own words"},
    {"PanelLanguage/Card/ButtonRussian/Label", "each language offers itself in its own words"},
    {"PanelLanguage/Card/ButtonGerman/Label", "each language offers itself in its own words"},
    {"PanelLanguage/Card/ButtonTurkish/Label", "each language offers itself in its own words"},
    {"PanelLanguage/Card/ButtonSpanish/Label", "each language offers itself in its own words"},
    {"PanelLanguage/Card/ButtonJapanese/Label", "each language offers itself in its own words"},
    {"PanelLanguage/Card/ButtonPortuguese/Label", "each language offers itself in its own words"},
    {"PanelLanguage/Card/ButtonChines/Label", "each language offers itself in its own words"},
    {"PanelLanguage/Card/ButtonArabskii/Label", "each language offers itself in its own words"},
    {"PanelLanguage/Card/ButtonKoreiskii/Label", "each language offers itself in its own words"},
    {"PanelLanguage/Card/ButtonSlovak/Label", "each language offers itself in its own words"},
    {"Canvas/TextMessage", "the chapter stand-in carries its message in every language itself"},
    {"Canvas/TextScene", "the name of the missing scene file"},
    // Written by whoever shows them, from the tables, at that moment.
    {"infobox/Text", "the message being shown"},
    {"infoboxTextV2/Text", "the message being shown"},
    {"LoadingAD/Text", "\"Loading\" of the newer table, framed"},
    {"WaitLoadingADS/Text", "\"Loading\" of the newer table, framed"},
    {"RewardDontReady/Text", "the reason, from our own table"},
    {"PanelADghost/TextT", "the seconds left before the advertisement"},
    {"CanvasWinWindows/TextTime", "\"Game Time\" of the newer table and the time played"},
};

// Digits, signs (the degree of "60°" among them), key letters and the social
// services' two-letter marks read the same everywhere.
bool IsSymbol(const std::string& text) {
    std::size_t codePoints = 0;
    bool letters = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        ++codePoints;
        // U+0080..U+00BF (lead bytes C2) are signs such as ° and ±; letters start at U+00C0.
        const bool sign = c == 0xC2;
        if (std::isalpha(c) || (c >= 0x80 && !sign)) letters = true;
    }
    return codePoints <= 2 || !letters;
}

bool KeptAsLaidOut(const std::string& path) {
    for (const auto& kept : kKeptAsLaidOut)
        if (path.ends_with(kept.pathEnd)) return true;
    return false;
}

// What the three tables hold now.
std::set<std::string> TableTexts() {
    std::set<std::string> texts(VariblesGlobalText::_T.begin(), VariblesGlobalText::_T.end());
    texts.insert(VariblesGlobalTextConst::_T.begin(), VariblesGlobalTextConst::_T.end());
    for (const auto& [key, text] : VariblesGlobalTextOwn::texts) texts.insert(text);
    for (int i = 1; i <= 118; ++i)
        if (const std::string* text = VariblesGlobalText::Field("Text" + std::to_string(i))) texts.insert(*text);
    return texts;
}

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Switches on everything that waits switched off (panels, pages, the second
// menu), so their labels start and show what they would show.
void ActivateAll(engine::World& world) {
    for (int pass = 0; pass < 8; ++pass) {
        bool changed = false;
        // A copy: what starts may create objects of its own.
        const std::vector<engine::GameObject*> objects(world.objects().begin(), world.objects().end());
        for (engine::GameObject* go : objects)
            if (!go->activeSelf() && !go->IsDestroying()) {
                go->SetActive(true);
                changed = true;
            }
        if (!changed) return;
    }
}

std::vector<std::string> UntranslatedLabels(engine::World& world, const std::string& where) {
    const std::set<std::string> texts = TableTexts();
    std::vector<std::string> found;
    for (engine::GameObject* go : world.objects()) {
        const auto* label = go->GetComponent<engine::Text>();
        if (!label || !go->activeInHierarchy() || IsSymbol(label->text)) continue;
        const std::string path = PathOf(*go);
        if (KeptAsLaidOut(path) || texts.contains(label->text)) continue;
        found.push_back(where + ": " + path + " shows \"" + label->text + "\"");
    }
    return found;
}

std::vector<std::string> Languages() {
    std::vector<std::string> all{"English"};
    for (std::string_view l : VariblesGlobalTextOwn::Languages) all.emplace_back(l);
    return all;
}

class VisibleLabels : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        VariblesGlobal::SelectLanguage = GetParam();
        engine::Application::OverrideSystemLanguage(GetParam());
        ClearTextTables();
        VariblesGlobalText::_Initialization();
        VariblesGlobalTextConst::_Initialization();
        VariblesGlobalTextOwn::_Initialization();
    }
    void TearDown() override { engine::Application::OverrideSystemLanguage(std::nullopt); }
};

TEST_P(VisibleLabels, EveryMenuSceneSpeaksTheLanguage) {
    for (const char* scene : {"Policy", "Main", "NightmareSelect", "pregame", "chapters", "NightmareChapters",
                              "infocharacter", "badend"}) {
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadScene(scene)));
        h.Step();
        ActivateAll(h.world());
        h.Step(2);
        for (const std::string& label : UntranslatedLabels(h.world(), scene)) ADD_FAILURE() << label;
    }
}

TEST_P(VisibleLabels, EveryUiTemplateSpeaksTheLanguage) {
    for (const std::string& path : gametest::UiTemplatePaths()) {
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadSceneJson(gametest::kEmptyCanvasScene)));
        h.Step();
        ASSERT_NE(h.world().Instantiate(path, h.Find("Canvas")), nullptr) << path;
        h.Step();
        ActivateAll(h.world());
        h.Step(2);
        for (const std::string& label : UntranslatedLabels(h.world(), path)) ADD_FAILURE() << label;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, VisibleLabels, ::testing::ValuesIn(Languages()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace game
