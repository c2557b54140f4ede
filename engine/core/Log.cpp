/*
 * Prints each message to stderr if the echo settings allow, then hands it to the registered
 * listeners on the calling thread. The other logging calls end in Write, which copies the listener
 * list under a lock and calls the copies with the lock released, so a listener can itself log. An
 * entry counts its pending calls; RemoveListener takes it off the list and then waits on that
 * count.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Held by shared_ptr because a snapshot in Write may still use an entry after RemoveListener has
// erased it from the list.
struct ListenerEntry {
    int id;
    Log::Listener fn;
    std::atomic<int> inFlight{0};
};

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<ListenerEntry>> listeners;
    int nextId = 1;
    // Separate from `mutex`, so slow stderr output doesn't block registration; it also keeps a
    // message and its stack together.
    std::mutex echoMutex;
};

// The listeners this thread is inside of: removing one of them from within itself must not wait for itself.
thread_local std::vector<const ListenerEntry*> callingListeners;

LogState& State()
{
    static LogState* state = new LogState();  // never destroyed: logging may happen during static teardown
    return *state;
}

std::atomic<bool> quiet{false};
std::atomic<bool> echoInfo{false};

}  // namespace

const char* LogTypeName(LogType type)
{
    switch (type) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Exception:
            return "Exception";
        case LogType::Assert:
            return "Assert";
    }
    return "Log";
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }

void Log::Write(LogType type, std::string_view message, std::string_view stack)
{
    LogState& state = State();
    // Owned copies: listeners take std::string, and %s needs a terminated string, which a
    // string_view doesn't promise.
    std::string text(message);
    std::string trace(stack);

    // With the default flags a Warning is printed and an Info is not, yet both reach the
    // listeners.
    if (!quiet.load() && (type != LogType::Log || echoInfo.load())) {
        std::lock_guard lock(state.echoMutex);
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
        if (!trace.empty()) std::fprintf(stderr, "%s\n", trace.c_str());
    }

    std::vector<std::shared_ptr<ListenerEntry>> snapshot;
    {
        std::lock_guard lock(state.mutex);
        snapshot.reserve(state.listeners.size());
        for (auto& entry : state.listeners) {
            entry->inFlight++;  // counted under the lock, so RemoveListener sees every call that may still run
            snapshot.push_back(entry);
        }
    }
    for (auto& entry : snapshot) {
        // Works as a stack, since a listener that logs can be entered again and is then listed
        // twice.
        callingListeners.push_back(entry.get());
        try {
            entry->fn(type, text, trace);
        } catch (...) {
            // Printed directly, since going through Write would call the same listener again.
            std::lock_guard lock(state.echoMutex);
            std::fprintf(stderr, "[Error] a log listener threw while handling: %s\n", text.c_str());
        }
        callingListeners.pop_back();
        // Reached after a throw too; a missed decrement would leave RemoveListener waiting
        // forever.
        entry->inFlight--;
    }
}

std::string Log::Describe(std::exception_ptr error)
{
    // rethrow_exception requires a non-null pointer.
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Log::Exception(std::exception_ptr error, std::string_view context)
{
    std::string message = Describe(error);
    std::string stack;
    if (!context.empty()) stack = "in " + std::string(context);
    Write(LogType::Exception, message, stack);
}

int Log::AddListener(Listener listener)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    auto entry = std::make_shared<ListenerEntry>();
    entry->id = state.nextId++;
    entry->fn = std::move(listener);
    state.listeners.push_back(entry);
    return entry->id;
}

void Log::RemoveListener(int id)
{
    LogState& state = State();
    std::shared_ptr<ListenerEntry> removed;
    {
        // Once erased under this lock the entry can't enter a new snapshot, so from here its
        // inFlight only falls.
        std::lock_guard lock(state.mutex);
        for (auto it = state.listeners.begin(); it != state.listeners.end(); ++it) {
            if ((*it)->id == id) {
                removed = *it;
                state.listeners.erase(it);
                break;
            }
        }
    }
    if (!removed) return;
    // Once this returns the listener is never called again: wait for calls running on other threads.
    int own = 0;
    for (const ListenerEntry* e : callingListeners)
        if (e == removed.get()) ++own;
    while (removed->inFlight.load() > own) std::this_thread::yield();
}

void Log::SetQuiet(bool value) { quiet.store(value); }
bool Log::IsQuiet() { return quiet.load(); }
void Log::SetEchoInfo(bool echo) { echoInfo.store(echo); }

}  // namespace engine
