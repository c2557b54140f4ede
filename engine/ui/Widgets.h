#pragma once
// Interactive widgets. A widget takes pointer events when it is interactable, its canvas groups allow it, and
// its object is active; its target graphic is tinted by state (normal, pressed, disabled).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class RectTransform;
class Text;
enum class Key;

class Selectable : public Component {
public:
    Selectable() { AddKinds(ComponentKind::Selectable); }
    Ref<Graphic> targetGraphic;  // defaults to the Graphic on the same object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactableSelf; }
    void SetInteractable(bool v);
    // Interactable, allowed by the canvas groups above, active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    // Refreshes the target graphic's tint; called by the UI pass before each draw.
    void ApplyTint();

protected:
    void Awake() override;
    void OnDisable() override;
    bool pressed = false;

private:
    bool interactableSelf = true;
};

class Button : public Selectable, public IPointerClickHandler, public IPointerDownHandler, public IPointerUpHandler {
public:
    UIEvent<> onClick;
    // A click: raises onClick when interactable. Derived buttons may override it and get the pointer data.
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // Raises onClick as a click would (when interactable).
    void Press();
};

class Toggle : public Selectable, public IPointerClickHandler, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Shown while on (its alpha follows isOn).
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    void ShowGraphic();
    bool on = true;
};

// A horizontal slider: the fill rect's right anchor and the handle's anchors follow the normalised value.
class Slider : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IDragHandler,
               public IBeginDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return current; }
    // Clamped to min..max (NaN as min), rounded with wholeNumbers; notifies when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override {}
    void OnDrag(PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    float current = 0;
};

// A one-line text field: a click focuses it (text input starts); typed text is appended, Backspace deletes the
// last character, Return ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit (in characters)
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return content; }
    void SetText(std::string t);
    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    // Text input of the focused field (the UI system feeds the platform's text and key events here).
    void HandleText(const std::string& utf8);
    void HandleKey(Key key);

    // The field with focus, if any.
    static InputField* Focused();
    // Called when focus starts and ends, to start and stop the platform's text input.
    static void SetTextInputHooks(std::function<void()> start, std::function<void()> stop);

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Refresh();
    std::string content;
};

}  // namespace engine
