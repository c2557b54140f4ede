#pragma once
// UI graphics: Image and Text. Each draws its RectTransform's rectangle; each is a raycast target unless
// raycastTarget is false or it is disabled, in which case touches fall through to what lies below.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/render/StretchCache.h"

namespace engine {

class RectTransform;
class Canvas;

struct UIDrawContext {
    gfx::Painter& painter;
    gfx::Affine toScreen;  // this graphic's local space -> screen
    float alpha = 1;  // canvas groups' product
};

class Graphic : public Component {
public:
    Graphic() { AddKinds(ComponentKind::Graphic); }
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;
    // The colour a selectable's transition multiplies in (white when none).
    Color tint = Color::White();
    // Alpha a widget multiplies in (a toggle's check mark: 1 on, 0 off), apart from the authored colour.
    float visibility = 1;

    virtual void DrawUI(UIDrawContext& ctx) = 0;
    // Is the local point a hit? Default: inside the rectangle.
    virtual bool HitTestLocal(Vector2 local) const;

protected:
    Color DrawColor(const UIDrawContext& ctx) const;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float amount);
    // The rectangle takes the sprite's size in pixels.
    void SetNativeSize();

    void DrawUI(UIDrawContext& ctx) override;
    // Whether drawing it in `ctx` paints every pixel of a `width` x `height` screen with an opaque flat colour (a
    // loading screen's background): whatever was drawn before it cannot show.
    bool CoversOpaquely(const UIDrawContext& ctx, float width, float height) const;

private:
    void DrawRadial(UIDrawContext& ctx, SDL_Texture* tex, const Texture* t, const Rect& r, Color c);
    float fillAmount = 1;
    StretchCache stretches;
};

class Text : public Graphic {
public:
    std::shared_ptr<Font> font;  // null: the built-in font
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wrap at the rectangle's width (else one line per explicit line break).
    bool wrap = true;

    const std::string& text() const { return content; }
    void SetText(std::string t) { content = std::move(t); }
    int RenderCount() const { return image.RenderCount(); }
    // Size of the rendered text in pixels (after the last draw or an explicit Refresh).
    int PreferredWidth();
    int PreferredHeight();

    void DrawUI(UIDrawContext& ctx) override;

private:
    void Refresh();
    std::string content;
    TextImage image;
};

}  // namespace engine
