#pragma once
// The screen base: every screen is a component derived from UI, shown and hidden by the screen manager.
#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace framework {

enum class UILayer : std::int32_t {
    UI_Full = 1,  // on the screen stack, under the "Full" root
    UI_Popup = 2,  // on the same stack, under the "Popup" root
    UI_Tips = 3,  // in the tips list, never on the stack, under the "Tips" root
};

// The open-argument record a screen receives; empty for none.
using UIArgs = std::any;

class UI : public engine::Component {
public:
    engine::Canvas* Canvas() const { return canvas.Get(); }
    engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
    // Read through the object: a canvas added after this screen may replace a plain transform by a rectangle one.
    engine::Transform* cacheTransform() const { return GetTransform(); }

    // The registry key: one constant per screen class, also the asset name of its template.
    virtual std::string Name() const = 0;
    virtual UILayer Layer() const = 0;

    // Called by the screen manager only.
    virtual void Open(const UIArgs& args) = 0;
    // Complete `source` with true once closed: the manager then deactivates the screen.
    virtual void Close(engine::TaskCompletionSource<bool> source) = 0;
    virtual void BeCovered() = 0;
    virtual void DeCovered() = 0;

protected:
    // Caches the canvas and canvas group; a derived screen calls it first.
    void Awake() override;
    void SetCanvas(engine::Canvas* value) { canvas = value; }
    void SetCanvasGroup(engine::CanvasGroup* value) { canvasGroup = value; }

private:
    friend class UIManager;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Counts the times the manager showed this instance, so a late close handshake can tell it was shown again.
    std::uint64_t shown = 0;
};

// Marks one of the three layer roots under the screen manager.
class Layer : public engine::Component {
public:
    engine::Transform* cacheTransform() const { return GetTransform(); }
    const std::string& layerName() const { return name; }

protected:
    void Awake() override;
    void SetLayerName(std::string value) { name = std::move(value); }

private:
    std::string name;
};

}  // namespace framework
