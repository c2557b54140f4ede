#include "framework/LogMgr.h"

#include "engine/platform/Paths.h"

namespace framework {

void LogMgr::Awake()
{
    if (!EnableLog) return;
    writer = std::make_unique<LogWriter>(engine::Paths::PersistentDataPath());
    writer->Start();
}

void LogMgr::OnDestroy()
{
    MonoSingleton<LogMgr>::OnDestroy();
    // Stops capture, writes what is still queued, then closes the file on the writer's own thread.
    if (writer) writer->Stop();
    writer.reset();
}

}  // namespace framework
