/*
 * Tracks enabled canvases per world, works out whose sorting order applies, fits root screen-space
 * canvases to the screen and folds canvas groups up the hierarchy. OnEnable and OnDisable keep a
 * list stored as an extension of the world, which Enabled hands to callers. Layout goes through
 * RectTransform's setters, so child rectangles follow the canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {

// The enabled canvases of one world, in the order they were enabled.
struct EnabledCanvases : WorldExtension {
    std::vector<Canvas*> canvases;
};

// With `create` false a world without the extension gives null, so lookups and removals never add
// an empty list.
EnabledCanvases* CanvasesOf(World* w, bool create)
{
    if (!w) return nullptr;
    if (auto* found = static_cast<EnabledCanvases*>(w->FindExtension(typeid(EnabledCanvases)))) return found;
    if (!create) return nullptr;
    return &static_cast<EnabledCanvases&>(
        w->AddExtension(typeid(EnabledCanvases), std::make_unique<EnabledCanvases>()));
}

}  // namespace

const std::vector<Canvas*>& Canvas::Enabled(World& world)
{
    // The result refers to the live list, so enabling or disabling a canvas while iterating over
    // it changes the vector underneath.
    static const std::vector<Canvas*> none;
    const auto* list = CanvasesOf(&world, false);
    return list ? list->canvases : none;
}

bool Canvas::IsRootCanvas() const
{
    for (GameObject* g = GetGameObject()->Parent(); g; g = g->Parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::SortingCanvas()
{
    if (overrideSorting || IsRootCanvas()) return this;
    // The nearest canvas above answers the same question for itself, so the climb ends at the
    // first overriding or root canvas.
    for (GameObject* g = GetGameObject()->Parent(); g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>()) return c->SortingCanvas();
    return this;
}

int Canvas::EffectiveSortingOrder() { return SortingCanvas()->sortingOrder; }

RectTransform* Canvas::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

void Canvas::ApplyScreenLayout()
{
    if (renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    auto* rt = GetRectTransform();
    if (!rt) rt = GetGameObject()->AddComponent<RectTransform>();
    // With both anchors at zero the parent contributes no size, so the size delta alone is the
    // size. The check matters because SetAnchors walks every descendant rectangle even when
    // nothing changes.
    if (rt->AnchorMin() != Vector2{0, 0} || rt->AnchorMax() != Vector2{0, 0}) rt->SetAnchors({0, 0}, {0, 0});
    if (rt->Pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
    // The pivot is central, so a 1080 x 1920 screen puts it at (540, 960) and the rectangle spans
    // 0..1080 by 0..1920.
    const Vector3 centre{Screen::width * 0.5f, Screen::height * 0.5f, rt->Position().z};
    if (rt->Position() != centre) rt->SetPosition(centre);
    if (rt->LossyScale() != Vector3{1, 1, 1} && rt->Parent() == nullptr) rt->SetLocalScale({1, 1, 1});
}

void Canvas::Awake() { ApplyScreenLayout(); }
void Canvas::OnEnable()
{
    if (auto* list = CanvasesOf(GetWorld(), true)) list->canvases.push_back(this);
    ApplyScreenLayout();
}
void Canvas::OnDisable()
{
    if (auto* list = CanvasesOf(GetWorld(), false))
        list->canvases.erase(std::remove(list->canvases.begin(), list->canvases.end(), this), list->canvases.end());
}

GroupState GroupStateAt(const GameObject* object)
{
    GroupState s;
    for (const GameObject* g = object; g; g = g->Parent()) {
        bool stop = false;
        // Asked for every widget and graphic each frame: the components are walked in place, not gathered.
        for (const auto& c : g->Components()) {
            auto* cg = dynamic_cast<const CanvasGroup*>(c.get());
            if (!cg || !cg->IsActiveAndEnabled()) continue;
            s.alpha *= cg->alpha;
            s.interactable = s.interactable && cg->interactable;
            s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
            // Only noted here, so further groups on this same object still count before the climb
            // stops. Nested alphas of 0.5 and 0.5 give 0.25.
            stop = stop || cg->ignoreParentGroups;
        }
        if (stop) break;
    }
    return s;
}

}  // namespace engine
