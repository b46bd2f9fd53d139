#pragma once
// What a component looks up at run time, declared once beside its fields, so the
// content lint can hold every scene against the code that runs in it:
//
//     void MeHuman::Lookups(engine::LookupBinder& l) const {
//         l.Object("FPSimpulse").Object("FPSController").Tag("PlayerHead");
//         l.Template("UI/infobox").Sound("Sound/SoundPut");
//         l.Optional().Object("gm_axe");        // the game logs and does nothing without it
//         l.Operation("ADSTarnwick", "_ShowInter");
//     }
//
// Optional() marks the next declaration only. A declaration may depend on the
// fields a scene set: the lint builds each component from its data first.
#include <string_view>

namespace engine {

enum class LookupKind : unsigned char {
    Object,     // a scene object by name or path ("Canvas/IcoSkullText")
    Tag,        // at least one object carrying the tag
    Template,   // a resource template by path under templates/
    Sound,      // a sound template by path under templates/ (it plays on creation)
    Operation,  // an operation a component type registers (OLDHOUSE_OPERATION)
};
const char* ToString(LookupKind kind);

class LookupBinder {
public:
    virtual ~LookupBinder() = default;

    LookupBinder& Object(std::string_view name) { return Add(LookupKind::Object, {}, name); }
    LookupBinder& Tag(std::string_view tag) { return Add(LookupKind::Tag, {}, tag); }
    LookupBinder& Template(std::string_view path) { return Add(LookupKind::Template, {}, path); }
    LookupBinder& Sound(std::string_view path) { return Add(LookupKind::Sound, {}, path); }
    // An operation called by name on a component of that type.
    LookupBinder& Operation(std::string_view type, std::string_view operation) {
        return Add(LookupKind::Operation, type, operation);
    }
    // The next declaration names something the game can do without.
    LookupBinder& Optional() {
        optionalNext_ = true;
        return *this;
    }

protected:
    // One declaration; `owner` is the component type for operations, empty otherwise.
    virtual void Declare(LookupKind kind, std::string_view owner, std::string_view name, bool optional) = 0;

private:
    LookupBinder& Add(LookupKind kind, std::string_view owner, std::string_view name) {
        const bool optional = optionalNext_;
        optionalNext_ = false;
        Declare(kind, owner, name, optional);
        return *this;
    }
    bool optionalNext_ = false;
};

}  // namespace engine
