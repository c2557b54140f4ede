#pragma once
// What most screens share: a fixed name and layer, nothing to do on open, when covered or uncovered, and a close
// that runs the screen's close action (its sound, say) before completing the handshake. A screen overrides only
// what it does differently.
#include <string>
#include <utility>

#include "framework/UI.h"

namespace framework {

class Popup : public UI {
public:
    std::string Name() const override { return screenName; }
    UILayer Layer() const override { return screenLayer; }
    void Open(const UIArgs&) override {}
    void Close(engine::TaskCompletionSource<bool> source) override
    {
        if (closeAction) closeAction();
        source.SetResult(true);
    }
    void BeCovered() override {}
    void DeCovered() override {}

protected:
    // `name` is the registry key (and the template's asset name); `closeAction` may be null for a silent close.
    Popup(std::string name, UILayer layer, void (*closeAction)() = nullptr)
        : screenName(std::move(name)), screenLayer(layer), closeAction(closeAction)
    {
    }

private:
    std::string screenName;
    UILayer screenLayer;
    void (*closeAction)();
};

}  // namespace framework
