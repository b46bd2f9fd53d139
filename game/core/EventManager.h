#pragma once
// The scene's event registry: behaviours announce named events ("the player
// died") without knowing who listens. The three event operations are static and
// work on the shared instance; with no registry in the scene they do nothing.
#include "engine/core/Behaviour.h"

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// The events in use.
struct GameEvents {
    static inline const std::string PlayerDead = "PlayerDead";
    static inline const std::string ChangeLifes = "ChangeLifes";
    static inline const std::string CallEnemy = "CallEnemy";
    static inline const std::string PromoEnd = "PromoEnd";
    // The dynamite lit by the gate fence: the chapter 3 escape through the blown gate.
    static inline const std::string BlowUpGate = "BlowUpGate";
    // A cable cut that silences the New Year chapter's alarm zones.
    static inline const std::string SwitchOffAlarms = "SwitchOffAlarms";
};

namespace detail {
// The class a member function belongs to, so Of<&Bot::OnPlayerDead>(this) needs
// no second template argument and a derived `this` converts as usual.
template <class M>
struct MethodOwner;
template <class C>
struct MethodOwner<void (C::*)()> {
    using type = C;
};
template <class C>
struct MethodOwner<void (C::*)() noexcept> {
    using type = C;
};
}  // namespace detail

// One subscribed callback: a free function, or a member function of a behaviour.
// A member action holds only a weak reference to its behaviour, so an event can
// never reach a behaviour that was destroyed without unsubscribing; it simply
// stops being called. Two actions are equal when they name the same target and
// the same function, which is what Unsubscribe looks for.
//
//   EventManager::Subscribe(GameEvents::PlayerDead, EventAction::Of<&Bot::OnPlayerDead>(this));
class EventAction {
public:
    using Function = void (*)();

    EventAction() = default;
    // Implicit, so a plain function can be passed where an action is expected.
    EventAction(Function function) : function_(function) {}

    template <auto Method>
    static EventAction Of(typename detail::MethodOwner<decltype(Method)>::type* target) {
        using Owner = typename detail::MethodOwner<decltype(Method)>::type;
        static_assert(std::is_base_of_v<engine::Behaviour, Owner>, "member actions belong to behaviours");
        EventAction action;
        if (!target) return action;
        action.target_ = target;
        action.method_ = &CallMember<Owner, Method>;
        return action;
    }

    // False for an empty action and for one whose behaviour is gone.
    bool CanRun() const { return function_ || (method_ && target_); }
    bool IsMember() const { return method_ != nullptr; }
    // Runs it if it still can.
    void Invoke() const;

    // By handle, not by pointer: a destroyed target still matches its own
    // subscription, and never another target's.
    friend bool operator==(const EventAction& a, const EventAction& b) {
        return a.function_ == b.function_ && a.method_ == b.method_ && a.target_.handle() == b.target_.handle();
    }

private:
    // One instantiation per member function, so its address names the function.
    template <class Owner, auto Method>
    static void CallMember(engine::Behaviour& target) {
        (static_cast<Owner&>(target).*Method)();
    }

    Function function_ = nullptr;
    void (*method_)(engine::Behaviour&) = nullptr;
    engine::Ref<engine::Behaviour> target_;
};

class EventManager : public engine::Behaviour {
    OLDHOUSE_TYPE(EventManager)
public:
    static inline engine::Ref<EventManager> instance;

    // Event name -> callbacks in the order they subscribed.
    std::map<std::string, std::vector<EventAction>, std::less<>> eventDictionary;

    // Publishes this registry and starts it with no events.
    void _Initialization();

    // The same action may subscribe more than once; it is then called once per
    // subscription.
    static void Subscribe(std::string_view eventName, EventAction action);
    // Removes one subscription of the action, if it has any.
    static void Unsubscribe(std::string_view eventName, const EventAction& action);
    // Calls every callback subscribed when the delivery begins. Subscriptions made
    // or removed by the callbacks themselves count from the next delivery on.
    static void TriggerEvent(std::string_view eventName);

    void OnDestroy() override;
};

}  // namespace game
