// The template and event registries and the loader that sets them up.
#include "tests/support/TempDir.h"
#include "tests/support/Loaded.h"

#include "engine/core/TypeRegistration.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/testing/Harness.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/LoadGame0.h"
#include "game/core/PrefabManager.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

// One log shared by the probes and the free listeners, which have no object to store it in. It is
// static and outlives a test, so each test that reads it has to start from an empty log.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Listens to "PlayerDead" and notes each delivery under its object's name.
class EventProbe : public engine::Behaviour {
    OLDHOUSE_TYPE(EventProbe)
public:
    std::string subscribeIn;  // "Awake" or "Start": subscribes itself there
    // Noted at the moment of subscribing, so it tells whether the template registry already
    // existed in that Awake or Start.
    bool sawPrefabManager = false;
    std::function<void()> onFirstHear;  // run once, inside the first delivery it gets

    void Fields(engine::FieldBinder& f) override { f("subscribeIn", subscribeIn); }
    void Awake() override {
        if (subscribeIn == "Awake") Join();
    }
    void Start() override {
        if (subscribeIn == "Start") Join();
    }
    void Join() {
        sawPrefabManager = static_cast<bool>(PrefabManager::instance);
        EventManager::Subscribe(GameEvents::PlayerDead, Action());
    }
    // Builds a new action on each call. Unsubscribing with a fresh one still works because actions
    // compare by target and function, not by identity.
    EventAction Action() { return EventAction::Of<&EventProbe::Hear>(this); }
    EventAction OtherAction() { return EventAction::Of<&EventProbe::HearOther>(this); }
    void Hear() {
        Heard().push_back(gameObject().name());
        // The callback is taken out before it runs. If it triggers the event again, the nested
        // Hear finds it empty and only logs; otherwise TriggerAgainInside would recurse without
        // end.
        if (auto then = std::exchange(onFirstHear, nullptr)) then();
    }
    void HearOther() { Heard().push_back(gameObject().name() + ".other"); }
};

// Lets scene text create the probe by its type name, as the LoadGame0Order test does.
OLDHOUSE_REGISTER(EventProbe)

void FreeListener() { Heard().push_back("free"); }
void OtherFreeListener() { Heard().push_back("other free"); }

constexpr const char* kLoaderScene = R"({"objects":[{"name":"Loader","components":[{"type":"LoadGame0"}]}]})";

// Each test starts with an empty log and a world whose LoadGame0 has set up both registries.
// Probes made here leave subscribeIn unset, so they hear nothing until the test subscribes them.
class RegistriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Heard().clear();
        ASSERT_TRUE(Loaded(h.LoadSceneJson(kLoaderScene)));
    }

    EventProbe* Probe(const std::string& name) { return h.world().CreateObject(name)->AddComponent<EventProbe>(); }
    // Returns only what this one trigger produced, in the order of the calls. Listeners of other
    // events are not reached.
    std::vector<std::string> Deliver() {
        Heard().clear();
        EventManager::TriggerEvent(GameEvents::PlayerDead);
        return Heard();
    }

    gametest::GameHarness h;
};

using Names = std::vector<std::string>;

TEST_F(RegistriesTest, LoaderPublishesBothRegistriesOnItsOwnObject) {
    ASSERT_TRUE(PrefabManager::instance);
    ASSERT_TRUE(EventManager::instance);
    EXPECT_EQ(&PrefabManager::instance->gameObject(), h.Find("Loader"));
    EXPECT_EQ(&EventManager::instance->gameObject(), h.Find("Loader"));
}

TEST_F(RegistriesTest, DoubleSubscriptionIsCalledTwiceAndOneUnsubscribeRemovesOne) {
    EventProbe* a = Probe("a");
    EventProbe* b = Probe("b");
    EventManager::Subscribe(GameEvents::PlayerDead, a->Action());
    EventManager::Subscribe(GameEvents::PlayerDead, b->Action());
    EventManager::Subscribe(GameEvents::PlayerDead, a->Action());
    EXPECT_EQ(Deliver(), (Names{"a", "b", "a"}));

    // Takes out the earliest match: a, b, a becomes b, a. Removing the last one would have left a,
    // b.
    EventManager::Unsubscribe(GameEvents::PlayerDead, a->Action());
    EXPECT_EQ(Deliver(), (Names{"b", "a"}));
    EventManager::Unsubscribe(GameEvents::PlayerDead, a->Action());
    // The second call finds no match and must leave b's subscription alone.
    EventManager::Unsubscribe(GameEvents::PlayerDead, a->Action());  // nothing left to remove
    EXPECT_EQ(Deliver(), (Names{"b"}));
}

// Expected logs for two triggers in a row: first is the delivery during which the change is made,
// second the one after it.
struct DuringDeliveryCase {
    const char* name;
    // What "a" does inside the first delivery, given the three probes.
    std::function<void(EventProbe& a, EventProbe& b, EventProbe& c)> act;
    Names first, second;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const DuringDeliveryCase& c, std::ostream* os) { *os << c.name; }

class EventsChangedDuringDelivery : public RegistriesTest,
                                    public ::testing::WithParamInterface<DuringDeliveryCase> {};

// The list of listeners is fixed when a trigger begins, so a change made by a listener shows only
// from the next trigger on. Probe c exists but starts out unsubscribed.
TEST_P(EventsChangedDuringDelivery, ChangeOnlyLaterDeliveries) {
    EventProbe* a = Probe("a");
    EventProbe* b = Probe("b");
    EventProbe* c = Probe("c");
    // Capturing by reference is fine here, as both deliveries happen while these locals are alive.
    a->onFirstHear = [&] { GetParam().act(*a, *b, *c); };
    EventManager::Subscribe(GameEvents::PlayerDead, a->Action());
    EventManager::Subscribe(GameEvents::PlayerDead, b->Action());
    EXPECT_EQ(Deliver(), GetParam().first);
    EXPECT_EQ(Deliver(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventsChangedDuringDelivery,
    ::testing::Values(
        DuringDeliveryCase{"SubscribeAnother",
                           [](EventProbe&, EventProbe&, EventProbe& c) {
                               EventManager::Subscribe(GameEvents::PlayerDead, c.Action());
                           },
                           {"a", "b"}, {"a", "b", "c"}},
        DuringDeliveryCase{"UnsubscribeALaterOne",
                           [](EventProbe&, EventProbe& b, EventProbe&) {
                               // b still hears the running delivery although it has just been
                               // removed, and is gone from the second.
                               EventManager::Unsubscribe(GameEvents::PlayerDead, b.Action());
                           },
                           {"a", "b"}, {"a"}},
        DuringDeliveryCase{"UnsubscribeItself",
                           [](EventProbe& a, EventProbe&, EventProbe&) {
                               // Removing the entry being called must not make the loop skip b.
                               EventManager::Unsubscribe(GameEvents::PlayerDead, a.Action());
                           },
                           {"a", "b"}, {"b"}},
        DuringDeliveryCase{"TriggerAgainInside",
                           [](EventProbe&, EventProbe&, EventProbe&) {
                               // The outer call logs a, the nested trigger logs a and b, then the
                               // outer one goes on to b, giving a, a, b, b. The second delivery is
                               // plain, because a's callback is used up.
                               EventManager::TriggerEvent(GameEvents::PlayerDead);
                           },
                           {"a", "a", "b", "b"}, {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistriesTest, DestroyedSubscriberIsSkippedAndDropped) {
    EventProbe* a = Probe("a");
    EventProbe* b = Probe("b");
    EventManager::Subscribe(GameEvents::PlayerDead, a->Action());
    EventManager::Subscribe(GameEvents::PlayerDead, b->Action());
    b->DeactivateAndDestroy(&b->gameObject());
    // Gives the destruction a frame to complete; b must not be touched after this.
    h.Step(1);

    EXPECT_EQ(Deliver(), (Names{"a"}));
    // Checks the stored list itself, since a skipped but kept entry would give the same log as a
    // dropped one.
    EXPECT_EQ(EventManager::instance->eventDictionary.at(GameEvents::PlayerDead).size(), 1u);
}

// Free functions and member functions share one list per event. Removing a's Hear must leave
// HearOther on the same object, and removing an unknown free function must not take FreeListener
// with it.
TEST_F(RegistriesTest, FreeFunctionsAndMembersAreKeptApart) {
    EventProbe* a = Probe("a");
    EventManager::Subscribe(GameEvents::ChangeLifes, &FreeListener);
    EventManager::Subscribe(GameEvents::ChangeLifes, a->OtherAction());
    EventManager::Subscribe(GameEvents::ChangeLifes, a->Action());
    EventManager::Unsubscribe(GameEvents::ChangeLifes, a->Action());
    EventManager::Unsubscribe(GameEvents::ChangeLifes, &OtherFreeListener);  // never subscribed

    // Triggered directly because Deliver fires PlayerDead. The log is still empty from SetUp.
    EventManager::TriggerEvent(GameEvents::ChangeLifes);
    EventManager::TriggerEvent(GameEvents::CallEnemy);  // nobody listens
    EXPECT_EQ(Heard(), (Names{"free", "a.other"}));
}

// Unsubscribe depends on this equality. The cases vary the target alone, the function alone, and a
// free function against a member.
TEST_F(RegistriesTest, ActionsAreEqualBySameTargetAndFunction) {
    EventProbe* a = Probe("a");
    EventProbe* b = Probe("b");
    struct Case {
        EventAction left, right;
        bool equal;
    };
    const Case cases[] = {
        {a->Action(), a->Action(), true},
        {a->Action(), b->Action(), false},
        {a->Action(), a->OtherAction(), false},
        {EventAction(&FreeListener), EventAction(&FreeListener), true},
        {EventAction(&FreeListener), EventAction(&OtherFreeListener), false},
        {EventAction(&FreeListener), a->Action(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal);
}

// Uses no fixture, so no LoadGame0 runs and the instance stays empty. Subscribe, TriggerEvent and
// Unsubscribe must each do nothing in that state, and the log is cleared by hand.
TEST(RegistriesWithoutLoader, EventsAreIgnoredWhenThereIsNoRegistry) {
    Heard().clear();
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Nobody"}]})")));
    EXPECT_FALSE(EventManager::instance);
    EventManager::Subscribe(GameEvents::PlayerDead, &FreeListener);
    EventManager::TriggerEvent(GameEvents::PlayerDead);
    EventManager::Unsubscribe(GameEvents::PlayerDead, &FreeListener);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(RegistriesTest, RegistriesLeaveWithTheirScene) {
    // Loading a scene without a loader replaces the one from SetUp, and both instances must go
    // empty with it.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Elsewhere"}]})", "other")));
    EXPECT_FALSE(PrefabManager::instance);
    EXPECT_FALSE(EventManager::instance);
}

// The registries made here take over the instances while the loader's older pair is still alive.
// When the old pair is then switched off and destroyed, it may clear an instance only if that
// still points to itself.
TEST_F(RegistriesTest, AnOldRegistryGoingAwayKeepsTheNewOne) {
    auto* newer = h.world().CreateObject("Newer")->AddComponent<EventManager>();
    newer->_Initialization();
    auto* newerPrefabs = h.world().CreateObject("NewerPrefabs")->AddComponent<PrefabManager>();
    newerPrefabs->_Initialization();

    engine::GameObject* loader = h.Find("Loader");
    loader->SetActive(false);
    h.world().Destroy(loader);
    h.Step(1);
    EXPECT_EQ(EventManager::instance.Get(), newer);
    EXPECT_EQ(PrefabManager::instance.Get(), newerPrefabs);
}

// A behaviour of the default order finds the registries in its Awake and its
// Start, even when its object comes first in the scene.
TEST(LoadGame0Order, RegistriesExistBeforeOtherBehavioursWake) {
    Heard().clear();
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[
        {"name":"early","components":[{"type":"EventProbe","subscribeIn":"Awake"}]},
        {"name":"late","components":[{"type":"EventProbe","subscribeIn":"Start"}]},
        {"name":"Loader","components":[{"type":"LoadGame0"}]}]})")));
    // Lets Start run, without which the late probe would not be subscribed yet. Early joins in
    // Awake and so is called first.
    h.Step(1);

    EventManager::TriggerEvent(GameEvents::PlayerDead);
    EXPECT_EQ(Heard(), (Names{"early", "late"}));
    EXPECT_TRUE(h.Find("early")->GetComponent<EventProbe>()->sawPrefabManager);
    EXPECT_TRUE(h.Find("late")->GetComponent<EventProbe>()->sawPrefabManager);
}

// Each parameter pairs the numeric mode with the name expected for it.
class LoadGame0Mode : public ::testing::TestWithParam<std::pair<int, std::string>> {
protected:
};

TEST_P(LoadGame0Mode, CopiesTheModeByName) {
    // Has to be set before the scene loads, because the check follows the load with no step in
    // between.
    VariblesGlobal::GameMode = GetParam().first;
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(kLoaderScene)));
    EXPECT_EQ(VariblesGlobal::_GameMode, GetParam().second);
}

// The numbers do not follow difficulty: Easy is 3, after Hard at 2.
INSTANTIATE_TEST_SUITE_P(Modes, LoadGame0Mode,
                         ::testing::Values(std::pair{0, GameModeConst::Ghost}, std::pair{1, GameModeConst::Norm},
                                           std::pair{2, GameModeConst::Hard}, std::pair{3, GameModeConst::Easy}));

class PrefabManagerTest : public ::testing::Test {
protected:
    // The template is on disk before the world starts. GetPrefab is later asked for Props/Box,
    // without the templates folder or the json ending.
    void SetUp() override {
        dir.Write("templates/Props/Box.json", R"({"name":"Box"})");
        ASSERT_TRUE(Loaded(h.LoadSceneJson(kLoaderScene)));
        ASSERT_TRUE(PrefabManager::instance);
    }
    // Must stay declared before the harness, which takes its content root from it. Members are
    // destroyed in reverse, so the world also goes before its folder.
    testsupport::TempDir dir;
    gametest::GameHarness h{engine::HarnessOptions{.contentRoot = dir.path()}};
};

TEST_F(PrefabManagerTest, SamePathTwiceLoadsOnce) {
    // Loading the scene may already have read files, so only the difference counts.
    const size_t before = h.world().resources().filesRead();
    const engine::Prefab* first = PrefabManager::instance->GetPrefab("Props/Box");
    const engine::Prefab* second = PrefabManager::instance->GetPrefab("Props/Box");
    ASSERT_NE(first, nullptr);
    // The same pointer, not just equal content: the second call hands back the stored template.
    EXPECT_EQ(first, second);
    EXPECT_EQ(h.world().resources().filesRead(), before + 1);
}

TEST_F(PrefabManagerTest, MissingPathGivesNoneAndIsTriedAgain) {
    EXPECT_EQ(PrefabManager::instance->GetPrefab("Props/Late"), nullptr);
    // A miss must not be stored, or the file written next would never be found under this path.
    EXPECT_FALSE(PrefabManager::instance->prefabDictionary.contains("Props/Late"));

    dir.Write("templates/Props/Late.json", R"({"name":"Late"})");
    const engine::Prefab* late = PrefabManager::instance->GetPrefab("Props/Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->roots.at(0).name, "Late");
}

}  // namespace
}  // namespace game
