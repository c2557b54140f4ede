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

// What one canvas draws, found in one walk of its subtree: the selectables to tint (also those under nested
// canvases, as their graphics may be drawn here), the graphics in draw order and each one's canvas group alpha.
class CanvasWalk {
public:
    struct Drawn {
        Graphic* graphic;
        float alpha;
    };
    std::vector<Selectable*> selectables;
    std::vector<Drawn> drawn;

    explicit CanvasWalk(Canvas& canvas)
    {
        // The groups above the canvas, nearest last, as the walk below stacks them.
        std::vector<GameObject*> above;
        for (GameObject* g = canvas.GetGameObject()->Parent(); g; g = g->Parent()) above.push_back(g);
        for (auto it = above.rbegin(); it != above.rend(); ++it) PushGroups(*it);
        Visit(canvas.GetGameObject(), true, true);
    }

private:
    // Enabled canvas groups per object on the path from the root, in component order (objects without one left
    // out); the alpha at an object multiplies them from it upwards, stopping after one that ignores its parents,
    // in the order GroupStateAt does.
    struct Level {
        std::size_t first, count;
        bool stop;
    };
    std::vector<float> alphas;
    std::vector<Level> levels;

    bool PushGroups(GameObject* g)
    {
        if (!(g->ComponentKinds() & ComponentKind::CanvasGroup)) return false;
        Level level{alphas.size(), 0, false};
        for (auto& comp : g->Components())
            if (comp->Kinds() & ComponentKind::CanvasGroup) {
                auto* cg = static_cast<CanvasGroup*>(comp.get());
                if (!cg->IsActiveAndEnabled()) continue;
                alphas.push_back(cg->alpha);
                ++level.count;
                level.stop = level.stop || cg->ignoreParentGroups;
            }
        levels.push_back(level);
        return true;
    }
    void PopGroups()
    {
        alphas.resize(levels.back().first);
        levels.pop_back();
    }
    float Alpha() const
    {
        float a = 1;
        for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
            for (std::size_t i = 0; i < it->count; ++i) a *= alphas[it->first + i];
            if (it->stop) break;
        }
        return a;
    }
    void Visit(GameObject* g, bool isRoot, bool drawing)
    {
        if (!g->ActiveInHierarchy()) return;
        const std::uint8_t kinds = g->ComponentKinds();
        // A nested overriding canvas draws itself.
        if (drawing && !isRoot && (kinds & ComponentKind::Canvas))
            if (auto* c = g->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->overrideSorting)
                drawing = false;
        if (kinds & ComponentKind::Selectable)
            for (auto& comp : g->Components())
                if (comp->Kinds() & ComponentKind::Selectable)
                    selectables.push_back(static_cast<Selectable*>(comp.get()));
        const bool grouped = drawing && PushGroups(g);
        if (drawing && (kinds & ComponentKind::Graphic)) {
            float alpha = -1;  // found at the first graphic
            for (auto& comp : g->Components())
                if (comp->Kinds() & ComponentKind::Graphic)
                    if (auto* gr = static_cast<Graphic*>(comp.get()); gr->IsActiveAndEnabled()) {
                        if (alpha < 0) alpha = Alpha();
                        drawn.push_back({gr, alpha});
                    }
        }
        for (std::size_t i = 0; i < g->ChildCount(); ++i) Visit(g->GetChild(i), false, drawing);
        if (grouped) PopGroups();
    }
};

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
    for (Canvas* c : Canvas::Enabled(world)) {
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

namespace {

// A canvas laid out and walked, with its widgets' tints applied, ready to draw.
struct CanvasPass {
    Canvas* canvas;
    CanvasWalk walk;
};

std::vector<CanvasPass> PrepareCanvases(World& world)
{
    std::vector<CanvasPass> passes;
    for (Canvas* canvas : CollectDrawCanvases(world)) {
        canvas->ApplyScreenLayout();
        passes.push_back({canvas, CanvasWalk(*canvas)});
        // Widgets tint their target graphics (which may sit on other objects) before anything is drawn.
        for (Selectable* s : passes.back().walk.selectables) s->ApplyTint();
    }
    return passes;
}

int DrawCanvases(World& world, const std::vector<CanvasPass>& passes, gfx::Painter& painter)
{
    int drawn = 0;
    Camera* worldCamera = Camera::Main(&world);
    for (const CanvasPass& pass : passes)
        for (const CanvasWalk::Drawn& d : pass.walk.drawn) {
            if (d.alpha <= 0) continue;
            Graphic* g = d.graphic;
            UIDrawContext ctx{painter, ToScreen(*pass.canvas, *g, worldCamera), d.alpha};
            try {
                g->DrawUI(ctx);
                ++drawn;
            } catch (const std::exception& e) {
                Log::Error(std::string("drawing ") + g->Name() + ": " + e.what());
            }
        }
    return drawn;
}

// Whether a screen-space canvas paints the whole screen with an opaque flat colour, so that the world under it
// cannot show (the loading screen, while the farms are built behind it).
bool HidesTheWorld(const std::vector<CanvasPass>& passes, gfx::Painter& painter)
{
    for (const CanvasPass& pass : passes) {
        if (pass.canvas->renderMode == RenderMode::WorldSpace) continue;
        for (const CanvasWalk::Drawn& d : pass.walk.drawn) {
            if (d.alpha <= 0) continue;
            auto* image = dynamic_cast<const Image*>(d.graphic);
            if (!image) continue;
            const UIDrawContext ctx{painter, ToScreen(*pass.canvas, *d.graphic, nullptr), d.alpha};
            if (image->CoversOpaquely(ctx, static_cast<float>(painter.Width()), static_cast<float>(painter.Height())))
                return true;
        }
    }
    return false;
}

}  // namespace

int RenderCanvases(World& world, gfx::Painter& painter) { return DrawCanvases(world, PrepareCanvases(world), painter); }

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
            // Clears the target itself. A headless run is not paced: it takes its frames as fast as they come.
            RenderFrame(wd, backend->Renderer(), backend->SoftwareTarget(),
                        backend->IsHeadless() ? 0.0 : 1.0 / std::max(backend->TargetFrameRate(), 1));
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

void RenderFrame(World& world, SDL_Renderer* renderer, SDL_Surface* softwareTarget, double frameSeconds)
{
    gfx::Painter painter(renderer, softwareTarget);
    // The frame's pixels are drawn when something needs them or the painter goes, in bands on a few threads.
    if (softwareTarget) painter.KeepPixelOps(frameSeconds);
    const std::vector<CanvasPass> canvases = PrepareCanvases(world);
    Camera* cam = Camera::Main(&world);
    if (cam && !HidesTheWorld(canvases, painter)) {
        RenderWorld(world, painter, cam, true);
    } else {
        painter.ClearBeforeNextDraw(cam ? cam->backgroundColor : Color::Black());
    }
    DrawCanvases(world, canvases, painter);
}

}  // namespace engine
