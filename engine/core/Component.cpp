/*
 * Switches components on and off, calling OnStateChanged only for a real change and after the new
 * value is stored, and gives lookup kinds printable names, with "?" for unlisted values.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    OnStateChanged();
}

}  // namespace engine

namespace engine {

const char* ToString(LookupKind kind) {
    switch (kind) {
        case LookupKind::Object: return "object";
        case LookupKind::Tag: return "tag";
        case LookupKind::Template: return "template";
        case LookupKind::Sound: return "sound";
        case LookupKind::Operation: return "operation";
    }
    return "?";
}

}  // namespace engine
