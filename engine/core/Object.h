#pragma once
// Every engine object (scene objects and their components) has a handle: a slot
// index and a generation. A Ref keeps the handle, never ownership, and reads as
// empty once the object is destroyed, even if the slot was reused since.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const HandleId&) const = default;
};

class Object;

// The process-wide table of live objects. Single-threaded, like the game.
class HandleTable {
public:
    static HandleId Acquire(Object* object);
    static void Release(HandleId id);
    static Object* Get(HandleId id) {
        if (id.generation == 0 || id.index >= slots().size()) return nullptr;
        const Slot& s = slots()[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

class Object {
public:
    Object() : id_(HandleTable::Acquire(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::Release(id_); }

    HandleId handle() const { return id_; }

private:
    HandleId id_;
};

// A weak reference to an object of type T (a GameObject or a component).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) : id_(object ? static_cast<const Object*>(object)->handle() : HandleId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.handle()) {}

    T* Get() const { return static_cast<T*>(HandleTable::Get(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the reference was never set, as opposed to set and then destroyed.
    bool IsUnset() const { return id_.generation == 0; }
    void Reset() { id_ = {}; }
    HandleId handle() const { return id_; }
    // For the field loader, which fills a reference in place.
    HandleId& RawHandle() { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    HandleId id_;
};

class GameObject;
using ObjectRef = Ref<GameObject>;

}  // namespace engine
