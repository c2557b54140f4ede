/*
 * Binds the UI components' data names to C++ members in the ComponentRegistry. A Field points
 * straight at a data member; a Property goes through a setter, which for the widgets also clamps,
 * refreshes visuals or clears state. Members that come from a shared base are bound by two helper
 * templates, which return the builder so that a widget's own members can chain on after them.
 */
#include "engine/ui/UIComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {

template <class T>
ComponentTypeBuilder<T>& GraphicFields(ComponentTypeBuilder<T>& b)
{
    return b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

template <class T>
ComponentTypeBuilder<T>& SelectableFields(ComponentTypeBuilder<T>& b)
{
    // interactable goes through its setter because the flag behind it is private and turning it
    // off must also drop a press in progress. The others are plain values that ApplyTint reads
    // later.
    return b.Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Property("interactable", &Selectable::SetInteractable);
}

}  // namespace

void RegisterUIComponents()
{
    RegisterEnumNames<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                   {"WorldSpace", RenderMode::WorldSpace}});
    RegisterEnumNames<ImageType>({{"Simple", ImageType::Simple},
                                  {"Sliced", ImageType::Sliced},
                                  {"Tiled", ImageType::Tiled},
                                  {"Filled", ImageType::Filled}});
    RegisterEnumNames<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                   {"Vertical", FillMethod::Vertical},
                                   {"Radial360", FillMethod::Radial360}});
    auto& reg = ComponentRegistry::Instance();
    reg.Register<RectTransform>("RectTransform")
        .Inherit<Transform>()
        .Property("anchorMin", &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::SetAnchoredPosition3D);
    reg.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("sortingLayer", &Canvas::sortingLayer)
        .Field("worldCamera", &Canvas::worldCamera);
    // Alphas multiply up the hierarchy as far as a group with ignoreParentGroups: 0.5 under a
    // parent's 0.4 draws at 0.2, or at 0.5 if the inner group ignores its parents.
    reg.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    {
        // The helper takes the builder by non-const reference, which cannot bind to a temporary,
        // hence the named variable.
        auto b = reg.Register<Image>("Image");
        GraphicFields(b)
            .Field("sprite", &Image::sprite)
            .Field("imageType", &Image::type)  // "type" names the component itself
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("preserveAspect", &Image::preserveAspect)
            .Property("fillAmount", &Image::SetFillAmount);
    }
    {
        auto b = reg.Register<Text>("Text");
        GraphicFields(b)
            .Property("text", &Text::SetText)
            .Field("font", &Text::font)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("wrap", &Text::wrap);
    }
    {
        auto b = reg.Register<Button>("Button");
        SelectableFields(b);
    }
    {
        auto b = reg.Register<Toggle>("Toggle");
        // Bound to the setter without notification, so filling in isOn shows or hides the graphic
        // but raises no onValueChanged.
        SelectableFields(b).Field("graphic", &Toggle::graphic).Property("isOn", &Toggle::SetIsOnWithoutNotify);
    }
    {
        auto b = reg.Register<Slider>("Slider");
        // value is clamped with the limits in force when its setter runs: 5 set while maxValue is
        // still 1 is stored as 1, and raising maxValue later does not bring it back.
        SelectableFields(b)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect)
            .Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Property("value", &Slider::SetValueWithoutNotify);
    }
    {
        auto b = reg.Register<InputField>("InputField");
        // Unlike the toggle's and slider's setters, SetText raises onValueChanged when the text
        // changes, and it cuts to the characterLimit held at that moment.
        SelectableFields(b)
            .Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("characterLimit", &InputField::characterLimit)
            .Property("text", &InputField::SetText);
    }
}

}  // namespace engine
