#include "framework/UIManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace framework {
namespace {

bool IsLive(const engine::Ref<UI>& ui) { return static_cast<bool>(ui); }

}  // namespace

UIManager::State& UIManager::state()
{
    // Process-wide: a manager made again finds the pool, templates and stack as they were.
    static State* s = new State();
    return *s;
}

void UIManager::ResetState()
{
    State& s = state();
    s = State{};
}

void UIManager::Awake()
{
    Instance = this;
    engine::GameObject* self = GetGameObject();
    auto layerOf = [&](const char* child) -> Layer* {
        engine::GameObject* root = self->FindChild(child);
        return root ? root->GetComponent<Layer>() : nullptr;
    };
    full = layerOf("Full");
    popup = layerOf("Popup");
    tips = layerOf("Tips");
    engine::GameObject* cameraObject = self->FindChild("UI Camera");
    camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    canvas = self->GetComponent<engine::Canvas>();
}

void UIManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

// --- opening ---

void UIManager::Open(const std::string& name, const UIArgs& args)
{
    if (name.empty()) return;
    State& s = state();
    if (!s.uiStacks.empty()) {
        const StackEntry& top = s.uiStacks.back();
        if (IsLive(top.ui) && top.ui->Name() == name) return;
    }
    UI* ui = GetUIByName(name);
    if (!ui) {
        // Not awaited: the routine reports its own failure.
        LoadUI(name, args);
        return;
    }
    if (ui->Layer() == UILayer::UI_Tips)
        OpenTipsUIImmediately(ui, args);
    else
        OpenUIImmediately(ui, args);
}

UI* UIManager::GetUIByName(const std::string& name)
{
    State& s = state();
    if (auto it = s.uiDicts.find(name); it != s.uiDicts.end()) {
        auto& pool = it->second;
        // Instances destroyed with an earlier manager object are only names now.
        pool.erase(std::remove_if(pool.begin(), pool.end(), [](const engine::Ref<UI>& ui) { return !ui; }), pool.end());
        if (!pool.empty()) return pool.front().Get();
    }
    auto cached = s.uiCaches.find(name);
    if (cached == s.uiCaches.end()) return nullptr;
    UI* ui = UIFactory(cached->second);
    ui->GetGameObject()->SetName(name);
    s.uiDicts[ui->Name()].push_back(ui);
    return ui;
}

UI* UIManager::UIFactory(const Template& source)
{
    engine::GameObject* object = GetWorld()->Instantiate(*source, GetGameObject(), false);
    object->SetActive(false);
    UI* ui = object->GetComponent<UI>();
    if (!ui) {
        // Leave no inactive orphan behind on every attempt.
        GetWorld()->Destroy(object);
        throw std::runtime_error("not find component UI");
    }
    OnUICreateEvent.Raise(ui->Name());
    return ui;
}

engine::Task<> UIManager::LoadUI(std::string name, UIArgs args)
{
    State& s = state();
    if (std::find(s.downLoading.begin(), s.downLoading.end(), name) != s.downLoading.end()) co_return;
    s.downLoading.push_back(name);
    auto done = [name] {
        State& st = state();
        st.downLoading.erase(std::remove(st.downLoading.begin(), st.downLoading.end(), name), st.downLoading.end());
    };

    engine::Ref<UIManager> self(this);
    std::exception_ptr failure;
    try {
        Template found;
        if (!OnLoadUIAsyncEvent.Empty()) {
            engine::Task<Template> pending = OnLoadUIAsyncEvent.Raise(name);
            if (pending.IsValid()) found = co_await pending;
        } else if (!OnLoadUIEvent.Empty()) {
            found = OnLoadUIEvent.Raise(name);
        }
        if (!found) throw std::runtime_error("can not find UI name : " + name);
        if (!self) throw std::runtime_error("the screen manager was destroyed while loading " + name);
        s.uiCaches[name] = found;
        self->Open(name, args);
    } catch (...) {
        failure = std::current_exception();
    }
    // Taken out on failure too, so a later Open of the name tries again instead of doing nothing for ever.
    done();
    if (!failure) co_return;
    // Nothing awaits this routine: the failure is told here, with the screen's name, and not left to the task.
    const std::string cause = engine::Log::Describe(failure);
    engine::Log::Error("screen \"" + name + "\" cannot be opened: " + cause);
    if (self) self->OnUIFailedEvent.Raise(name, cause);
}

void UIManager::OpenUIImmediately(UI* ui, const UIArgs& args)
{
    State& s = state();
    // An inactive template's screen caches its canvas only at its first activation, below.
    engine::Canvas* screenCanvas = ui->Canvas() ? ui->Canvas() : ui->GetGameObject()->GetComponent<engine::Canvas>();
    if (!screenCanvas) {
        // Refused before the push: a stacked screen must always have had its Open.
        engine::Log::Error("screen \"" + ui->Name() + "\" has no canvas on its root; not opened");
        return;
    }
    if (!s.uiStacks.empty() && IsLive(s.uiStacks.back().ui)) s.uiStacks.back().ui->BeCovered();
    s.uiStacks.push_back({engine::Ref<UI>(ui), ui->Name()});
    RemoveFromPool(ui);
    Layer* root = ui->Layer() == UILayer::UI_Popup ? popupLayer() : fullLayer();
    if (root) ui->cacheTransform()->SetParent(root->cacheTransform(), true);
    ++ui->shown;
    ui->GetGameObject()->SetActive(true);
    screenCanvas->overrideSorting = true;
    screenCanvas->sortingOrder = static_cast<int>(s.uiStacks.size());
    ui->Open(args);
    OnUIOpenEvent.Raise(ui->Name());
}

void UIManager::OpenTipsUIImmediately(UI* ui, const UIArgs& args)
{
    State& s = state();
    s.tipsUI.push_back(engine::Ref<UI>(ui));
    if (Layer* root = tipsLayer()) ui->cacheTransform()->SetParent(root->cacheTransform(), true);
    ++ui->shown;
    ui->GetGameObject()->SetActive(true);
    RemoveFromPool(ui);
    ui->Open(args);
}

void UIManager::RemoveFromPool(UI* ui)
{
    State& s = state();
    auto it = s.uiDicts.find(ui->Name());
    if (it == s.uiDicts.end()) return;
    auto& pool = it->second;
    auto found = std::find_if(pool.begin(), pool.end(), [ui](const engine::Ref<UI>& r) { return r.Get() == ui; });
    if (found != pool.end()) pool.erase(found);
}

// --- hiding ---

void UIManager::Hide(const std::string& name)
{
    State& s = state();
    auto& stack = s.uiStacks;
    if (stack.empty()) return;
    while (!IsLive(stack.back().ui)) {
        stack.pop_back();
        if (stack.empty()) return;
        if (IsLive(stack.back().ui)) stack.back().ui->DeCovered();
    }
    engine::Ref<UI> top = stack.back().ui;
    if (top->Name() != name) return;
    const std::string topName = top->Name();
    HideUIImmediately(top);
    OnUIHideEvent.Raise(topName);
    // The entry itself, from the top: a close or a notification may have opened another screen meanwhile.
    bool wasTop = false;
    for (std::size_t i = stack.size(); i-- > 0;) {
        if (stack[i].ui == top) {
            wasTop = i + 1 == stack.size();
            stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // A screen opened meanwhile is the top already and was never covered: nothing becomes the top again.
    if (wasTop && !stack.empty() && IsLive(stack.back().ui)) stack.back().ui->DeCovered();
}

engine::Task<> UIManager::HideUIImmediately(engine::Ref<UI> ui)
{
    State& s = state();
    s.uiDicts[ui->Name()].push_back(ui);  // from now on the next Open of the name reuses this instance
    const std::uint64_t shownAtHide = ui->shown;
    engine::TaskCompletionSource<bool> source;
    ui->Close(source);
    bool closed = co_await source.GetTask();
    // A late handshake must not hide an instance that was shown again meanwhile.
    if (closed && ui && ui->shown == shownAtHide) {
        ui->GetGameObject()->SetActive(false);
        engine::Texture::ReleaseUndrawn();  // what only this screen showed is decoded again when next shown
    }
}

void UIManager::Hide(UI* ui)
{
    engine::Ref<UI> target(ui);
    if (!target) return;
    if (ui->Layer() != UILayer::UI_Tips) {
        Hide(ui->Name());
        return;
    }
    auto& tipsList = state().tipsUI;
    for (auto it = tipsList.begin(); it != tipsList.end();) {
        if (*it == target) {
            it = tipsList.erase(it);
            HideUIImmediately(target);
        } else {
            ++it;
        }
    }
}

void UIManager::HideTop()
{
    auto& stack = state().uiStacks;
    if (stack.empty()) return;
    Hide(std::string(stack.back().name));
}

void UIManager::HideAll()
{
    State& s = state();
    while (!s.uiStacks.empty()) {
        std::size_t before = s.uiStacks.size();
        engine::Ref<UI> top = s.uiStacks.back().ui;
        Hide(std::string(s.uiStacks.back().name));
        // A live top whose name no longer matches its entry (renamed screen): drop it so the loop ends. A screen
        // that the hide itself opened is hidden in the next round instead.
        if (s.uiStacks.size() == before && s.uiStacks.back().ui == top) s.uiStacks.pop_back();
    }
    while (!s.tipsUI.empty()) {
        engine::Ref<UI> first = s.tipsUI.front();
        if (!first) {
            s.tipsUI.pop_front();
            continue;
        }
        Hide(first.Get());
    }
}

// --- queries ---

UI* UIManager::GetUI(const std::string& name) const
{
    const auto& stack = state().uiStacks;
    for (std::size_t i = stack.size(); i-- > 0;)
        if (stack[i].name == name) return stack[i].ui.Get();
    return nullptr;
}

bool UIManager::IsUIActive(const std::string& name) const { return GetUI(name) != nullptr; }

int UIManager::Count() const { return static_cast<int>(state().uiStacks.size()); }

UI* UIManager::Current() const
{
    const auto& stack = state().uiStacks;
    return stack.empty() ? nullptr : stack.back().ui.Get();
}

std::size_t UIManager::PooledCount(const std::string& name) const
{
    const auto& dicts = state().uiDicts;
    auto it = dicts.find(name);
    return it == dicts.end() ? 0 : it->second.size();
}

bool UIManager::IsLoading(const std::string& name) const
{
    const auto& loading = state().downLoading;
    return std::find(loading.begin(), loading.end(), name) != loading.end();
}

// --- closing ---

void UIManager::Close(const std::string& name, bool unloadAllLoadedObjects)
{
    State& s = state();
    if (auto it = s.uiDicts.find(name); it != s.uiDicts.end()) {
        auto& pool = it->second;
        for (std::size_t i = pool.size(); i-- > 0;)
            if (UI* ui = pool[i].Get()) GetWorld()->Destroy(ui->GetGameObject());
        pool.clear();
        engine::Texture::ReleaseUndrawn();
        OnUICloseEvent.Raise(name);
    }
    // The unload hook releases what one template load took: raised once, when the template itself goes.
    if (unloadAllLoadedObjects && s.uiCaches.erase(name) > 0) OnUnLoadUIEvent.Raise(name);
}

void UIManager::CloseAll(bool unloadAllLoadedObjects)
{
    std::vector<std::string> names;
    for (const auto& [name, pool] : state().uiDicts) names.push_back(name);
    for (const std::string& name : names) Close(name, unloadAllLoadedObjects);
    state().uiDicts.clear();
}

}  // namespace framework
