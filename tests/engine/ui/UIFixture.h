/*
 * Gives the UI tests a world, a headless backend at the logical screen size and a UI system that
 * ties the two together, plus helpers to build canvases and send taps. A test builds its objects,
 * steps the world (Tap does so itself) and then reads Pixel from the frame just drawn. Colours
 * come back as 0xRRGGBBAA.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

namespace engine::testing {

struct UIFixture : ::testing::Test {
    World world;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<UISystem> ui;

    void SetUp() override
    {
        BackendSettings s;
        s.width = Screen::width;
        s.height = Screen::height;
        std::string err;
        backend = HeadlessBackend::Create(s, &err);
        ASSERT_TRUE(backend) << err;
        ui = std::make_unique<UISystem>(world, backend.get());
    }
    // The UI system was given the world and the backend, so it goes while both still exist.
    void TearDown() override { ui.reset(); }

    // A canvas with a parent gets overrideSorting, so its own order counts; without it a canvas
    // nested in another draws as part of that one.
    GameObject* MakeCanvas(const char* name, int order, GameObject* parent = nullptr)
    {
        GameObject* g = world.CreateGameObject(name, parent);
        g->AddComponent<RectTransform>();
        auto* c = g->AddComponent<Canvas>();
        c->sortingOrder = order;
        c->overrideSorting = parent != nullptr;
        return g;
    }
    // A UI child with a rectangle: anchors at the given point of the parent, the given size and position.
    RectTransform* MakeRect(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size)
    {
        GameObject* g = world.CreateGameObject(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        // Both anchors at one point make the size delta the rectangle's actual size.
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    Image* MakeImage(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color color)
    {
        auto* rt = MakeRect(name, parent, anchor, pos, size);
        auto* img = rt->GetGameObject()->AddComponent<Image>();
        img->color = color;
        return img;
    }
    // Runs a whole frame, so click listeners have been called when it returns.
    void Tap(Vector2 p)
    {
        world.Input().Tap(p);
        world.Step(1.0f / 60.0f);
    }
    uint32_t Pixel(float x, float y) { return backend->ReadLogicalPixel(x, y); }
};

}  // namespace engine::testing
