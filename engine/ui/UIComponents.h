#pragma once
namespace engine {
// Registers RectTransform, Canvas, CanvasGroup, Image, Text, Button, Toggle, Slider and InputField.
void RegisterUIComponents();
}  // namespace engine
