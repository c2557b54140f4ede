/*
 * Measures what is on screen and returns it as axis-aligned boxes. Single-element functions
 * compute corners, in the canvas or through the main camera, and hand them to Around; the "Under"
 * functions walk a hierarchy, filter out what is not shown and collect those boxes. World texts go
 * through OfWorldText and then OfWorld, so they need a main camera, while canvas texts and buttons
 * do not.
 */
#include "screens/ScreenBox.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace screenbox {

namespace {

// Needs n of at least 1, since p[0] seeds the limits. Corners may come in any order: (3,5) and
// (1,9) give x 1, y 5, width 2, height 4. z is ignored.
engine::Rect Around(const engine::Vector3* p, int n)
{
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

engine::Rect OfRect(const engine::RectTransform& rect)
{
    engine::Vector3 c[4];
    rect.GetWorldCorners(c);
    return Around(c, 4);
}

engine::Rect OfText(engine::Text& text, bool tight)
{
    auto* rt = text.GetRectTransform();
    if (!rt) return {};
    float w = static_cast<float>(text.PreferredWidth());
    const float h = static_cast<float>(text.PreferredHeight());
    const engine::Rect r = rt->GetRect();
    // Wrapping is switched off just for the measurement and must be restored, as this is the live
    // text. The glyph width is taken only if the line fits the rectangle and wrapping had not made
    // the text taller.
    if (tight && text.wrap) {
        text.wrap = false;
        const float natural = static_cast<float>(text.PreferredWidth());
        const float oneLine = static_cast<float>(text.PreferredHeight());
        text.wrap = true;
        if (natural <= r.width && oneLine >= h) w = natural;
    }
    // Alignment counts row by row in threes: a % 3 is left, centre, right and a / 3 is top,
    // middle, bottom. With width 200, w 80 and centre, the text starts 60 in. If w exceeds the
    // width, the offset turns negative and the box sticks out.
    const int a = static_cast<int>(text.alignment);
    const float x0 = r.x + (r.width - w) * 0.5f * static_cast<float>(a % 3);
    const float y0 = r.YMax() - h - (r.height - h) * 0.5f * static_cast<float>(a / 3);
    const engine::Matrix4x4 m = rt->LocalToWorldMatrix();
    const engine::Vector3 c[4] = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x0, y0 + h, 0}),
                                  m.MultiplyPoint({x0 + w, y0 + h, 0}), m.MultiplyPoint({x0 + w, y0, 0})};
    return Around(c, 4);
}

// Leaves `screen` untouched when it returns false.
bool OfWorld(const engine::Rect& world, engine::Rect& screen)
{
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    const engine::Vector3 c[2] = {camera->WorldToScreenPoint({world.x, world.y, 0}),
                                  camera->WorldToScreenPoint({world.XMax(), world.YMax(), 0})};
    screen = Around(c, 2);
    return true;
}

bool OfWorldText(const engine::WorldText& text, engine::Rect& screen)
{
    // Text pixels by text and size: the guide asks every frame, the words seldom change.
    static std::map<std::pair<std::string, int>, std::pair<int, int>> sizes;
    auto key = std::make_pair(text.text, text.fontSize);
    auto it = sizes.find(key);
    if (it == sizes.end()) {
        engine::TextImage image;
        engine::Font* font = text.font ? text.font.get() : engine::Font::Builtin().get();
        image.Update(text.text, font, text.fontSize, 0, 1);
        it = sizes.emplace(key, std::make_pair(image.Width(), image.Height())).first;
    }
    // Pixels to world units: an image 200 wide at 100 pixels per unit and scale 0.5 is 1 unit
    // wide. A zero or negative setting falls back to 100, and abs keeps a mirrored scale from
    // giving a negative size.
    const float ppu = text.pixelsPerUnit > 0 ? text.pixelsPerUnit : 100.0f;
    const engine::Vector3 scale = text.GetTransform()->LossyScale();
    const float w = it->second.first / ppu * std::abs(scale.x), h = it->second.second / ppu * std::abs(scale.y);
    const int a = static_cast<int>(text.anchor);
    const engine::Vector3 p = text.GetTransform()->Position();
    const float x0 = p.x - w * 0.5f * static_cast<float>(a % 3);
    // The top row puts the box below the position, the middle row around it and the bottom row
    // above it.
    const float y0 = p.y - h * (1.0f - 0.5f * static_cast<float>(a / 3));
    return OfWorld({x0, y0, w, h}, screen);
}

std::vector<engine::Rect> WorldTextsUnder(engine::GameObject* root)
{
    std::vector<engine::Rect> out;
    if (!root || !root->ActiveInHierarchy()) return out;
    for (engine::WorldText* text : root->GetComponentsInChildren<engine::WorldText>()) {
        engine::Rect r;
        // The cheap tests come first, so hidden or empty texts are never measured.
        if (text->Enabled() && text->GetGameObject()->ActiveInHierarchy() && !text->text.empty() &&
            OfWorldText(*text, r))
            out.push_back(r);
    }
    return out;
}

std::vector<engine::Rect> TextsUnder(engine::GameObject* root, bool tight)
{
    std::vector<engine::Rect> out;
    if (!root || !root->ActiveInHierarchy()) return out;
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>())
        if (text->Enabled() && text->GetGameObject()->ActiveInHierarchy() && !text->text().empty())
            out.push_back(OfText(*text, tight));
    return out;
}

std::vector<engine::Rect> ButtonsUnder(engine::GameObject* root)
{
    std::vector<engine::Rect> out;
    if (!root || !root->ActiveInHierarchy()) return out;
    // Asks for Selectable, so other selectable widgets count as well as Button; those without a
    // RectTransform are left out.
    for (engine::Selectable* button : root->GetComponentsInChildren<engine::Selectable>())
        if (button->Enabled() && button->GetGameObject()->ActiveInHierarchy())
            if (auto* rt = dynamic_cast<engine::RectTransform*>(button->GetGameObject()->GetTransform()))
                out.push_back(OfRect(*rt));
    return out;
}

engine::Rect Grow(const engine::Rect& r, float margin)
{
    return {r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
}

}  // namespace screenbox
