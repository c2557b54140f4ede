#pragma once
// Saves a preference store when the application loses focus and when it quits, so a player who leaves keeps
// everything written so far.
#include "engine/core/Component.h"

namespace engine {

class PreferenceStore;
class World;

class PreferenceStoreSaver : public Component {
public:
    // Adds a root object "PreferenceStoreSaver" carrying the saver to the world. The store must outlive it.
    static PreferenceStoreSaver* Attach(World& world, PreferenceStore& store);

    void SetStore(PreferenceStore* store) { store_ = store; }

protected:
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    PreferenceStore* store_ = nullptr;
};

}  // namespace engine
