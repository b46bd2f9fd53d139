#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    OnStateChanged();
}

}  // namespace engine
