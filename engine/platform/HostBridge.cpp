/*
 * Carries calls from the game to the host and messages from the host to the game. Calls run
 * directly on the main thread, while messages from whichever thread wait in a queue until Update
 * delivers them. Update advances the host first, so what it posts then can be delivered in the
 * same frame. The mutex guards only the queue; the handlers and the world pointer must be touched
 * only from the thread that runs Update.
 */
#include "engine/platform/HostBridge.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Decodes each sequence in full, because correct lead and continuation bytes alone do not make
// valid UTF-8.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            length = 2;
            code = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            length = 3;
            code = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // Checked before the loop below reads the continuation bytes, so a sequence cut off at the
        // end is refused without reading past it.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // Indexed by sequence length: the smallest code that needs that many bytes. The bytes C0
        // AF decode to 0x2f, which is below 0x80 for length 2 and so refused as overlong.
        // Surrogates and codes above 0x10ffff are refused too.
        const std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < minimum[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

// Makes a malformed name fit for the log: at most 40 bytes, with each byte outside printable ASCII
// shown as '?', so a newline cannot split the log line.
std::string Shorten(std::string_view text)
{
    std::string out;
    for (unsigned char c : text.substr(0, 40)) out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    if (text.size() > 40) out += "...";
    return out;
}

}  // namespace

nlohmann::json HostValueToJson(const HostValue& value)
{
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, float>)
                return std::isfinite(v) ? nlohmann::json(static_cast<double>(v)) : nlohmann::json(nullptr);
            else
                return nlohmann::json(v);
        },
        value);
}

std::string DescribeHostValue(const HostValue& value)
{
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "none";
            } else if constexpr (std::is_same_v<T, bool>) {
                // Needs its own branch, as std::to_string in the last one would print 1 or 0.
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, std::vector<std::int64_t>>) {
                std::string out = "[";
                for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + std::to_string(v[i]);
                return out + "]";
            } else if constexpr (std::is_same_v<T, float>) {
                std::ostringstream out;
                out << v;
                return out.str();
            } else {
                return std::to_string(v);
            }
        },
        value);
}

// Only a reference is kept, and the destructor calls the host again, so the host must outlive the
// bridge.
HostBridge::HostBridge(IHost& host) : host_(host) { host_.Attach(this); }

HostBridge::~HostBridge()
{
    Detach();
    host_.Attach(nullptr);
}

void HostBridge::AttachTo(World& world)
{
    // Leaves the former world first, otherwise its listener would stay registered and Update would
    // run from both.
    Detach();
    world_ = &world;
    worldListener_ =
        world.AddPhaseListener(FramePhase::Input, [this](float) { Update(world_->GetTimeState().unscaledDeltaTime); });
    SetFocusHandler([this](bool gained) { world_->PostFocusChange(gained); });
}

void HostBridge::Detach()
{
    // Without a world this does nothing, so a focus handler set by hand survives; after AttachTo,
    // the handler is dropped along with the world it uses.
    if (!world_) return;
    world_->RemovePhaseListener(worldListener_);
    world_ = nullptr;
    focusHandler_ = nullptr;
}

// An empty value can mean that the host had no answer, that the call came from the wrong thread or
// that the host threw; the last two are logged.
HostValue HostBridge::Call(std::string_view method, HostArgs args)
{
    if (!MainThread::IsMainThread()) {
        Log::Error("Host call \"" + std::string(method) + "\" refused: host calls are made from the main thread");
        return {};
    }
    try {
        return host_.Call(method, args);
    } catch (...) {
        Log::Exception(std::current_exception(), "host call " + std::string(method));
        return {};
    }
}

std::optional<std::string> HostBridge::CallString(std::string_view method, HostArgs args)
{
    HostValue result = Call(method, std::move(args));
    if (auto* text = std::get_if<std::string>(&result)) return std::move(*text);
    // An empty value gives nullopt without a message; only an answer of another type is logged as
    // an error.
    if (!std::holds_alternative<std::monostate>(result))
        Log::Error("Host call \"" + std::string(method) + "\" gave " + DescribeHostValue(result) + ", not a text");
    return std::nullopt;
}

std::optional<std::int32_t> HostBridge::CallInt(std::string_view method, HostArgs args)
{
    HostValue result = Call(method, std::move(args));
    if (auto* number = std::get_if<std::int32_t>(&result)) return *number;
    if (!std::holds_alternative<std::monostate>(result))
        Log::Error("Host call \"" + std::string(method) + "\" gave " + DescribeHostValue(result) + ", not an integer");
    return std::nullopt;
}

void HostBridge::SetCallback(std::string name, Handler handler)
{
    // An empty handler counts as removal, so each stored handler can be called without a test.
    if (!handler) {
        RemoveCallback(name);
        return;
    }
    handlers_.insert_or_assign(std::move(name), std::move(handler));
}

void HostBridge::RemoveCallback(std::string_view name)
{
    auto it = handlers_.find(name);
    if (it != handlers_.end()) handlers_.erase(it);
}

void HostBridge::SetFocusHandler(std::function<void(bool gained)> handler) { focusHandler_ = std::move(handler); }

void HostBridge::PostCallback(std::string name, std::string text)
{
    std::lock_guard lock(mutex_);
    queue_.push_back(Message{std::move(name), std::move(text), std::nullopt});
}

void HostBridge::PostFocus(bool gained)
{
    std::lock_guard lock(mutex_);
    queue_.push_back(Message{{}, {}, gained});
}

std::size_t HostBridge::PendingCount() const
{
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void HostBridge::Update(double unscaledDeltaSeconds)
{
    try {
        host_.Advance(unscaledDeltaSeconds);
    } catch (...) {
        // A host that throws does not hold up messages already queued; they are delivered below
        // all the same.
        Log::Exception(std::current_exception(), "host advance");
    }
    DeliverPending();
}

bool HostBridge::IsValidCallbackName(std::string_view name)
{
    if (name.empty() || name.size() > 64) return false;
    if (name.front() >= '0' && name.front() <= '9') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Returns how many handlers ran without throwing; ignored messages and failed handlers are not
// counted.
std::size_t HostBridge::DeliverPending()
{
    std::deque<Message> batch;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock and handled without it, so a handler may post messages itself.
        // Those wait for the next call, which also keeps this loop finite.
        batch.swap(queue_);
    }
    std::size_t delivered = 0;
    while (!batch.empty()) {
        Message message = std::move(batch.front());
        batch.pop_front();
        if (message.focus) {
            // With no handler the focus change is dropped and does not end the pass.
            if (!focusHandler_) continue;
            try {
                focusHandler_(*message.focus);
                ++delivered;
            } catch (...) {
                Log::Exception(std::current_exception(), "host focus change");
            }
            if (!batch.empty()) {  // the rest goes back, ahead of anything queued meanwhile
                std::lock_guard lock(mutex_);
                queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin()),
                              std::make_move_iterator(batch.end()));
            }
            // A focus change ends the pass. When an advert opens, the queue holds
            // HideLoadingRewardVideoWindow, focus lost and RewardVideoWillShow: the first two are
            // delivered now, the last by the next call.
            break;
        }
        if (!IsValidCallbackName(message.name)) {
            Log::Warning("Host callback ignored: malformed name \"" + Shorten(message.name) + "\"");
            continue;
        }
        // The length is tested first, so an oversized text is not scanned.
        if (message.text.size() > kMaxCallbackText || !IsValidUtf8(message.text)) {
            Log::Warning("Host callback \"" + message.name + "\" ignored: its text is not valid UTF-8 or too long");
            continue;
        }
        auto it = handlers_.find(message.name);
        if (it == handlers_.end()) {
            Log::Warning("Host callback ignored: no handler for \"" + message.name + "\"");
            continue;
        }
        // A copy: the handler may replace or remove itself.
        Handler handler = it->second;
        try {
            handler(message.text);
            ++delivered;
        } catch (...) {
            Log::Exception(std::current_exception(), "host callback " + message.name);
        }
    }
    return delivered;
}

}  // namespace engine
