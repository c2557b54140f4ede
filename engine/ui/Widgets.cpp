/*
 * Turns pointer, text and key events into widget state, visuals and listener calls. Click, press
 * and drag handlers go through IsInteractable first; a value setter then stores the value, updates
 * the visuals and notifies last, so that listeners see the finished state. A press only sets a
 * flag, which ApplyTint turns into a colour before drawing. Focus lives in file-level variables
 * shared by all input fields, so at most one receives text at a time.
 */
#include "engine/ui/Widgets.h"

#include <cmath>

#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---- Selectable ----

void Selectable::Awake()
{
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Without this a widget disabled mid-press could come back showing pressedColor.
void Selectable::OnDisable() { pressed = false; }

void Selectable::SetInteractable(bool v)
{
    interactableSelf = v;
    if (!v) pressed = false;
}

bool Selectable::IsInteractable() const
{
    if (!interactableSelf || !IsActiveAndEnabled()) return false;
    return GroupStateAt(GetGameObject()).interactable;
}

void Selectable::ApplyTint()
{
    if (!targetGraphic) return;
    // Disabled wins over pressed, so a press held while a canvas group turns interaction off shows
    // disabledColor.
    targetGraphic->tint = !IsInteractable() ? disabledColor : pressed ? pressedColor : normalColor;
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press()
{
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) { pressed = IsInteractable(); }
void Button::OnPointerUp(PointerEventData&) { pressed = false; }

// ---- Toggle ----

void Toggle::Awake()
{
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (graphic) graphic->visibility = on ? 1.0f : 0.0f;
}

void Toggle::SetIsOnWithoutNotify(bool v)
{
    on = v;
    ShowGraphic();
}

void Toggle::SetIsOn(bool v)
{
    if (v == on) return;
    SetIsOnWithoutNotify(v);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (!IsInteractable()) return;
    SetIsOn(!on);
}
void Toggle::OnPointerDown(PointerEventData&) { pressed = IsInteractable(); }
void Toggle::OnPointerUp(PointerEventData&) { pressed = false; }

// ---- Slider ----

void Slider::Awake()
{
    Selectable::Awake();
    current = Clamp(current);
    UpdateVisuals();
}

float Slider::Clamp(float v) const
{
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!(v >= lo)) v = lo;  // also NaN
    if (v > hi) v = hi;
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::NormalizedValue() const
{
    if (maxValue == minValue) return 0;
    // The signs cancel on a reversed range: 8 between minValue 10 and maxValue 0 gives -2 / -10 =
    // 0.2.
    float t = (current - minValue) / (maxValue - minValue);
    return t > 0 ? (t < 1 ? t : 1) : 0;
}

void Slider::SetValueWithoutNotify(float v)
{
    current = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v)
{
    float next = Clamp(v);
    // Compared after clamping and rounding: with wholeNumbers at 3, a drag to 3.4 notifies no one.
    if (next == current) return;
    current = next;
    UpdateVisuals();
    onValueChanged.Invoke(current);
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    if (fillRect) fillRect->SetAnchors({0, fillRect->AnchorMin().y}, {t, fillRect->AnchorMax().y});
    if (handleRect) handleRect->SetAnchors({t, handleRect->AnchorMin().y}, {t, handleRect->AnchorMax().y});
}

void Slider::SetFromPointer(Vector2 screen)
{
    // Relative to the rectangle the fill moves in (the fill's parent), else the slider's own.
    RectTransform* area = nullptr;
    // The fill itself cannot be the measure, as its width changes with the value.
    if (fillRect) area = dynamic_cast<RectTransform*>(fillRect->Parent());
    if (!area) area = dynamic_cast<RectTransform*>(GetTransform());
    if (!area) return;
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screen, nullptr, local);
    Rect r = area->GetRect();
    if (r.width <= 0) return;
    // With r.x -100, width 200 and local.x 50 this gives 0.75; beyond the edges it leaves 0..1 and
    // SetValue clamps the result.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    if (!IsInteractable()) return;
    pressed = true;
    SetFromPointer(e.position);
}
void Slider::OnPointerUp(PointerEventData&) { pressed = false; }
void Slider::OnDrag(PointerEventData& e)
{
    if (IsInteractable()) SetFromPointer(e.position);
}

// ---- InputField ----

namespace {
// Set and cleared together with focusedRef: Focused returns this pointer only while the Ref still
// resolves.
InputField* focusedField = nullptr;
Ref<InputField> focusedRef;
std::function<void()> startTextInput, stopTextInput;

size_t Utf8Length(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void InputField::SetTextInputHooks(std::function<void()> start, std::function<void()> stop)
{
    startTextInput = std::move(start);
    stopTextInput = std::move(stop);
}

InputField* InputField::Focused() { return focusedRef.Get() ? focusedField : nullptr; }
bool InputField::IsFocused() const { return Focused() == this; }

// SetText returns early on unchanged text, so a new field left empty gets its placeholder state
// here.
void InputField::Start() { Refresh(); }

void InputField::OnDisable()
{
    Selectable::OnDisable();
    if (IsFocused()) DeactivateInputField();
}

void InputField::SetText(std::string t)
{
    if (characterLimit > 0) {
        // Cut at a character boundary.
        size_t chars = 0, i = 0;
        // Limit 2 on "aéb" (4 bytes) stops at i = 3, the byte that would start a third character,
        // and keeps "aé".
        for (; i < t.size(); ++i) {
            if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
                if (chars == static_cast<size_t>(characterLimit)) break;
                ++chars;
            }
        }
        t.resize(i);
    }
    if (t == content) return;
    content = std::move(t);
    Refresh();
    onValueChanged.Invoke(content);
}

void InputField::Refresh()
{
    if (textComponent) textComponent->SetText(content);
    if (placeholder) placeholder->SetEnabled(content.empty());
}

void InputField::ActivateInputField()
{
    if (IsFocused() || !IsInteractable()) return;
    // The old field goes first: its stop hook, run after this one's start hook, would leave text
    // input off.
    if (InputField* other = Focused()) other->DeactivateInputField();
    focusedField = this;
    focusedRef = Ref<InputField>(this);
    if (startTextInput) startTextInput();
}

void InputField::DeactivateInputField()
{
    if (!IsFocused()) return;
    // Focus is cleared before onEndEdit, so a listener may focus a field again, and a nested call
    // here returns at once.
    focusedField = nullptr;
    focusedRef.Reset();
    if (stopTextInput) stopTextInput();
    onEndEdit.Invoke(content);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::HandleText(const std::string& utf8)
{
    if (!IsFocused()) return;
    // Below the limit SetText cuts the excess: with limit 5, 4 characters plus 3 typed keep the
    // first of the three.
    if (characterLimit > 0 && Utf8Length(content) >= static_cast<size_t>(characterLimit)) return;
    SetText(content + utf8);
}

void InputField::HandleKey(Key key)
{
    if (!IsFocused()) return;
    if (key == Key::Backspace && !content.empty()) {
        // Steps back to the first byte of the last character, so "aé" becomes "a" with no stray
        // byte left.
        size_t i = content.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(content[i]) & 0xC0) == 0x80) --i;
        SetText(content.substr(0, i));
    } else if (key == Key::Return || key == Key::Escape) {
        // Escape keeps the edited text just as Return does.
        DeactivateInputField();
    }
}

}  // namespace engine
