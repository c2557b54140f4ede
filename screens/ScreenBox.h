#pragma once
// Boxes on the logical screen (pixels, origin bottom-left) of what the player sees and taps: a screen-space
// rectangle, the glyphs of a text, a box of the farm world seen through the main camera.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class WorldText;
}  // namespace engine

namespace screenbox {

// The axis-aligned box around a rectangle's four world corners (a screen-space canvas: world = screen).
engine::Rect OfRect(const engine::RectTransform& rect);
// Where the rendered text of `text` lies, inside or beyond its rectangle as its alignment puts it. A wrapping
// text is measured as wide as its rectangle unless `tight`: then a line that fits is as wide as its glyphs
// (measured once more without wrapping, so not for every frame).
engine::Rect OfText(engine::Text& text, bool tight = false);
// A world box through the main camera; false without one.
bool OfWorld(const engine::Rect& world, engine::Rect& screen);
// A world text through the main camera (its size measured once per text and size); false without a camera.
bool OfWorldText(const engine::WorldText& text, engine::Rect& screen);
// The screen boxes of every shown world text at and below `root`.
std::vector<engine::Rect> WorldTextsUnder(engine::GameObject* root);
// The rendered boxes of every shown text at and below `root` (as OfText measures them, `tight` or not).
std::vector<engine::Rect> TextsUnder(engine::GameObject* root, bool tight = false);
// The boxes of every shown button at and below `root`.
std::vector<engine::Rect> ButtonsUnder(engine::GameObject* root);
// `r` grown by `margin` on every side.
engine::Rect Grow(const engine::Rect& r, float margin);

}  // namespace screenbox
