#include "engine/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {

void CollectGraphics(GameObject* g, Canvas* owner, std::vector<Graphic*>& out, bool isRoot)
{
    if (!g->ActiveInHierarchy()) return;
    if (!isRoot) {
        // A nested overriding canvas draws itself.
        if (g->ComponentKinds() & ComponentKind::Canvas)
            if (auto* c = g->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->overrideSorting) return;
    }
    if (g->ComponentKinds() & ComponentKind::Graphic)
        for (auto& comp : g->Components())
            if (comp->Kinds() & ComponentKind::Graphic)
                if (auto* gr = static_cast<Graphic*>(comp.get()); gr->IsActiveAndEnabled()) out.push_back(gr);
    for (std::size_t i = 0; i < g->ChildCount(); ++i) CollectGraphics(g->GetChild(i), owner, out, false);
}

// Local space of a graphic -> screen: screen-space canvases are in screen pixels; world-space ones go through
// the main camera.
gfx::Affine ToScreen(Canvas& canvas, Graphic& g, Camera* worldCamera)
{
    gfx::Affine m = WorldAffine(*g.GetTransform());
    if (canvas.renderMode == RenderMode::WorldSpace && worldCamera) return worldCamera->WorldToScreen() * m;
    return m;
}

}  // namespace

std::vector<Canvas*> CollectDrawCanvases(World& world)
{
    // The enabled canvases rather than a walk over every object in the scene; hierarchy order is each one's path of
    // sibling indices from its root.
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Entry> found;
    for (Canvas* c : Canvas::Enabled()) {
        GameObject* g = c->GetGameObject();
        if (!g || g->GetWorld() != &world || !c->IsActiveAndEnabled() || !g->ActiveInHierarchy()) continue;
        if (g->GetComponent<Canvas>() != c) continue;  // an object's first canvas is the one that draws
        if (!c->IsRootCanvas() && !c->overrideSorting) continue;
        Entry e{c, {}};
        for (GameObject* o = g; o; o = o->Parent()) e.path.push_back(o->GetSiblingIndex());
        std::reverse(e.path.begin(), e.path.end());
        found.push_back(std::move(e));
    }
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingLayer != b.canvas->sortingLayer) return a.canvas->sortingLayer < b.canvas->sortingLayer;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (const Entry& e : found) out.push_back(e.canvas);
    return out;
}

std::vector<Graphic*> CollectCanvasGraphics(Canvas& canvas)
{
    std::vector<Graphic*> out;
    CollectGraphics(canvas.GetGameObject(), &canvas, out, true);
    return out;
}

int RenderCanvases(World& world, gfx::Painter& painter)
{
    int drawn = 0;
    Camera* worldCamera = Camera::Main(&world);
    for (Canvas* canvas : CollectDrawCanvases(world)) {
        canvas->ApplyScreenLayout();
        // Widgets tint their target graphics (which may sit on other objects) before anything is drawn.
        for (auto* s : canvas->GetGameObject()->GetComponentsInChildren<Selectable>()) s->ApplyTint();
        for (Graphic* g : CollectCanvasGraphics(*canvas)) {
            GroupState gs = GroupStateAt(g->GetGameObject());
            if (gs.alpha <= 0) continue;
            UIDrawContext ctx{painter, ToScreen(*canvas, *g, worldCamera), gs.alpha};
            try {
                g->DrawUI(ctx);
                ++drawn;
            } catch (const std::exception& e) {
                Log::Error(std::string("drawing ") + g->Name() + ": " + e.what());
            }
        }
    }
    return drawn;
}

bool UIRaycaster::Raycast(Vector2 screen, RaycastResult& hit)
{
    auto canvases = CollectDrawCanvases(world);
    Camera* worldCamera = Camera::Main(&world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        auto graphics = CollectCanvasGraphics(*canvas);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* gr = *g;
            if (!gr->raycastTarget) continue;
            if (!GroupStateAt(gr->GetGameObject()).blocksRaycasts) continue;
            gfx::Affine inv = ToScreen(*canvas, *gr, worldCamera).Inverse();
            gfx::Pt p = inv.Apply({screen.x, screen.y});
            if (!gr->HitTestLocal({p.x, p.y})) continue;
            hit.gameObject = Ref<GameObject>(gr->GetGameObject());
            hit.sortingOrder = canvas->sortingOrder;
            hit.distance = 0;
            hit.screenPosition = screen;
            hit.worldPosition = {screen.x, screen.y, 0};
            return true;
        }
    }
    return false;
}

UISystem::UISystem(World& w, Backend* backend) : world(w), raycaster(w), backend(backend)
{
    raycasterId = world.Input().AddRaycaster(&raycaster, 100);
    if (backend) {
        ownsRenderer = true;
        world.SetRenderer([backend](World& wd) {
            RenderFrame(wd, backend->Renderer());  // clears the target itself
            backend->Present();
        });
        InputField::SetTextInputHooks([backend] { backend->StartTextInput(); },
                                      [backend] { backend->StopTextInput(); });
        backend->SetTextHandler(&UISystem::HandlePlatformEvent);
    }
}

UISystem::~UISystem()
{
    world.Input().RemoveRaycaster(raycasterId);
    if (ownsRenderer) {
        world.SetRenderer(nullptr);
        InputField::SetTextInputHooks(nullptr, nullptr);
        backend->SetTextHandler(nullptr);
    }
}

void UISystem::HandlePlatformEvent(const PlatformEvent& e)
{
    InputField* f = InputField::Focused();
    if (!f) return;
    if (e.type == PlatformEventType::TextInput)
        f->HandleText(e.text);
    else if (e.type == PlatformEventType::KeyDown)
        f->HandleKey(e.key);
}

void RenderFrame(World& world, SDL_Renderer* renderer)
{
    gfx::Painter painter(renderer);
    Camera* cam = Camera::Main(&world);
    if (cam) {
        RenderWorld(world, painter, cam, true);
    } else {
        painter.ClearBeforeNextDraw(Color::Black());
    }
    RenderCanvases(world, painter);
}

}  // namespace engine
