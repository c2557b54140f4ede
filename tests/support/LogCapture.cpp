/*
 * Collects log entries through a listener that is registered for the lifetime of the object. The
 * queries work on a copy taken by Entries, so the mutex is held just for the copy and not during a
 * search. The earlier quiet setting is restored at the end, which lets captures nest.
 */
#include "tests/support/LogCapture.h"

namespace pondtest {

LogCapture::LogCapture() : wasQuiet_(engine::Log::IsQuiet())
{
    engine::Log::SetQuiet(true);
    id_ = engine::Log::AddListener([this](engine::LogType type, const std::string& message, const std::string& stack) {
        std::lock_guard lock(mutex_);
        entries_.push_back({type, message, stack});
    });
}

LogCapture::~LogCapture()
{
    // The listener holds a pointer to this object, so it is removed before the members go away.
    engine::Log::RemoveListener(id_);
    engine::Log::SetQuiet(wasQuiet_);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const
{
    std::lock_guard lock(mutex_);
    return entries_;
}

int LogCapture::Count(const std::string& text) const
{
    int n = 0;
    // The comparison adds 0 or 1, so a message that contains the text twice still counts once.
    for (const auto& e : Entries()) n += e.message.find(text) != std::string::npos;
    return n;
}

int LogCapture::Count(engine::LogType type) const
{
    int n = 0;
    for (const auto& e : Entries()) n += e.type == type;
    return n;
}

bool LogCapture::Has(engine::LogType type, const std::string& text) const
{
    for (const auto& e : Entries())
        if (e.type == type && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(const std::string& text) const
{
    for (const auto& e : Entries())
        if (e.message.find(text) != std::string::npos || e.stack.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Failures() const { return Count(engine::LogType::Error) + Count(engine::LogType::Exception); }

std::string LogCapture::All() const
{
    std::string text;
    for (const auto& e : Entries()) text += std::string(engine::LogTypeName(e.type)) + ": " + e.message + "\n";
    return text;
}

void LogCapture::Clear()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace pondtest
