/*
 * Fills the engine's component registry with the types that templates may name and the fields they
 * may set. RegisterAllComponents is the entry point: it registers the engine's types, then the
 * framework's, then the game's, and adds the farm content rules last. RegisterAppComponents covers
 * only the shell's part of that.
 */
#include "app/GameComponents.h"

#include "app/FarmContentRules.h"
#include "app/GameEntry.h"
#include "app/GameMgr.h"
#include "app/LoadingUI.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "game/AudioPlayer.h"
#include "game/LocalStorageMgr.h"
#include "game/ObjectPool.h"
#include "game/SDKWrapper.h"
#include "scene/SceneComponents.h"
#include "screens/ScreenComponents.h"

// Has no guard of its own against a second run; the one in RegisterAllComponents covers it.
void RegisterAppComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    // The game manager runs before every other update of a frame.
    reg.Register<GameMgr>("GameMgr").ExecutionOrder(-100);
    // The strings are keys of their own, apart from the C++ names: if a member is renamed, its
    // string has to stay for content that uses it. GameEntry tests its object references before
    // use, so one left unset only switches off its part.
    reg.Register<GameEntry>("GameEntry")
        .Field("m_BlackPack", &GameEntry::m_BlackPack)
        .Field("m_DelAllData", &GameEntry::m_DelAllData)
        .Field("DebugModel", &GameEntry::DebugModel)
        .Field("loadingUI", &GameEntry::loadingUI)
        .Field("VideoMask", &GameEntry::VideoMask)
        .Field("videoMaskLoadingFailed", &GameEntry::videoMaskLoadingFailed)
        .Field("buttons", &GameEntry::buttons)
        .Field("buttonExp", &GameEntry::buttonExp)
        .Field("buttonMoney", &GameEntry::buttonMoney)
        .Field("buttonTicket", &GameEntry::buttonTicket)
        .Field("buttonDollor", &GameEntry::buttonDollor)
        .Field("buttonLevelUp", &GameEntry::buttonLevelUp)
        .Field("buttonSetSpeed", &GameEntry::buttonSetSpeed)
        .Field("inputField", &GameEntry::inputField)
        .Field("isTest", &GameEntry::isTest);
    reg.Register<LoadingUI>("LoadingUI")
        .Field("slider", &LoadingUI::slider)
        .Field("progressTxt", &LoadingUI::progressTxt)
        .Field("messageTxt", &LoadingUI::messageTxt)
        .Field("canvasGroup", &LoadingUI::canvasGroup);
    reg.Register<SDKWrapper>("SDKWrapper")
        .Field("TestFlagHead", &SDKWrapper::TestFlagHead)
        .Field("TendencyTags", &SDKWrapper::TendencyTags);
    // These types expose no fields here, so a template can add them but not set anything on them
    // through the registry.
    reg.Register<ObjectPool>("ObjectPool");
    reg.Register<Tools>("Tools");
    reg.Register<AudioPlayer>("AudioPlayer");
    reg.Register<LocalStorageMgr>("LocalStorageMgr");
}

void RegisterAllComponents()
{
    // Set before the work starts, so a later call, even one made during registration, returns at
    // once.
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterRenderComponents();
    engine::RegisterUIComponents();
    engine::RegisterAudioComponents();
    engine::RegisterAnimComponents();
    engine::RegisterPhysicsComponents();
    framework::RegisterFrameworkComponents();
    RegisterAppComponents();
    RegisterSceneComponents();
    RegisterScreenComponents();
    // The farm rules, for the packer and the bundle loader alike.
    RegisterFarmContentRules();
}
