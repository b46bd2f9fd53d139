// The message popups and the chapter's fade-in panel: what they show, how long
// they stay, and how they stack.
#include "HandRig.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiSystem.h"
#include "game/items/Infobox.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Popups = testrig::Stage;

// The label of a popup, read through its own child rather than by a global name.
std::string PopupText(engine::GameObject& popup) {
    // Returns the text of the first component on the child that displays any, or an empty string
    // if none does. The popup must have a child named "Text".
    for (const auto& c : popup.transform().Find("Text")->gameObject().components())
        if (const std::string* text = c->DisplayText()) return *text;
    return {};
}

// Where in the frame's drawing the popup's panel comes (later is on top),
// told apart by a colour of its own.
long DrawIndex(engine::Harness& h, engine::GameObject& popup, const engine::Color& mark) {
    // Recolours the panel, lays the UI out afresh and looks for a quad of exactly that colour. The
    // mark must be a colour nothing else in the scene uses. Returns -1 if the panel is not drawn.
    popup.GetComponent<engine::Image>()->color = mark;
    auto& ui = *h.world().system<engine::UiSystem>();
    ui.Layout({1280, 720});
    const auto& quads = ui.quads();
    for (size_t i = 0; i < quads.size(); ++i)
        if (quads[i].color == mark) return static_cast<long>(i);
    return -1;
}

TEST_F(Popups, APopupShowsTheTextOfItsStartForFiveSeconds) {
    Load();
    engine::GameObject* popup = ShowInfobox(hand(), "You need a turnscrew.");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name(), "infobox");
    EXPECT_EQ(popup->transform().parent(), &h_->Find("Canvas")->transform());
    // The popup takes its text in this first frame, so the global may change afterwards without
    // touching it.
    h_->Step();
    VariblesGlobal::infoboxText = "Something else";
    h_->Step();
    EXPECT_EQ(PopupText(*popup), "You need a turnscrew.") << "a later message leaves a shown popup alone";
    // Two frames and 4.8 s make about 4.83 s, just short of the limit; the next 0.2 s goes past
    // it.
    h_->StepSeconds(4.8);
    EXPECT_NE(h_->Find("infobox"), nullptr);
    h_->StepSeconds(0.2);
    EXPECT_EQ(h_->Find("infobox"), nullptr);
}

TEST_F(Popups, ANewerPopupIsDrawnOverTheOlderWhichStillGoesOnTime) {
    Load();
    engine::GameObject* older = ShowInfobox(hand(), "first");
    h_->StepSeconds(2);
    engine::GameObject* newer = ShowInfobox(hand(), "second");
    h_->Step();
    const long olderAt = DrawIndex(*h_, *older, {1, 0, 0, 1});
    const long newerAt = DrawIndex(*h_, *newer, {0, 1, 0, 1});
    // Without this check a missing older panel, at -1, would make the comparison below pass.
    ASSERT_GE(olderAt, 0);
    EXPECT_GT(newerAt, olderAt);
    // The older popup is now about 5.1 s old and the newer about 3.1 s, so each must keep its own
    // clock.
    h_->StepSeconds(3.1);
    EXPECT_EQ(h_->FindAny("infobox"), newer) << "the older one went 5 s after it came";
    EXPECT_EQ(PopupText(*newer), "second");
    h_->StepSeconds(2);
    EXPECT_EQ(h_->FindAny("infobox"), nullptr);
}

TEST_F(Popups, ShowingOnlyWhenNoneIsUpLeavesTheFirstMessage) {
    Load();
    EXPECT_TRUE(ShowInfoboxIfNone(hand(), "first"));
    h_->Step();
    EXPECT_FALSE(ShowInfoboxIfNone(hand(), "second"));
    h_->Step();
    // The count of popups created shows that the second call made nothing, not even one that
    // vanished at once.
    EXPECT_EQ(h_->CreatedCount("UI/infobox"), 1u);
}

TEST_F(Popups, TheLorePopupPutsItselfUnderThePublishedCanvas) {
    Load();
    VariblesGlobal::_Canvas = h_->Find("Canvas");
    VariblesGlobal::infoboxText = "Need to find a passage to the cemetery";
    // Created with no parent given. Canvas and text are set beforehand because the popup picks
    // both up by itself.
    engine::GameObject* popup = h_->world().Instantiate("UI/infoboxTextV2");
    ASSERT_NE(popup, nullptr);
    h_->Step();
    EXPECT_EQ(popup->transform().parent(), &h_->Find("Canvas")->transform());
    EXPECT_EQ(PopupText(*popup), "Need to find a passage to the cemetery");
    h_->StepSeconds(4.9);
    EXPECT_NE(h_->FindAny("infoboxTextV2"), nullptr);
    h_->StepSeconds(0.2);
    EXPECT_EQ(h_->FindAny("infoboxTextV2"), nullptr);
}

}  // namespace
}  // namespace game
