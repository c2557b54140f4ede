#include "engine/ui/Canvas.h"

#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Canvas*>& EnabledCanvases()
{
    // Never destroyed: a canvas of a world that outlives it would still forget itself on destruction.
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}
void Forget(Canvas* c)
{
    auto& all = EnabledCanvases();
    all.erase(std::remove(all.begin(), all.end(), c), all.end());
}
}  // namespace

Canvas::~Canvas() { Forget(this); }

const std::vector<Canvas*>& Canvas::Enabled() { return EnabledCanvases(); }

bool Canvas::IsRootCanvas() const
{
    for (GameObject* g = GetGameObject()->Parent(); g; g = g->Parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::SortingCanvas()
{
    if (overrideSorting || IsRootCanvas()) return this;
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
    if (rt->AnchorMin() != Vector2{0, 0} || rt->AnchorMax() != Vector2{0, 0}) rt->SetAnchors({0, 0}, {0, 0});
    if (rt->Pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
    const Vector3 centre{Screen::width * 0.5f, Screen::height * 0.5f, rt->Position().z};
    if (rt->Position() != centre) rt->SetPosition(centre);
    if (rt->LossyScale() != Vector3{1, 1, 1} && rt->Parent() == nullptr) rt->SetLocalScale({1, 1, 1});
}

void Canvas::Awake() { ApplyScreenLayout(); }
void Canvas::OnEnable()
{
    Forget(this);
    EnabledCanvases().push_back(this);
    ApplyScreenLayout();
}
void Canvas::OnDisable() { Forget(this); }

GroupState GroupStateAt(const GameObject* object)
{
    GroupState s;
    for (const GameObject* g = object; g; g = g->Parent()) {
        bool stop = false;
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->IsActiveAndEnabled()) continue;
            s.alpha *= cg->alpha;
            s.interactable = s.interactable && cg->interactable;
            s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
            stop = stop || cg->ignoreParentGroups;
        }
        if (stop) break;
    }
    return s;
}

}  // namespace engine
