/*
 * Logs each host call and answers it from a map of functions keyed by method name, while pushes go
 * the other way, into the attached bridge.
 */
#include "engine/platform/RecordingHost.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

HostValue RecordingHost::Call(std::string_view method, const HostArgs& args)
{
    // Logged before the responder runs, so a responder that looks at Calls() already finds its own
    // call; a method without a responder is logged too and answers a default HostValue.
    calls_.push_back(Record{std::string(method), args});
    auto it = responders_.find(method);
    if (it == responders_.end()) return {};
    // Without the copy, a responder that sets a new one for its own method would destroy the
    // function still running.
    Responder responder = it->second;  // may replace itself
    return responder(args);
}

void RecordingHost::SetResult(std::string method, HostValue result)
{
    // A fixed result is stored as a responder, so the later of SetResult and SetResponder wins.
    responders_.insert_or_assign(std::move(method), [result](const HostArgs&) { return result; });
}

void RecordingHost::SetResponder(std::string method, Responder responder)
{
    responders_.insert_or_assign(std::move(method), std::move(responder));
}

std::vector<RecordingHost::Record> RecordingHost::CallsTo(std::string_view method) const
{
    std::vector<Record> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                 [&](const Record& r) { return r.method == method; });
    return found;
}

std::size_t RecordingHost::CountOf(std::string_view method) const
{
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Record& r) { return r.method == method; }));
}

void RecordingHost::Push(std::string callbackName, std::string text)
{
    if (!bridge_) throw std::logic_error("RecordingHost::Push: no bridge attached");
    bridge_->PostCallback(std::move(callbackName), std::move(text));
}

void RecordingHost::PushFocus(bool gained)
{
    if (!bridge_) throw std::logic_error("RecordingHost::PushFocus: no bridge attached");
    bridge_->PostFocus(gained);
}

}  // namespace engine
