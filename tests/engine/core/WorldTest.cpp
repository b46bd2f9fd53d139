// The world's frame: phase order, lifecycle hooks, execution order, activation,
// deferred destruction and stale references.
#include "TestBehaviours.h"

#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class WorldTest : public ::testing::Test {
protected:
    // The journal is one static list for the whole process, so entries of an earlier test would
    // otherwise show up in this one. Whatever was written while h was being built is dropped too.
    void SetUp() override { Journal().clear(); }
    Harness h;
    // Must stay below h: members are built in declaration order, and this reference is taken from
    // a harness that has to exist by then.
    World& w = h.world();

    // The label becomes the object's name and the Recorder's own label stays empty, so its entries
    // read "a.Update" for Spawn("a"). Without a hidden parent, Awake and OnEnable are already in
    // the journal on return.
    Recorder* Spawn(const std::string& label, GameObject* parent = nullptr) {
        GameObject* go = w.CreateObject(label, parent);
        return go->AddComponent<Recorder>();
    }
    // The journal entries of one label, without the label; fixed steps only when asked.
    std::vector<std::string> Of(const std::string& label, bool withFixed = false) {
        std::vector<std::string> out;
        // An rfind that may only match at position 0 is a prefix test. The dot belongs to the
        // prefix, so "Kept" does not pick up "KeptChild.Update". FixedUpdate is left out by
        // default because how many fall into a frame depends on the time gathered so far.
        for (auto& e : Journal())
            if (e.rfind(label + ".", 0) == 0 && (withFixed || e != label + ".FixedUpdate"))
                out.push_back(e.substr(label.size() + 1));
        return out;
    }
};

// Journals the engine phases a subsystem is called in.
struct PhaseSpy : EngineSystem {
    // The "sys." prefix puts these in the same list as the hooks, so their interleaving can be
    // compared, while Of() for an object's label passes them over.
    void SampleInput(World&) override { Journal().push_back("sys.Input"); }
    void PhysicsStep(World&, float) override { Journal().push_back("sys.Physics"); }
    void DeliverContacts(World&) override { Journal().push_back("sys.Contacts"); }
    void DispatchPointer(World&) override { Journal().push_back("sys.Pointer"); }
    void MoveAgents(World&, float) override { Journal().push_back("sys.Navigation"); }
    void Animate(World&, float) override { Journal().push_back("sys.Animation"); }
    void Draw(World&) override { Journal().push_back("sys.Draw"); }
};

}  // namespace

TEST_F(WorldTest, FrameRunsThePhasesInTheirOrder) {
    std::vector<FramePhase> seen;
    w.SetPhaseObserver([&](FramePhase p) { seen.push_back(p); });
    h.Step();
    EXPECT_TRUE(std::equal(seen.begin(), seen.end(), std::begin(kFrameOrder), std::end(kFrameOrder)));
    EXPECT_EQ(seen.size(), std::size(kFrameOrder));
}

TEST_F(WorldTest, HooksFollowTheFrameOrder) {
    PhaseSpy spy;
    w.AddSystem(&spy);
    w.headless = false;  // let the draw phase run
    Recorder* r = Spawn("a");
    EXPECT_EQ(Of("a"), (std::vector<std::string>{"Awake", "OnEnable"}));  // at creation
    Journal().clear();
    // The first frame (1/60 s) is short of a fixed step; the second (1/30 s in all) has one.
    h.Step(2);
    // The first row is frame one, with Start once before the first Update. The other two rows are
    // frame two: of the 0.0333 s gathered, one step of 0.02 s is taken, ahead of the pointer and
    // Update. Physics follows FixedUpdate, and the contacts follow physics.
    const std::vector<std::string> expected = {
        "sys.Input", "a.Start", "sys.Pointer", "a.Update", "sys.Navigation", "sys.Animation", "a.LateUpdate", "sys.Draw",
        "sys.Input", "a.FixedUpdate", "sys.Physics", "sys.Contacts", "sys.Pointer", "a.Update", "sys.Navigation",
        "sys.Animation", "a.LateUpdate", "sys.Draw"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(r->updates, 2);
    // The spy is a local and the world belongs to the fixture, which outlives it, so it has to be
    // taken out before the test returns.
    w.RemoveSystem(&spy);
}

TEST_F(WorldTest, FixedStepsFollowGameTime) {
    Spawn("a");
    h.Step(60);  // one second: fifty steps of 0.02 s
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.FixedUpdate"), 50);
    Journal().clear();
    w.time().timeScale = 0.f;
    h.Step(60);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.FixedUpdate"), 0);
}

TEST_F(WorldTest, ExecutionOrderBeatsCreationOrder) {
    Spawn("late");
    GameObject* go = w.CreateObject("early");
    go->AddComponent<enginetest::EarlyRecorder>();
    Journal().clear();
    h.Step();
    // Each phase finishes for both objects before the next begins, with order -100 first inside
    // it. Awake and OnEnable were cleared above, and one frame of 1/60 s is too short for a
    // FixedUpdate.
    const std::vector<std::string> expected = {"early.Start", "late.Start", "early.Update", "late.Update",
                                               "early.LateUpdate", "late.LateUpdate"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(WorldTest, OnlyTypesWithAnUpdateAreTicked) {
    EXPECT_FALSE(enginetest::Quiet::StaticType().ticksUpdate);
    EXPECT_TRUE(Recorder::StaticType().ticksUpdate);
    EXPECT_TRUE(enginetest::EarlyRecorder::StaticType().ticksUpdate);  // inherited override
}

TEST_F(WorldTest, BehaviourCreatedDuringUpdateStartsNextFrame) {
    Spawn("a");
    h.Step();
    Journal().clear();
    Recorder* b = Spawn("b");  // as if from an Update
    EXPECT_EQ(Of("b"), (std::vector<std::string>{"Awake", "OnEnable"}));
    h.Step();
    EXPECT_EQ(Of("b"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    EXPECT_EQ(b->updates, 1);
}

TEST_F(WorldTest, DeactivationIsImmediateAndReachesChildren) {
    Recorder* parent = Spawn("p");
    Recorder* child = Spawn("c", &parent->gameObject());
    h.Step();
    Journal().clear();
    // Only the parent is switched off. The child's own flag stays true and its hierarchy state
    // follows the parent, so switching the parent on again is enough to bring it back.
    parent->gameObject().SetActive(false);
    EXPECT_EQ(Of("p"), std::vector<std::string>{"OnDisable"});
    EXPECT_EQ(Of("c"), std::vector<std::string>{"OnDisable"});
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    EXPECT_TRUE(child->gameObject().activeSelf());
    // Lookups skip hidden objects; a kept reference still reaches them.
    EXPECT_EQ(w.Find("c"), nullptr);
    ObjectRef kept = &child->gameObject();
    EXPECT_TRUE(kept);
    h.Step();
    EXPECT_EQ(child->updates, 1);  // no ticks while hidden
    Journal().clear();
    parent->gameObject().SetActive(true);
    h.Step();
    EXPECT_EQ(Of("c"), (std::vector<std::string>{"OnEnable", "Update", "LateUpdate"}));  // Start ran once, before
}

TEST_F(WorldTest, ObjectCreatedInactiveWakesOnFirstActivation) {
    GameObject* go = w.CreateObject("x");
    // Switched off before the component is added, so Awake is held back. Adding the Recorder first
    // would journal Awake at once.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    h.Step();
    EXPECT_TRUE(Of("x").empty());
    go->SetActive(true);
    EXPECT_EQ(Of("x"), (std::vector<std::string>{"Awake", "OnEnable"}));
}

TEST_F(WorldTest, DisablingABehaviourStopsItsTicksOnly) {
    Recorder* r = Spawn("a");
    h.Step();
    r->SetEnabled(false);
    h.Step(3);
    EXPECT_EQ(r->updates, 1);
    EXPECT_TRUE(r->gameObject().activeInHierarchy());
    r->SetEnabled(true);
    h.Step();
    EXPECT_EQ(r->updates, 2);
}

TEST_F(WorldTest, DestructionWaitsForTheEndOfTheFrame) {
    Recorder* parent = Spawn("p");
    Recorder* child = Spawn("c", &parent->gameObject());
    ObjectRef parentRef = &parent->gameObject();
    ObjectRef childRef = &child->gameObject();
    Ref<Recorder> componentRef = child;
    h.Step();
    Journal().clear();
    w.Destroy(&parent->gameObject());
    EXPECT_TRUE(parentRef);                  // still there until the frame ends
    EXPECT_NE(w.Find("p"), nullptr);
    h.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);                   // children go with their parent
    EXPECT_FALSE(componentRef);
    // A reference to something destroyed is empty but does not count as unset, so the two states
    // can be told apart.
    EXPECT_FALSE(parentRef.IsUnset());
    EXPECT_EQ(w.Find("c"), nullptr);
    // The request came before the frame, yet the object still gets its whole Update and
    // LateUpdate; only then do the ending hooks run. The fixed step of this second frame is
    // filtered out by Of().
    EXPECT_EQ(Of("p"), (std::vector<std::string>{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(Of("c"), (std::vector<std::string>{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(WorldTest, StaleReferenceStaysEmptyWhenTheSlotIsReused) {
    GameObject* a = w.CreateObject("a");
    ObjectRef ref = a;
    w.Destroy(a);
    h.Step();
    for (int i = 0; i < 4; ++i) w.CreateObject("new");  // takes the freed slots
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(WorldTest, DelayedDestructionUsesGameTime) {
    GameObject* a = w.CreateObject("a");
    ObjectRef ref = a;
    w.Destroy(a, 1.f);
    // 59 frames are 0.983 s, just short of the delay; the 60th reaches 1 s, and the object is gone
    // at the end of that same frame.
    h.Step(59);
    EXPECT_TRUE(ref);
    h.Step(1);
    EXPECT_FALSE(ref);

    GameObject* b = w.CreateObject("b");
    ref = b;
    w.Destroy(b, 0.5f);
    w.time().timeScale = 0.f;
    // At normal speed this would be ten seconds, twenty times the delay.
    h.Step(600);
    EXPECT_TRUE(ref);  // paused game time never reaches the delay
}

TEST_F(WorldTest, DestroyingAComponentLeavesTheObject) {
    Recorder* r = Spawn("a");
    Ref<Recorder> ref = r;
    h.Step();
    w.Destroy(r);
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(w.Find("a")->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Of("a").back(), "OnDestroy");
}

TEST_F(WorldTest, DestructionAskedForByOnDestroyHappensInTheSameFlush) {
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b");
    ObjectRef bRef = b;
    // The OnDestroy of a runs while the end-of-frame destruction is under way and asks for b
    // there. With the single Step below, b is gone only if requests added during that work are
    // taken up before it ends.
    a->AddComponent<enginetest::DestroysOther>()->other = b;
    w.Destroy(a);
    h.Step();
    EXPECT_EQ(w.Find("a"), nullptr);
    EXPECT_FALSE(bRef);
}

TEST_F(WorldTest, LookupsSeeActiveObjectsOnly) {
    GameObject* root = w.CreateObject("Canvas");
    GameObject* text = w.CreateObject("IcoSkullText", root);
    text->SetTag("HUD");
    GameObject* other = w.CreateObject("Other");
    other->SetTag("HUD");
    EXPECT_EQ(w.Find("IcoSkullText"), text);
    EXPECT_EQ(w.Find("Canvas/IcoSkullText"), text);
    EXPECT_EQ(w.Find("Other/IcoSkullText"), nullptr);
    // Both objects carry the tag and text, created first, is returned; once its root is hidden
    // below, the same call gives other.
    EXPECT_EQ(w.FindWithTag("HUD"), text);
    EXPECT_EQ(w.FindGameObjectsWithTag("HUD").size(), 2u);
    root->SetActive(false);
    EXPECT_EQ(w.Find("IcoSkullText"), nullptr);
    EXPECT_EQ(w.Find("Canvas/IcoSkullText"), nullptr);
    EXPECT_EQ(w.FindWithTag("HUD"), other);
    EXPECT_EQ(root->transform().Find("IcoSkullText"), &text->transform());  // children are reached even hidden

    other->AddComponent<Recorder>();
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), other->GetComponent<Recorder>());
    other->SetActive(false);
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(WorldTest, KeptObjectsOutliveASceneChangeWithTheirPendingRequests) {
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Old"}]})", "one")));
    Recorder* kept = Spawn("Kept");
    Recorder* child = Spawn("KeptChild", &kept->gameObject());
    w.DontDestroyOnLoad(&child->gameObject());  // keeps its whole root
    Ref<Recorder> childRecorder = child;
    h.Step();
    // child is the component, so this asks for the Recorder alone and the KeptChild object stays.
    w.Destroy(child);  // asked for, then the scene changes in the same frame
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"New"}]})", "two")));
    EXPECT_EQ(w.Find("Old"), nullptr);
    EXPECT_NE(w.Find("Kept"), nullptr);
    h.Step();
    EXPECT_FALSE(childRecorder);  // the request was honoured, not lost
    const int before = kept->updates;
    h.Step();
    EXPECT_EQ(kept->updates, before + 1);  // and the kept one still ticks
}
