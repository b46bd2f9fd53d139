/*
 * Builds the desktop settings rows at run time and keeps their labels in step with the live
 * settings. Start creates tabs, setting rows and key rows under fixed names, and later methods
 * find them again by those names. An arrow click goes through Step, which changes the shared
 * record, reports the change and redraws. A click on a key starts a wait in BeginRebind; Update
 * then passes the next pressed key to KeyPressed, which tries it on the live action map. The
 * action held in rebinding_ links these steps and is empty when no row waits.
 */
#include "game/frontend/DesktopSettingsPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/ActionMap.h"
#include "engine/input/Input.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBack.h"
#include "engine/ui/Text.h"
#include "game/frontend/PanelLookup.h"
#include "game/frontend/PlayerSettings.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(DesktopSettingsPanel)

namespace {

using settingsrows::Page;
constexpr Page kPages[] = {Page::Game, Page::Video, Page::Audio, Page::Controls};
constexpr float kRowHeight = 50.f;
constexpr float kValueWidth = 180.f;
constexpr int kValueSize = 26;
constexpr float kStatusWidth = 940.f;  // as laid out in the template
constexpr int kStatusSize = 22;
const engine::Color kInk(0.92f, 0.89f, 0.84f, 1.f);
const engine::Color kButton(0.3f, 0.26f, 0.24f, 1.f);
const engine::Color kTabOn(0.62f, 0.2f, 0.14f, 1.f);
const engine::Color kTabOff(0.22f, 0.19f, 0.18f, 1.f);

std::string PageObject(Page page) { return std::string("Page") + settingsrows::PageName(page); }

// Both anchors sit on one point, so sizeDelta is the actual size and does not follow the parent's.
engine::GameObject* Place(engine::World& world, engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                          engine::Vec2 size, engine::Vec2 at) {
    engine::GameObject* go = world.CreateObject(std::move(name), &parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->anchoredPosition = at;
    return go;
}

// Some languages have long words for short English ones: a label keeps to one
// line of its box by taking a smaller font, never smaller than still reads well.
void FitOnOneLine(engine::Text& t, int size, float width) {
    constexpr int kSmallest = 15;
    engine::TextStyle style;
    style.pixelSize = static_cast<float>(size);
    // Overflow stops wrapping, so layout.size.x is the width of the text on one line at full size.
    style.horizontalOverflow = engine::HorizontalOverflow::Overflow;
    engine::TextLayout layout;
    engine::TextEngine::Shared().Layout(t.text, style, layout);
    // Shrinks the font in proportion and rounds down: size 26 in a width of 180, with text 240
    // wide, gives 19.5 and so 19. Text 400 wide would give 11 and gets the minimum of 15, so it
    // may still be wider than the box.
    t.fontSize = layout.size.x <= width
                     ? size
                     : std::max(kSmallest, static_cast<int>(static_cast<float>(size) * width / layout.size.x));
}

// Fits from the full size each time, so a short text after a long one gets its large font back. A
// missing object or Text is ignored.
void SetFitting(engine::GameObject* go, std::string text, int size, float width) {
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    if (!t) return;
    t->SetText(std::move(text));
    FitOnOneLine(*t, size, width);
}

engine::Text* Write(engine::GameObject& go, std::string text, int size, const char* alignment, float width) {
    auto* t = go.AddComponent<engine::Text>();
    t->text = std::move(text);
    t->alignment = alignment;
    t->color = kInk;
    t->raycastTarget = false;
    FitOnOneLine(*t, size, width);
    return t;
}

engine::GameObject* MakeButton(engine::World& world, engine::GameObject& parent, std::string name, std::string caption,
                               engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 at, std::function<void()> onClick,
                               int fontSize = 26) {
    engine::GameObject* go = Place(world, parent, std::move(name), anchor, size, at);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = "UI/ButtonBack.png";
    image->color = kButton;
    go->AddComponent<engine::Button>()->onClick = std::move(onClick);
    engine::GameObject* label = world.CreateObject("Label", go);
    auto* rect = label->AddComponent<engine::RectTransform>();
    // The label stretches over the whole button, while its text is fitted to 12 less than the
    // width, which leaves 6 at each side when centred.
    rect->anchorMin = engine::Vec2(0.f);
    rect->anchorMax = engine::Vec2(1.f);
    rect->sizeDelta = engine::Vec2(0.f);
    Write(*label, std::move(caption), fontSize, "MiddleCenter", size.x - 12.f);
    return go;
}

// A row inside a page: its label on the left, as wide as the controls leave
// room for (they are added on the right, controlsWidth from the row's end).
engine::GameObject* MakeRowFrame(engine::World& world, engine::GameObject& page, std::string name, std::string label,
                                 float x, float y, float width, float controlsWidth) {
    engine::GameObject* row = Place(world, page, std::move(name), {0.5f, 1.f}, {width, kRowHeight - 6.f}, {x, y});
    // For a setting row, 820 - 356 - 20 gives a label 444 wide. With its middle at 232 it runs
    // from 10 to 454, which leaves 10 free before the controls at 464.
    const float labelWidth = width - controlsWidth - 20.f;
    engine::GameObject* text =
        Place(world, *row, "Label", {0.f, 0.5f}, {labelWidth, kRowHeight - 6.f}, {labelWidth * 0.5f + 10.f, 0.f});
    Write(*text, std::move(label), 24, "MiddleLeft", labelWidth);
    return row;
}

}  // namespace

void DesktopSettingsPanel::Lookups(engine::LookupBinder& l) const {
    for (Page p : kPages) l.Object(PageObject(p));
    l.Object("Tabs").Object("TextStatus");
}

// The order matters: ShowPage colours the tabs and fills in the values, which are created with
// empty text, so tabs and rows must exist first.
void DesktopSettingsPanel::Start() {
    BuildTabs();
    BuildRows();
    BuildKeys();
    ShowPage(Page::Game);
}

void DesktopSettingsPanel::BuildTabs() {
    engine::GameObject* tabs = panel::FindPart(*this, "Tabs");
    if (!tabs) return;
    // Four tabs, 220 wide and 230 apart, have their middles at -345, -115, 115 and 345, so the
    // strip is centred on its parent.
    float x = -345.f;
    engine::Ref<DesktopSettingsPanel> self(this);
    for (Page p : kPages) {
        MakeButton(world(), *tabs, std::string("Tab") + settingsrows::PageName(p), settingsrows::PageLabel(p),
                   {0.5f, 0.5f}, {220.f, 52.f}, {x, 0.f}, [self, p] {
                       if (auto* panel = self.Get()) panel->ShowPage(p);
                   });
        x += 230.f;
    }
}

void DesktopSettingsPanel::BuildRows() {
    engine::Ref<DesktopSettingsPanel> self(this);
    // The next free height on each page, indexed by the page's enum value. Game starts at -80 and
    // the others at -30; each row added moves its page's height down by 50.
    float y[4] = {-30.f - kRowHeight, -30.f, -30.f, -30.f};  // the Game page starts under the sensitivity row
    for (const settingsrows::Row& r : settingsrows::Rows()) {
        const int index = static_cast<int>(r.page);
        engine::GameObject* page = panel::FindPart(*this, PageObject(r.page));
        if (!page) continue;
        engine::GameObject* row = MakeRowFrame(world(), *page, std::string("Row") + r.name, settingsrows::Label(r), 0.f,
                                               y[index], 820.f, 356.f);
        y[index] -= kRowHeight;
        // The handlers carry the row's name and Step looks the row up again, so neither holds on
        // to the row record.
        const std::string name = r.name;
        // The three controls share the 356 reserved at the row's right end: "<" runs from -356 to
        // -304, the value from -290 to -110 and ">" from -96 to -44.
        MakeButton(world(), *row, "Less", "<", {1.f, 0.5f}, {52.f, 44.f}, {-330.f, 0.f}, [self, name] {
            if (auto* panel = self.Get()) panel->Step(name, -1);
        });
        engine::GameObject* value = Place(world(), *row, "Value", {1.f, 0.5f}, {kValueWidth, 44.f}, {-200.f, 0.f});
        Write(*value, "", kValueSize, "MiddleCenter", kValueWidth);
        MakeButton(world(), *row, "More", ">", {1.f, 0.5f}, {52.f, 44.f}, {-70.f, 0.f}, [self, name] {
            if (auto* panel = self.Get()) panel->Step(name, +1);
        });
    }
}

void DesktopSettingsPanel::BuildKeys() {
    engine::GameObject* page = panel::FindPart(*this, PageObject(Page::Controls));
    if (!page) return;
    engine::Ref<DesktopSettingsPanel> self(this);
    const auto& actions = DesktopSettings::BindableActions();
    // Two columns, so every action fits on the page.
    const size_t perColumn = (actions.size() + 1) / 2;
    // With ten actions perColumn is 5: index 1 goes to the left column at -80, and index 5 starts
    // the right column at -30. An odd count would put the extra action on the left.
    for (size_t i = 0; i < actions.size(); ++i) {
        const float x = i < perColumn ? -225.f : 225.f;
        const float y = -30.f - kRowHeight * static_cast<float>(i % perColumn);
        const std::string action = actions[i];
        engine::GameObject* row =
            MakeRowFrame(world(), *page, "Key" + action, settingsrows::ActionLabel(action), x, y, 430.f, 180.f);
        MakeButton(world(), *row, "Value", "", {1.f, 0.5f}, {170.f, 44.f}, {-95.f, 0.f}, [self, action] {
            if (auto* panel = self.Get()) panel->BeginRebind(action);
        });
    }
}

void DesktopSettingsPanel::ShowPage(Page page) {
    page_ = page;
    rebinding_.clear();
    for (Page p : kPages) {
        if (engine::GameObject* go = panel::FindPart(*this, PageObject(p))) go->SetActive(p == page);
        if (engine::GameObject* tab = panel::FindPart(*this, std::string("Tab") + settingsrows::PageName(p)))
            if (auto* image = tab->GetComponent<engine::Image>()) image->color = p == page ? kTabOn : kTabOff;
    }
    SetStatus("");
    Refresh();
}

// The row's step function edits the shared record in place, so Changed must come after it and
// Refresh last. An unknown name changes nothing.
void DesktopSettingsPanel::Step(std::string_view name, int direction) {
    const settingsrows::Row* row = settingsrows::Find(name);
    if (!row) return;
    row->step(playersettings::Current(), direction);
    playersettings::Changed(world());
    Refresh();
}

// While a key row waits, Escape is its answer ("keep the key"): the panel's back
// binding still claims it, so no layer behind acts on it, but presses nothing.
void DesktopSettingsPanel::SuspendBack(bool suspended) {
    auto* back = gameObject().GetComponent<engine::UiBack>();
    if (!back) return;
    if (suspended) backButton_ = std::exchange(back->button, engine::ObjectRef{});
    else if (backButton_) back->button = std::exchange(backButton_, engine::ObjectRef{});
}

void DesktopSettingsPanel::BeginRebind(std::string_view action) {
    rebinding_ = action;
    SuspendBack(true);
    SetStatus(FillIn(VariblesGlobalTextOwn::Get("settings.pressKey"), {{"action", settingsrows::ActionLabel(action)}}));
    Refresh();
}

void DesktopSettingsPanel::KeyPressed(engine::Key key) {
    if (rebinding_.empty()) return;
    // The wait ends before the key is judged, so a refused key ends it too and the player must
    // click the row again. Refresh can then show the key in place of "...".
    const std::string action = std::exchange(rebinding_, {});
    SuspendBack(false);
    if (key == engine::Key::Escape) {
        SetStatus("");
        Refresh();
        return;
    }
    auto* input = world().system<engine::Input>();
    if (!input) return;
    std::string other;
    switch (input->actions().Rebind(action, key, &other)) {
        case engine::ActionMap::Rebound::Done:
            // The record is changed only after the live map has accepted the key, so a refused key
            // never gets into it.
            playersettings::Current().keys.insert_or_assign(action, key);
            playersettings::Changed(world());
            SetStatus("");
            break;
        case engine::ActionMap::Rebound::Conflict:
            SetStatus(FillIn(VariblesGlobalTextOwn::Get("settings.keyTaken"),
                             {{"key", engine::KeyName(key)}, {"action", settingsrows::ActionLabel(other)}}));
            break;
        case engine::ActionMap::Rebound::Reserved:
            SetStatus(FillIn(VariblesGlobalTextOwn::Get("settings.keyReserved"), {{"key", engine::KeyName(key)}}));
            break;
        case engine::ActionMap::Rebound::UnknownAction: break;
    }
    Refresh();
}

void DesktopSettingsPanel::Update() {
    if (rebinding_.empty()) return;
    const auto* input = world().system<engine::Input>();
    if (!input) return;
    // Code 0 is left out. If several keys go down in one frame, the lowest code wins and the rest
    // are ignored.
    for (int k = 1; k < engine::kKeyCount; ++k)
        if (input->GetKeyDown(static_cast<engine::Key>(k))) {
            KeyPressed(static_cast<engine::Key>(k));
            return;
        }
}

// Rewrites the rows of each page, not just the open one. Setting values come from the shared
// record, keys from the live action map.
void DesktopSettingsPanel::Refresh() {
    const DesktopSettings& s = playersettings::Current();
    for (const settingsrows::Row& r : settingsrows::Rows())
        if (engine::GameObject* row = panel::FindPart(*this, std::string("Row") + r.name))
            if (engine::Transform* value = row->transform().Find("Value"))
                SetFitting(&value->gameObject(), r.show(s), kValueSize, kValueWidth);
    const auto* input = world().system<engine::Input>();
    for (const std::string& action : DesktopSettings::BindableActions())
        if (engine::GameObject* row = panel::FindPart(*this, "Key" + action))
            if (engine::Transform* label = row->transform().Find("Value/Label")) {
                // In a key row "Value" is a button, so its text sits on the child "Label"; in a
                // setting row "Value" holds the text itself.
                const auto key = input ? input->actions().KeyOf(action) : std::nullopt;
                // The waiting action shows "..."; one with no key, or with no Input system to ask,
                // shows "-".
                panel::SetLabel(&label->gameObject(), action == rebinding_ ? "..." : key ? engine::KeyName(*key) : "-");
            }
}

void DesktopSettingsPanel::SetStatus(std::string text) {
    SetFitting(panel::FindPart(*this, "TextStatus"), std::move(text), kStatusSize, kStatusWidth);
}

}  // namespace game
