#pragma once
// Copies every engine log message, from any thread, into "<persistent data>/<YYYY-MM-DD>.txt" on a worker thread.
#include <memory>

#include "framework/LogWriter.h"
#include "framework/MonoSingleton.h"

namespace framework {

class LogMgr : public MonoSingleton<LogMgr> {
public:
    // Set before the creation hook runs (on the scene object); false: no file, no capture.
    bool EnableLog = true;

    // The writer while capturing, else null.
    LogWriter* Writer() const { return writer.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<LogWriter> writer;
};

}  // namespace framework
