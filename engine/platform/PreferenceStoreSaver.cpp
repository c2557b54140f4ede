/*
 * Hooks a store's Save to the focus and quit callbacks of a component that borrows the store by
 * pointer; while that pointer is null, both callbacks do nothing.
 */
#include "engine/platform/PreferenceStoreSaver.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

PreferenceStoreSaver* PreferenceStoreSaver::Attach(World& world, PreferenceStore& store)
{
    GameObject* object = world.CreateGameObject("PreferenceStoreSaver");
    auto* saver = object->AddComponent<PreferenceStoreSaver>();
    saver->SetStore(&store);
    return saver;
}

void PreferenceStoreSaver::OnApplicationFocus(bool hasFocus)
{
    // Only losing focus saves; regaining it does nothing.
    if (!hasFocus && store_) store_->Save();
}

void PreferenceStoreSaver::OnApplicationQuit()
{
    if (store_) store_->Save();
}

}  // namespace engine
