#pragma once
// Canvases are drawn after the world, in sorting order (then hierarchy order). A root canvas, or a nested one
// with overrideSorting, draws its own subtree; other nested canvases draw as part of their parent's.
// A screen-space canvas lays its rectangle over the whole logical screen: its world space is screen pixels.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    Canvas() { AddKinds(ComponentKind::Canvas); }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting = false;
    int sortingOrder = 0;
    int sortingLayer = 0;
    // The camera of a ScreenSpaceCamera canvas (conversions only: the canvas still covers the screen).
    Ref<Camera> worldCamera;

    bool IsRootCanvas() const;
    // The canvas whose sorting applies: this one when root or overriding, else the parent's.
    Canvas* SortingCanvas();
    int EffectiveSortingOrder();
    RectTransform* GetRectTransform() const;
    // Places a root screen-space canvas over the whole screen (done on enable and before each draw).
    void ApplyScreenLayout();
    // Every canvas of `world` whose OnEnable has run and OnDisable not since, listed with its world, so that the
    // UI pass finds its canvases without walking the whole scene.
    static const std::vector<Canvas*>& Enabled(World& world);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Alpha multiplies down the hierarchy; interactable false disables the widgets below; blocksRaycasts false
// lets touches pass through every graphic below.
class CanvasGroup : public Component {
public:
    CanvasGroup() { AddKinds(ComponentKind::CanvasGroup); }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Effective group values at an object (every enabled group up to the root, stopping after ignoreParentGroups).
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateAt(const class GameObject* object);

}  // namespace engine
