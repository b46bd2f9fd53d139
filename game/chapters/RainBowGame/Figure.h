#pragma once
// Shows or hides every mesh of a character's figure at once: a boy under his
// box, an adult while her body lies in her place.
namespace engine {
class Transform;
}

namespace game::rainbow {

void ShowFigure(engine::Transform& root, bool shown);

}  // namespace game::rainbow
