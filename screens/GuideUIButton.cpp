/*
 * Raises the pointer event after the ordinary click, unless a handler there disabled the button.
 */
#include "screens/GuideUIButton.h"

void GuideUIButton::Awake()
{
    Button::Awake();
    OnClickWithPointer.Clear();
}

void GuideUIButton::OnPointerClick(engine::PointerEventData& eventData)
{
    Button::OnPointerClick(eventData);
    if (IsInteractable()) OnClickWithPointer.Raise(eventData);
}
