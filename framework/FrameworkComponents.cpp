/*
 * Gives the component registry a name for each framework component type.
 */
#include "framework/FrameworkComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/AudioMgr.h"
#include "framework/LogMgr.h"
#include "framework/ResourceManager.h"
#include "framework/UIManager.h"

namespace framework {

void RegisterFrameworkComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<UIManager>("UIManager");
    reg.Register<ResourceManager>("ResourceManager");
    reg.Register<Layer>("Layer");
    reg.Register<AudioMgr>("AudioMgr");
    // EnableLog is also registered by name as a field, the one setting exposed here; LogMgr reads
    // it once, in Awake.
    reg.Register<LogMgr>("LogMgr").Field("EnableLog", &LogMgr::EnableLog);
}

}  // namespace framework
