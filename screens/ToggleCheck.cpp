/*
 * A click flips the stored state through the isOn setter, which stores the value and redraws the
 * picture and knob first, so OnValueChanged listeners already see the new state.
 */
#include "screens/ToggleCheck.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

void ToggleCheck::Awake()
{
    if (auto* button = GetGameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener({this, &ToggleCheck::OnButtonClick});
}

void ToggleCheck::isOn(bool value)
{
    _isOn = value;
    RefreshToggleView(value);
    OnValueChanged.Raise(value);
}

void ToggleCheck::RefreshToggleView(bool on)
{
    if (IsOnImg) IsOnImg->SetActive(on);
    if (Handle) Handle->SetAnchoredPosition({on ? kKnobX : -kKnobX, 0});
}
