// The bot chapters' backpack and the items that go into it or into the hand.
#include "tests/game/player/hud/BotKitScene.h"

#include "engine/core/Layers.h"
#include "engine/core/Primitives.h"
#include "engine/ui/UiActions.h"
#include "game/items/backpack/InteractableItem.h"

#include <string>

namespace game {
namespace {

using engine::Vec3;
using gametest::BotKitScene;

// ---------------------------------------------------------------- the counts

class Backpack : public BotKitScene {
protected:
    // The tests work on the manager found through BackpackManager::instance, which is looked up
    // only after _ShowBackPackIco has switched the backpack on. The fatal check ends a test here
    // if there is none, so the bodies can use the pointer unchecked.
    void SetUp() override {
        Load();
        hud_->_ShowBackPackIco();
        bag = BackpackManager::instance.Get();
        ASSERT_NE(bag, nullptr);
    }
    BackpackManager* bag = nullptr;
};

TEST_F(Backpack, HoldsFourNamesButAlwaysMoreOfOneItHasAndAlwaysEnergy) {
    // Four different names fill the backpack. The limit is on names, not on pieces, which is why
    // two more fuses still fit below and make 1 + 2 = 3.
    for (const char* name : {"Wrench", "Fuse", "ValveHandle", "Rope"}) EXPECT_TRUE(bag->AddItem(name, 1)) << name;
    EXPECT_FALSE(bag->AddItem("Key", 1)) << "a fifth name";
    EXPECT_EQ(bag->GetItemCount("Key"), 0);
    EXPECT_TRUE(bag->AddItem("Fuse", 2)) << "more of a name it has";
    EXPECT_EQ(bag->GetItemCount("Fuse"), 3);
    EXPECT_TRUE(bag->AddItem("Energy", 1)) << "the drink always fits";
    EXPECT_TRUE(bag->AddItem("Energy", 1));
    EXPECT_EQ(bag->GetItemCount("Energy"), 2);
    EXPECT_FALSE(bag->AddItem("Key", 1)) << "the drink does not open a place for others";
}

TEST_F(Backpack, RemovingTheWholeCountOrMoreTakesTheNameOut) {
    // Every row starts from 3 fuses: taking 1 leaves 2, taking 3 leaves none, and taking 5 stops
    // at 0 instead of going negative.
    const struct {
        int remove;
        int left;
    } cases[] = {{1, 2}, {3, 0}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remove);
        // Empties the backpack between rows. Otherwise the 2 fuses left by the first row would
        // make 5 in the second, and removing 3 would leave 2 instead of 0.
        bag->_initialization();
        bag->AddItem("Fuse", 3);
        bag->RemoveItem("Fuse", c.remove);
        EXPECT_EQ(bag->GetItemCount("Fuse"), c.left);
        EXPECT_EQ(bag->items.count("Fuse"), c.left > 0 ? 1u : 0u) << "only counts above 0 are kept";
    }
    // Removing a name the backpack does not hold must not create an entry for it. The last row
    // left the map empty, so any entry would show.
    bag->RemoveItem("Nothing", 1);
    EXPECT_TRUE(bag->items.empty());
}

TEST_F(Backpack, SwitchingItOnAgainEmptiesIt) {
    bag->AddItem("Wrench", 1);
    hud_->_ShowBackPackIco();
    // The same manager stays in use and only its contents are cleared, so pointers to it remain
    // valid.
    EXPECT_EQ(BackpackManager::instance.Get(), bag);
    EXPECT_EQ(bag->GetItemCount("Wrench"), 0);
}

TEST_F(Backpack, ItsWindowListsNamesAndCounts) {
    bag->AddItem("Wrench", 1);
    bag->AddItem("Fuse", 2);
    auto* window = h_->FindAny("IcoBackPack")->GetComponent<BackpackWindow>();
    EXPECT_FALSE(window->IsOpen());
    ASSERT_TRUE(engine::ClickButton(h_->world(), "IcoBackPack"));
    h_->Step();
    EXPECT_TRUE(window->IsOpen());
    // The wrench went in first but the fuse is listed first: the lines are in order of name, not
    // of adding. No line break follows the last entry.
    EXPECT_EQ(h_->FindAny("BackPackText")->GetComponent<engine::Text>()->text, "Fuse  x2\nWrench  x1");
    bag->RemoveItem("Fuse", 2);
    h_->Step();
    EXPECT_EQ(h_->FindAny("BackPackText")->GetComponent<engine::Text>()->text, "Wrench  x1") << "kept up to date";
    ASSERT_TRUE(engine::ClickButton(h_->world(), "IcoBackPack"));
    // The same button closes the window, and the new state can be read at once, without a frame in
    // between.
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(Backpack, ItIsGoneWithItsObject) {
    h_->world().Destroy(&bag->gameObject());
    // The removal takes effect with the frame, and after it the static reference must give nullptr
    // rather than a dangling pointer.
    h_->Step();
    EXPECT_EQ(BackpackManager::instance.Get(), nullptr);
}

// ---------------------------------------------------------------- taking items

std::string ItemAt(const char* name, Vec3 at) {
    // The text begins with a comma because it is appended to a list of scene objects, and so
    // several items can simply be joined with +.
    return std::string(R"(, {"template": "E/Objects/)") + name + R"(", "position": [)" + std::to_string(at.x) + "," +
           std::to_string(at.y) + "," + std::to_string(at.z) + "]}";
}

class TakingItems : public BotKitScene {
protected:
    // The name of the held item is static and outlives a scene, so it is cleared before every
    // load. Without that, the second round of a loop would begin with a hand that counts as busy.
    // Passing false leaves the backpack switched off.
    void LoadWith(const std::string& items, bool backpack = true) {
        VariblesGlobal::_ItemInHand.clear();
        Load("mobile", items);
        if (backpack) hud_->_ShowBackPackIco();
    }
    InteractableItem& Item(const char* name) const { return *h_->Find(name)->GetComponent<InteractableItem>(); }
    // What hangs under the hand anchor (after the frame's removals).
    std::vector<engine::GameObject*> InHand() const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : Player().FPSHand->transform().children())
            if (!child->gameObject().IsDestroying()) out.push_back(&child->gameObject());
        return out;
    }
};

TEST_F(TakingItems, AnEmptyHandTakesTheItemEvenWithRoomInTheBackpack) {
    LoadWith(ItemAt("Wrench", {1, 0.5f, 1}));
    // A handle to this very object, taken before it is picked up. The copy in the hand bears the
    // item's name too, so a later search by name could not tell the two apart.
    const engine::ObjectRef lying = h_->Find("Wrench");
    Item("Wrench").TakeThis();
    h_->Step();
    EXPECT_EQ(VariblesGlobal::_ItemInHand, "Wrench");
    EXPECT_EQ(BackpackManager::instance->GetItemCount("Wrench"), 0);
    EXPECT_EQ(lying.Get(), nullptr) << "the world copy is gone";
    const auto held = InHand();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->transform().localPosition(), Vec3(0.f));
    EXPECT_EQ(held[0]->GetComponent<InteractableItem>(), nullptr) << "the hand's copy cannot be taken again";
    EXPECT_EQ(held[0]->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(held[0]->layer(), engine::Layers::NameToLayer("FPS"));
    EXPECT_TRUE(Shown("IcoDrop"));
    EXPECT_EQ(h_->CreatedCount("E/Sounds/Item"), 1u);
}

TEST_F(TakingItems, WithoutABackpackEveryItemGoesIntoTheHand) {
    LoadWith(ItemAt("Wrench", {1, 0.5f, 1}) + ItemAt("Fuse", {-1, 0.5f, 1}), false);
    Item("Wrench").TakeThis();
    // The hand already holds the wrench here. With no backpack to take the fuse, it replaces the
    // wrench as the held item.
    Item("Fuse").TakeThis();
    EXPECT_EQ(VariblesGlobal::_ItemInHand, "Fuse");
}

TEST_F(TakingItems, ABusyHandSendsTheNewItemIntoTheBackpack) {
    LoadWith(ItemAt("Wrench", {1, 0.5f, 1}) + ItemAt("Fuse", {-1, 0.5f, 1}));
    Item("Wrench").TakeThis();
    Item("Fuse").TakeThis();
    h_->Step();
    EXPECT_EQ(VariblesGlobal::_ItemInHand, "Wrench") << "the hand keeps what it holds";
    EXPECT_EQ(BackpackManager::instance->GetItemCount("Fuse"), 1);
    EXPECT_EQ(h_->Find("Fuse"), nullptr);
    EXPECT_EQ(InHand().size(), 1u);
    EXPECT_EQ(h_->CreatedCount("E/Sounds/itemtobackpack"), 1u);
}

// A full backpack: the held item goes in when the backpack has its name and
// the new one takes the hand; otherwise the two trade places in the world.
TEST_F(TakingItems, AFullBackpackNeverLosesTheHeldItem) {
    for (bool bagKnowsHeld : {true, false}) {
        SCOPED_TRACE(bagKnowsHeld ? "the backpack has the held name" : "the backpack has neither name");
        LoadWith(ItemAt("Wrench", {1, 0.5f, 1}) + ItemAt("Fuse", {-1, 0.5f, 1}));
        Item("Wrench").TakeThis();
        BackpackManager& bag = *BackpackManager::instance;
        // Three filler names and the one added next use up all four places. That fourth name
        // decides the case: with "Wrench" the held item can join its own kind, with "D" there is
        // room for neither item.
        for (const char* name : {"A", "B", "C"}) bag.AddItem(name, 1);
        bag.AddItem(bagKnowsHeld ? "Wrench" : "D", 1);
        // Read before the fuse is taken, because its world object is gone afterwards.
        const Vec3 fuseAt = h_->Find("Fuse")->transform().position();
        Item("Fuse").TakeThis();
        h_->Step();
        EXPECT_EQ(VariblesGlobal::_ItemInHand, "Fuse");
        ASSERT_EQ(InHand().size(), 1u) << "one model in the hand";
        EXPECT_EQ(InHand()[0]->name(), "Fuse");
        // One wrench was in the backpack and the held one joins it, which makes 2. In the other
        // case it lies in the world and the count stays 0.
        EXPECT_EQ(bag.GetItemCount("Wrench"), bagKnowsHeld ? 2 : 0);
        engine::GameObject* putDown = h_->Find("Wrench");
        // The hand's only model is the fuse by now, so a wrench found by name can only be the one
        // put down.
        EXPECT_EQ(putDown != nullptr, !bagKnowsHeld);
        if (putDown) {
            EXPECT_EQ(putDown->transform().position(), fuseAt) << "where the fuse lay";
        }
    }
}

// Whoever uses up the held item empties the hand through any item.
TEST_F(TakingItems, EmptyingTheHandClearsTheModelTheNameAndTheDropButton) {
    LoadWith(ItemAt("Wrench", {1, 0.5f, 1}) + ItemAt("Fuse", {-1, 0.5f, 1}));
    Item("Wrench").TakeThis();
    h_->Step();
    // Called on the fuse although the wrench is held: the method works on the player's hand, not
    // on the item it is called on.
    Item("Fuse")._DestroyObjectFromHand();
    h_->Step();
    EXPECT_TRUE(InHand().empty());
    EXPECT_EQ(VariblesGlobal::_ItemInHand, "");
    EXPECT_FALSE(Shown("IcoDrop"));
    EXPECT_NE(h_->Find("Fuse"), nullptr) << "the item that was asked stays in the world";
}

TEST_F(TakingItems, ATapWithinReachTakesTheItemAndOneOutOfReachDoesNot) {
    const struct {
        // Seen from above, the items lie about 2.1 m and 8.5 m from the origin, well apart, so a
        // small change of the reach does not upset the test.
        Vec3 at;
        bool taken;
    } cases[] = {{{1.5f, 0.5f, 1.5f}, true}, {{6, 0.5f, 6}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken ? "within reach" : "out of reach");
        LoadWith(ItemAt("Fuse", c.at));
        InteractableItem& fuse = Item("Fuse");
        // The handlers are called directly, past the pointer routing, so the distance must be
        // refused on the item's side of the call.
        fuse.OnPointerDown();
        h_->Step();
        fuse.OnPointerUp();
        EXPECT_EQ(VariblesGlobal::_ItemInHand, c.taken ? "Fuse" : "");
    }
}

TEST_F(TakingItems, SpawnPointsOfTheItemsKindOrTheOffsetFromTheOrigin) {
    const Vec3 offset{0.25f, 0.5f, -0.25f};
    LoadWith(ItemAt("Fuse", {1, 0.5f, 1}));
    Item("Fuse")._SetToSpawnPoint(offset, "");
    EXPECT_EQ(h_->Find("Fuse")->transform().position(), offset) << "no spawn point: from the world origin";
    EXPECT_FALSE(Item("Fuse")._ChangePosition);

    LoadWith(ItemAt("Fuse", {1, 0.5f, 1}) +
             R"(, {"name": "Shelf", "position": [7, 1, 7], "components": [{"type": "InteractableItemPointSpawn"}]})");
    Item("Fuse")._SetToSpawnPoint(offset, "");
    // With a spawn point in the scene the offset counts from there: (7, 1, 7) plus (0.25, 0.5,
    // -0.25) gives (7.25, 1.5, 6.75).
    EXPECT_EQ(h_->Find("Fuse")->transform().position(), Vec3(7, 1, 7) + offset);
}

}  // namespace
}  // namespace game
