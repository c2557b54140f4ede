/*
 * Forwards the model's calls to the SDKWrapper instance, looked up anew on each call, so without
 * one events and balance reports are dropped and the version code is 0. Install and Uninstall
 * switch the model host and the log hooks together.
 */
#include "app/ModelHooks.h"

#include "engine/core/Log.h"
#include "game/SDKWrapper.h"
#include "model/GameLog.h"
#include "model/ModelHost.h"

namespace {

class BridgeModelHost : public ModelHost {
public:
    void TrackEvent(const std::string& eventName, const std::string& content) override
    {
        if (auto* sdk = SDKWrapper::Instance()) sdk->TrackEvent(eventName, content);
    }
    std::int32_t GetVersionCode() override
    {
        auto* sdk = SDKWrapper::Instance();
        return sdk ? sdk->GetVersionCode() : 0;
    }
    void TrackLuckBalance(float dollar, std::int32_t maxDollar) override
    {
        if (auto* sdk = SDKWrapper::Instance()) sdk->TrackLuckBalance(dollar, maxDollar);
    }
};

// Has static storage because Install hands out its address, which stays in use until Uninstall.
BridgeModelHost bridgeHost;

}  // namespace

void ModelHooks::Install()
{
    ModelHost::Install(&bridgeHost);
    GameLog::Log = GameLog::NoLog;
    GameLog::Error = [](const std::string& text) { engine::Log::Error(text); };
}

void ModelHooks::Uninstall()
{
    ModelHost::Install(nullptr);
    GameLog::Reset();
}
