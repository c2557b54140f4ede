/*
 * Fills the fields of screens and layers from their own game object on waking.
 */
#include "framework/UI.h"

#include "engine/core/GameObject.h"

namespace framework {

void UI::Awake()
{
    canvas = GetGameObject()->GetComponent<engine::Canvas>();
    canvasGroup = GetGameObject()->GetComponent<engine::CanvasGroup>();
}

// An object named "Full" gives "UI_Full".
void Layer::Awake() { name = "UI_" + GetGameObject()->Name(); }

}  // namespace framework
