#pragma once
// The settings' on/off switch on a button: the on picture shows while on and the knob sits right (on) or left.
// Every assignment of isOn notifies, also one that does not change the value.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class ToggleCheck : public engine::Component {
public:
    static constexpr float kKnobX = 30;

    bool _isOn = true;
    engine::GameObject* IsOnImg = nullptr;
    engine::RectTransform* Handle = nullptr;
    engine::CallbackList<void(bool)> OnValueChanged;

    bool isOn() const { return _isOn; }
    void isOn(bool value);
    void RefreshToggleView(bool on);
    void OnButtonClick() { isOn(!_isOn); }

protected:
    void Awake() override;
};
