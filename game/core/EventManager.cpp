/*
 * Keeps lists of callbacks by event name and runs them when that event is triggered. The static
 * operations go through the shared instance, which _Initialization has to publish first: a
 * subscription made earlier is dropped. Dead member actions are swept from a list when it is next
 * subscribed to and after a delivery; until then Invoke skips them.
 */
#include "game/core/EventManager.h"

#include "engine/core/TypeRegistration.h"

#include <algorithm>

namespace game {

namespace {
// Subscribers destroyed without unsubscribing would otherwise pile up for the
// rest of the scene.
void DropDeadActions(std::vector<EventAction>& actions) {
    std::erase_if(actions, [](const EventAction& a) { return a.IsMember() && !a.CanRun(); });
}
}  // namespace

void EventAction::Invoke() const {
    if (function_) {
        function_();
    } else if (method_) {
        // Resolved at the moment of the call, so a behaviour destroyed by an earlier callback of
        // the same delivery is skipped.
        if (engine::Behaviour* target = target_.Get()) method_(*target);
    }
}

void EventManager::_Initialization() {
    instance = this;
    eventDictionary.clear();
}

void EventManager::Subscribe(std::string_view eventName, EventAction action) {
    EventManager* events = instance.Get();
    if (!events || !action.CanRun()) return;
    auto it = events->eventDictionary.find(eventName);
    // The map compares string views directly, so a std::string is built just for a new name.
    if (it == events->eventDictionary.end()) it = events->eventDictionary.try_emplace(std::string(eventName)).first;
    DropDeadActions(it->second);
    it->second.push_back(action);
}

void EventManager::Unsubscribe(std::string_view eventName, const EventAction& action) {
    EventManager* events = instance.Get();
    if (!events) return;
    auto it = events->eventDictionary.find(eventName);
    if (it == events->eventDictionary.end()) return;
    auto& actions = it->second;
    if (auto found = std::find(actions.begin(), actions.end(), action); found != actions.end()) actions.erase(found);
}

void EventManager::TriggerEvent(std::string_view eventName) {
    // Held as a Ref, not a raw pointer, so the check after the loop notices a registry destroyed
    // by a callback.
    const engine::Ref<EventManager> events = instance;
    if (!events) return;
    auto it = events->eventDictionary.find(eventName);
    if (it == events->eventDictionary.end() || it->second.empty()) return;
    // Delivered from a copy: a callback may subscribe, unsubscribe or even tear the
    // scene down, and none of that may disturb the loop.
    const std::vector<EventAction> delivery = it->second;
    for (const EventAction& action : delivery) action.Invoke();
    if (!events) return;
    // Looked up afresh: a callback may have reinitialised the registry, which clears the map and
    // leaves the earlier iterator dangling.
    if (auto after = events->eventDictionary.find(eventName); after != events->eventDictionary.end())
        DropDeadActions(after->second);
}

void EventManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

OLDHOUSE_REGISTER(EventManager)

}  // namespace game
