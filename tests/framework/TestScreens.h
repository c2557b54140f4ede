/*
 * Supplies UI subclasses that write the calls they get as lines of text, so a test can compare
 * order and arguments in one go. Shared flags steer how Close answers: at once, later by the test,
 * or by throwing. The journal and flags are inline globals, one set for the whole test program, so
 * a fixture has to reset the ones it uses between tests.
 */
#pragma once
// Screens for the screen manager tests: each records what the manager does to it in one shared journal.
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIComponents.h"
#include "framework/UI.h"

namespace framework::test {

inline std::vector<std::string> journal;
// Completion sources kept back by Close while holdCloses is set, in call order; the test answers
// them with SetResult.
inline std::vector<engine::TaskCompletionSource<bool>> heldCloses;
inline bool holdCloses = false;
inline bool throwOnClose = false;

// Records what the manager does to it, and what it sees when opened.
class Probe : public UI {
public:
    void Open(const UIArgs& args) override
    {
        std::string text = "Open " + Name();
        // The pointer form of any_cast gives null for empty or non-int arguments, so those are
        // left out of the line instead of throwing.
        if (auto* value = std::any_cast<int>(&args)) text += " args=" + std::to_string(*value);
        if (Canvas()) text += " order=" + std::to_string(Canvas()->sortingOrder);
        text += GetGameObject()->ActiveInHierarchy() ? " active" : " inactive";
        if (auto* parent = GetGameObject()->Parent()) text += " in " + parent->Name();
        journal.push_back(text);
    }
    void Close(engine::TaskCompletionSource<bool> source) override
    {
        journal.push_back("Close " + Name());
        // Thrown after the journal line and before the source is answered, so the caller sees a
        // close that began and got no result.
        if (throwOnClose) throw std::runtime_error("close failed in " + Name());
        if (holdCloses)
            heldCloses.push_back(source);
        else
            source.SetResult(true);
    }
    void BeCovered() override { journal.push_back("BeCovered " + Name()); }
    void DeCovered() override { journal.push_back("DeCovered " + Name()); }
};

class MainScreen : public Probe {
public:
    std::string Name() const override { return "MainUI"; }
    UILayer Layer() const override { return UILayer::UI_Full; }
};
class PopScreen : public Probe {
public:
    std::string Name() const override { return "PopUI"; }
    UILayer Layer() const override { return UILayer::UI_Popup; }
};
class OtherPopScreen : public Probe {
public:
    std::string Name() const override { return "OtherPopUI"; }
    UILayer Layer() const override { return UILayer::UI_Popup; }
};
class TipScreen : public Probe {
public:
    std::string Name() const override { return "TipUI"; }
    UILayer Layer() const override { return UILayer::UI_Tips; }
};

// Templates name components by these strings, so this must run before a template that uses them is
// built.
inline void RegisterTestComponents()
{
    engine::RegisterUIComponents();
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<MainScreen>("MainScreen");
    registry.Register<PopScreen>("PopScreen");
    registry.Register<OtherPopScreen>("OtherPopScreen");
    registry.Register<TipScreen>("TipScreen");
}

}  // namespace framework::test
