/*
 * Walks a transform tree depth first and switches each MeshRenderer on or off, leaving the objects
 * themselves active.
 */
#include "game/chapters/RainBowGame/Figure.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"

namespace game::rainbow {

void ShowFigure(engine::Transform& root, bool shown) {
    if (auto* renderer = root.gameObject().GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(shown);
    for (engine::Transform* child : root.children()) ShowFigure(*child, shown);
}

}  // namespace game::rainbow
