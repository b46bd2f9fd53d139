/*
 * Moves field values between JSON and components by running visitors over a type's own field
 * description. ReadFields binds a Reader to the component, so each described field looks up its
 * key, checks type and range, and throws LoadError naming the place and the field; leftover keys
 * are then hunted down by a count, and Validate runs last. WriteFields runs a Writer the same way
 * and returns the object it filled. In both visitors a list element has no key, so a flag or
 * pointer stands in for the key lookup while it is handled.
 */
#include "engine/data/JsonFields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Untrusted.h"
#include "engine/data/JsonText.h"

#include <cmath>
#include <limits>
#include <set>

namespace engine {

using nlohmann::json;

namespace {

// A few levels of a value, stopping once the text is long enough: a value nested
// thousands deep (or megabytes long) costs no more than a short one.
template <class J>
void Preview(const J& v, int depth, std::string& out) {
    constexpr size_t kEnough = 40;
    // A soft limit: it is tested before a piece is added, so one piece may run past it. Describe
    // cuts the result to its final length.
    if (out.size() > kEnough) return;
    if (v.is_array() || v.is_object()) {
        out += v.is_array() ? '[' : '{';
        // The fourth level is not opened: [[[[1]]]] comes out as [[[[...]]]], while an empty list
        // at that level still shows as [].
        if (depth >= 3 && !v.empty()) out += "...";
        else {
            bool first = true;
            for (auto it = v.begin(); it != v.end() && out.size() <= kEnough; ++it) {
                if (!first) out += ',';
                first = false;
                if (v.is_object()) out += QuoteUntrusted(it.key(), 16) + ":";
                Preview(*it, depth + 1, out);
            }
        }
        out += v.is_array() ? ']' : '}';
    } else if (v.is_string()) {
        out += QuoteUntrusted(v.template get_ref<const std::string&>(), 32);
    } else {
        out += v.dump();
    }
}

template <class J>
std::string Describe(const J& v) {
    std::string text;
    Preview(v, 0, text);
    // A text of 41 characters or more becomes its first 37 plus three dots, so the value part is
    // at most 40 long.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    const char* kind = v.is_string() ? "a string" : v.is_boolean() ? "a boolean" : v.is_number() ? "a number"
                     : v.is_array() ? "an array" : v.is_object() ? "an object" : "null";
    return std::string(kind) + " " + text;
}

}  // namespace

std::string DescribeJson(const json& v) { return Describe(v); }
std::string DescribeJson(const nlohmann::ordered_json& v) { return Describe(v); }

namespace {

// Fills the fields from one JSON object. A field whose key is absent is left untouched, so the
// value the component was created with stands as its default.
class Reader final : public FieldVisitor {
public:
    Reader(const json& values, const std::string& where, const RefResolver& resolve)
        : values_(values), where_(where), resolve_(resolve) {}

    void Visit(const char* name, bool& v) override {
        if (const json* j = Take(name)) {
            if (!j->is_boolean()) Fail(name, "a boolean (true or false)", *j);
            v = j->get<bool>();
        }
    }
    void Visit(const char* name, int& v) override {
        if (const json* j = Take(name)) {
            // 3.0 counts as a whole number and 3.5 does not.
            const bool integral = j->is_number_integer() ||
                                  (j->is_number_float() && std::floor(j->get<double>()) == j->get<double>());
            if (!integral) Fail(name, "a whole number", *j);
            const double d = j->get<double>();
            // Tested as a double, which holds each int exactly, and before the cast: converting
            // 2147483648 to a 32-bit int would not give a defined value.
            if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
                Fail(name, "a whole number within the int range", *j);
            v = static_cast<int>(d);
        }
    }
    void Visit(const char* name, float& v) override {
        if (const json* j = Take(name)) {
            if (!j->is_number()) Fail(name, "a number", *j);
            const auto f = NarrowToFloat(j->get<double>());
            if (!f) Fail(name, "a number within the float range", *j);
            v = *f;
        }
    }
    void Visit(const char* name, std::string& v) override {
        if (const json* j = Take(name)) {
            if (!j->is_string()) Fail(name, "a string", *j);
            v = j->get<std::string>();
        }
    }
    // The vector overloads write through a pointer to x, so they rely on the components lying side
    // by side in memory, in x, y, z, w order.
    void Visit(const char* name, Vec2& v) override { ReadVector(name, &v.x, 2); }
    void Visit(const char* name, Vec3& v) override { ReadVector(name, &v.x, 3); }
    void Visit(const char* name, Vec4& v) override { ReadVector(name, &v.x, 4); }

    void Visit(const char* name, ObjectRef& v) override {
        if (const json* j = Take(name)) v = ResolveObject(name, *j, nullptr);
    }
    void Visit(const char* name, ComponentSlot slot) override {
        if (const json* j = Take(name)) {
            // Cleared first, so a null reference, or a target left null while a file is only being
            // checked, ends as an empty slot and not as an earlier handle.
            slot.id = {};
            if (GameObject* go = ResolveObject(name, *j, &slot))
                if (Component* c = slot.find(*go)) slot.id = c->handle();
        }
    }
    void VisitList(const char* name, ListAccess& list) override {
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_array()) Fail(name, "a list", *j);
        // Sized before reading, since each element is then visited in place. VisitElement calls
        // back into a Visit of this reader, whose Take hands out the element set here in place of
        // a key lookup.
        list.Resize(j->size());
        for (size_t i = 0; i < j->size(); ++i) {
            element_ = &(*j)[i];
            elementIndex_ = i;
            list.VisitElement(i, name, *this);
        }
        // Without this reset, an element that nobody took would be handed to the next field, and
        // later errors would carry a list index.
        element_ = nullptr;
        elementIndex_ = kNoElement;
    }

    size_t matched() const { return matched_; }

private:
    // The value of a field: the list element being read, or the key in the object.
    const json* Take(const char* name) {
        if (element_) {
            const json* e = element_;
            element_ = nullptr;  // each element is read once; nested lists set it again
            return e;
        }
        auto it = values_.find(name);
        if (it == values_.end()) return nullptr;
        // Only keys of the object are counted, not list elements, because ReadFields compares this
        // number with the object's size.
        ++matched_;
        return &*it;
    }

    void ReadVector(const char* name, float* out, size_t n) {
        const json* j = Take(name);
        if (!j) return;
        // The length and the element types are settled before anything is written to out.
        bool ok = j->is_array() && j->size() == n;
        for (size_t i = 0; ok && i < n; ++i) ok = (*j)[i].is_number();
        if (!ok) Fail(name, "a list of " + std::to_string(n) + " numbers", *j);
        for (size_t i = 0; i < n; ++i) {
            const auto f = NarrowToFloat((*j)[i].get<double>());
            if (!f) Fail(name, "a list of " + std::to_string(n) + " numbers within the float range", *j);
            out[i] = *f;
        }
    }

    GameObject* ResolveObject(const char* name, const json& j, const ComponentSlot* slot) {
        // Null and an empty string both mean that the reference is not set, which is not an error.
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return nullptr;
        if (!j.is_string()) Fail(name, "an object name or path (a string) or null", j);
        const std::string key = j.get<std::string>();
        GameObject* target = nullptr;
        switch (resolve_(key, slot ? slot->accepts : nullptr, target)) {
            case RefResult::Found: return target;
            case RefResult::NoObject:
                throw LoadError(where_ + ": field \"" + Label(name) + "\": no object " + QuoteUntrusted(key) +
                                " in this file (a reference names an object by name or path)");
            case RefResult::NoComponent:
                throw LoadError(where_ + ": field \"" + Label(name) + "\": object " + QuoteUntrusted(key) + " has no " +
                                slot->typeName + " component");
        }
        return target;
    }

    // Does not return, so callers can convert the value on the next line without an else.
    [[noreturn]] void Fail(const char* name, const std::string& expected, const json& got) {
        throw LoadError(where_ + ": field \"" + Label(name) + "\": expected " + expected + ", got " + DescribeJson(got));
    }

    // Messages name a list element as "points[1]"; built only when there is an error.
    std::string Label(const char* name) const {
        return elementIndex_ == kNoElement ? std::string(name) : std::string(name) + "[" + std::to_string(elementIndex_) + "]";
    }

    // These are references: the JSON, the prefix and the resolver must outlive the reader, as the
    // parameters of ReadFields do.
    const json& values_;
    const std::string& where_;
    const RefResolver& resolve_;
    static constexpr size_t kNoElement = static_cast<size_t>(-1);
    const json* element_ = nullptr;
    size_t elementIndex_ = kNoElement;
    size_t matched_ = 0;
};

// Lists the field names a type describes, for the unknown-field message.
class NameCollector final : public FieldVisitor {
public:
    // A sorted set, so the message lists the known fields alphabetically. A list adds its own name
    // without a look at its elements.
    std::set<std::string> names;
    void Visit(const char* n, bool&) override { names.insert(n); }
    void Visit(const char* n, int&) override { names.insert(n); }
    void Visit(const char* n, float&) override { names.insert(n); }
    void Visit(const char* n, std::string&) override { names.insert(n); }
    void Visit(const char* n, Vec2&) override { names.insert(n); }
    void Visit(const char* n, Vec3&) override { names.insert(n); }
    void Visit(const char* n, Vec4&) override { names.insert(n); }
    void Visit(const char* n, ObjectRef&) override { names.insert(n); }
    void Visit(const char* n, ComponentSlot) override { names.insert(n); }
    void VisitList(const char* n, ListAccess&) override { names.insert(n); }
};

// Writes the shapes Reader accepts: vectors as number lists, references as an object path or null.
class Writer final : public FieldVisitor {
public:
    explicit Writer(json& out) : out_(out) {}
    void Visit(const char* n, bool& v) override { Put(n, v); }
    void Visit(const char* n, int& v) override { Put(n, v); }
    void Visit(const char* n, float& v) override { Put(n, v); }
    void Visit(const char* n, std::string& v) override { Put(n, v); }
    void Visit(const char* n, Vec2& v) override { Put(n, json::array({v.x, v.y})); }
    void Visit(const char* n, Vec3& v) override { Put(n, json::array({v.x, v.y, v.z})); }
    void Visit(const char* n, Vec4& v) override { Put(n, json::array({v.x, v.y, v.z, v.w})); }
    void Visit(const char* n, ObjectRef& v) override { Put(n, v ? json(v->Path()) : json(nullptr)); }
    void Visit(const char* n, ComponentSlot slot) override {
        auto* c = static_cast<Component*>(HandleTable::Get(slot.id));
        // Only the owning object's path is written. The component's type is not needed, as the
        // field itself knows which type to look for when read back.
        Put(n, c ? json(c->gameObject().Path()) : json(nullptr));
    }
    void VisitList(const char* n, ListAccess& list) override {
        json arr = json::array();
        for (size_t i = 0; i < list.Size(); ++i) {
            // This object only satisfies the constructor. With element_ set, Put stores the value
            // in value_, from where it joins the array.
            json one = json::object();
            Writer w(one);
            w.element_ = true;
            list.VisitElement(i, n, w);
            arr.push_back(w.value_);
        }
        Put(n, std::move(arr));
    }

private:
    void Put(const char* n, json v) {
        if (element_)
            value_ = std::move(v);
        else
            out_[n] = std::move(v);
    }
    json& out_;
    bool element_ = false;
    json value_;
};

}  // namespace

void ReadFields(Component& component, const json& values, const std::string& where, const RefResolver& resolve,
                std::initializer_list<const char*> reservedKeys) {
    if (!values.is_object()) throw LoadError(where + ": expected an object of field values, got " + DescribeJson(values));
    Reader reader(values, where, resolve);
    FieldBinder binder(reader);
    component.Fields(binder);
    size_t reserved = 0;
    for (const char* k : reservedKeys) reserved += values.contains(k) ? 1 : 0;
    // A cheap test for the normal case. With "type" reserved and one field "speed", the keys type,
    // speed and sped give 1 + 1 against 3, and only then are the known names collected to find the
    // culprit. If each key proves known, nothing is thrown.
    if (reader.matched() + reserved != values.size()) {
        NameCollector known;
        FieldBinder names(known);
        component.Fields(names);
        for (auto it = values.begin(); it != values.end(); ++it) {
            bool isReserved = false;
            for (const char* k : reservedKeys) isReserved |= it.key() == k;
            if (isReserved || known.names.count(it.key())) continue;
            std::string list;
            for (const auto& k : known.names) list += (list.empty() ? "" : ", ") + k;
            throw LoadError(where + ": unknown field " + QuoteUntrusted(it.key()) + " (known fields: " +
                            (list.empty() ? "none" : list) + ")");
        }
    }
    // Runs after all fields are in, so a check that compares several fields sees their final
    // values.
    if (auto problem = component.Validate()) throw LoadError(where + ": " + *problem);
}

// The result is an object even when describe visits nothing.
json WriteFields(const std::function<void(FieldBinder&)>& describe) {
    json out = json::object();
    Writer writer(out);
    FieldBinder binder(writer);
    describe(binder);
    return out;
}

}  // namespace engine
