#pragma once
// Each component type describes its fields once, in Fields(FieldBinder&):
//
//     void Door::Fields(FieldBinder& f) { f("Lock", Lock)("Angle", Angle)("typeGO", typeGO); }
//
// The same description sets fields from data files, checks them, lists them for
// tools and writes them out, so a field never exists in one of those and not another.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
struct TypeInfo;

// A reference to a component of one type, as a field sees it: the handle to fill
// and how to find such a component on an object.
struct ComponentSlot {
    HandleId& id;
    const char* typeName;
    Component* (*find)(GameObject&);
    bool (*accepts)(const Component&);  // whether a component is of the wanted type
};

class FieldVisitor;

// A list field, seen element by element.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t n) = 0;
    virtual void VisitElement(size_t i, const char* name, FieldVisitor& v) = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, bool& v) = 0;
    virtual void Visit(const char* name, int& v) = 0;
    virtual void Visit(const char* name, float& v) = 0;
    virtual void Visit(const char* name, std::string& v) = 0;
    virtual void Visit(const char* name, Vec2& v) = 0;
    virtual void Visit(const char* name, Vec3& v) = 0;
    virtual void Visit(const char* name, Vec4& v) = 0;
    virtual void Visit(const char* name, ObjectRef& v) = 0;
    virtual void Visit(const char* name, ComponentSlot v) = 0;
    virtual void VisitList(const char* name, ListAccess& list) = 0;
};

class FieldBinder {
public:
    explicit FieldBinder(FieldVisitor& v) : v_(v) {}

    template <class T>
    FieldBinder& operator()(const char* name, T& field) {
        Bind(name, field);
        return *this;
    }

private:
    template <class T>
    struct List final : ListAccess {
        explicit List(std::vector<T>& v) : items(v) {}
        std::vector<T>& items;
        size_t Size() const override { return items.size(); }
        void Resize(size_t n) override { items.resize(n); }
        void VisitElement(size_t i, const char* name, FieldVisitor& v) override { Bind(v, name, items[i]); }
    };

    template <class T>
    static void Bind(FieldVisitor& v, const char* name, T& field) {
        if constexpr (requires { v.Visit(name, field); }) {
            v.Visit(name, field);
        } else {
            BindOther(v, name, field);
        }
    }
    template <class C>
    static void BindOther(FieldVisitor& v, const char* name, Ref<C>& field) {
        static_assert(std::is_base_of_v<Component, C>, "Ref fields name a GameObject or a component type");
        v.Visit(name, ComponentSlot{field.RawHandle(), C::StaticType().name.c_str(),
                                    [](GameObject& go) -> Component* { return FindComponentOf<C>(go); },
                                    [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; }});
    }
    template <class T>
    static void BindOther(FieldVisitor& v, const char* name, std::vector<T>& field) {
        List<T> list(field);
        v.VisitList(name, list);
    }
    template <class C>
    static Component* FindComponentOf(GameObject& go);

    template <class T>
    void Bind(const char* name, T& field) { Bind(v_, name, field); }

    FieldVisitor& v_;
};

}  // namespace engine
