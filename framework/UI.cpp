#include "framework/UI.h"

#include "engine/core/GameObject.h"

namespace framework {

void UI::Awake() {
    transform = GetTransform();
    canvas = GetGameObject()->GetComponent<engine::Canvas>();
    canvasGroup = GetGameObject()->GetComponent<engine::CanvasGroup>();
}

void Layer::Awake() {
    transform = GetTransform();
    name = "UI_" + GetGameObject()->Name();
}

}  // namespace framework
