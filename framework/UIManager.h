#pragma once
// Shows and hides every screen by name: one template per name through the application's loader hooks, a pool of
// instances not shown, a stack of the open Full and Popup screens (the top in front) and a list of open tips.
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Task.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/UI.h"

namespace framework {

class UIOpenInfo {
public:
    UIOpenInfo(std::string name, UIArgs args) : name(std::move(name)), args(std::move(args)) {}
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const UIArgs& Args() const { return args; }
    void SetArgs(UIArgs value) { args = std::move(value); }

private:
    std::string name;
    UIArgs args;
};

class UIManager : public engine::Component {
public:
    using Template = std::shared_ptr<engine::ObjectTemplate>;
    using NameEvent = engine::CallbackList<void(const std::string&)>;

    static inline UIManager* Instance = nullptr;
    static engine::Camera* uiCamera() { return camera.Get(); }
    static engine::Canvas* rootCanvas() { return canvas.Get(); }

    // Loader hooks (the application adds one each); the last one added gives the result.
    engine::CallbackList<engine::Task<Template>(const std::string&)> OnLoadUIAsyncEvent;
    engine::CallbackList<Template(const std::string&)> OnLoadUIEvent;
    NameEvent OnUnLoadUIEvent;
    // Notifications with the screen name.
    NameEvent OnUIOpenEvent;
    NameEvent OnUIHideEvent;
    NameEvent OnUICloseEvent;
    NameEvent OnUICreateEvent;
    // A screen whose template could not be loaded or whose creation or opening failed: its name and the cause.
    // The failure is also written to the log as an error with both.
    engine::CallbackList<void(const std::string& name, const std::string& cause)> OnUIFailedEvent;

    Layer* fullLayer() const { return full.Get(); }
    Layer* popupLayer() const { return popup.Get(); }
    Layer* tipsLayer() const { return tips.Get(); }

    // Shows the screen of that name. When its template is still to be loaded, the open goes on once it arrives:
    // at once, inside this call, when the hook's result is ready.
    void Open(const std::string& name, const UIArgs& args = {});
    // Hides the screen of that name when it is the top of the stack.
    void Hide(const std::string& name);
    // Hides that instance; a tip wherever it is in the tips list.
    void Hide(UI* ui);
    void HideTop();
    void HideAll();

    // The first stack entry from the top with that name (possibly destroyed since), or null.
    UI* GetUI(const std::string& name) const;
    bool IsUIActive(const std::string& name) const;
    // Stack entries, destroyed ones not yet dropped included; tips are not counted.
    int Count() const;
    UI* Current() const;

    // Destroys the pooled instances of the name (shown ones stay); with unloadAllLoadedObjects, also drops its
    // template and raises the unload hook once for it.
    void Close(const std::string& name, bool unloadAllLoadedObjects);
    void CloseAll(bool unloadAllLoadedObjects);

    void ClearOpenEvent() { OnUIOpenEvent.Clear(); }
    void ClearHideEvent() { OnUIHideEvent.Clear(); }
    void ClearCloseEvent() { OnUICloseEvent.Clear(); }
    void ClearCreateEvent() { OnUICreateEvent.Clear(); }

    // Tests and diagnostics: the pool size and whether a name's template is loading.
    std::size_t PooledCount(const std::string& name) const;
    bool IsLoading(const std::string& name) const;
    // Forgets the process-wide state: pool, templates, stack, tips, loading names (tests).
    static void ResetState();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct StackEntry {
        engine::Ref<UI> ui;
        std::string name;  // kept beside the handle: a destroyed entry's name is still read
    };

    UI* GetUIByName(const std::string& name);
    UI* UIFactory(const Template& source);
    engine::Task<> LoadUI(std::string name, UIArgs args);
    void OpenUIImmediately(UI* ui, const UIArgs& args);
    void OpenTipsUIImmediately(UI* ui, const UIArgs& args);
    static engine::Task<> HideUIImmediately(engine::Ref<UI> ui);
    static void RemoveFromPool(UI* ui);

    struct State {
        std::map<std::string, std::vector<engine::Ref<UI>>> uiDicts;
        std::map<std::string, Template> uiCaches;
        std::vector<StackEntry> uiStacks;
        std::list<engine::Ref<UI>> tipsUI;
        std::vector<std::string> downLoading;
        std::deque<UIOpenInfo> willOpen;
    };
    static State& state();

    static inline engine::Ref<engine::Camera> camera;
    static inline engine::Ref<engine::Canvas> canvas;
    engine::Ref<Layer> full, popup, tips;
};

}  // namespace framework
