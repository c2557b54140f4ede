#include "framework/LogWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <system_error>

namespace framework {
namespace {

// Set on the writer's own thread: what the writer itself reports must not be queued again.
thread_local bool insideLogWriter = false;

std::tm LocalTime(std::chrono::system_clock::time_point when)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

std::string FormatLogDate(std::chrono::system_clock::time_point when)
{
    std::tm t = LocalTime(when);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

std::string FormatLogTime(std::chrono::system_clock::time_point when)
{
    std::tm t = LocalTime(when);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string FormatLogRecord(const MessageInfo& info)
{
    std::string record;
    record.reserve(info.Time.size() + info.Condition.size() + info.Type.size() + info.StackTrace.size() + 8);
    record += "\r\n";
    record += info.Time;
    record += '\t';
    record += info.Condition;
    record += '\t';
    record += info.Type;
    record += '\n';
    record += info.StackTrace;
    record += '\n';
    return record;
}

struct LogWriter::State {
    mutable std::mutex mutex;
    std::condition_variable wake;  // worker: something queued, or stopping
    mutable std::condition_variable idle;  // waiters: queue drained, write done, or open failed
    std::deque<MessageInfo> queue;
    bool opened = false;
    bool openFailed = false;
    bool stopping = false;
    bool writing = false;
    std::size_t dropped = 0;
    std::size_t droppedSinceNote = 0;
    std::size_t maxQueued = 10000;
    Clock clock;
};

LogWriter::LogWriter(std::filesystem::path folder) : LogWriter(std::move(folder), Options{}) {}

LogWriter::LogWriter(std::filesystem::path folder, Options options)
    : folder(std::move(folder)), options(std::move(options))
{
    if (!this->options.clock) this->options.clock = [] { return std::chrono::system_clock::now(); };
    if (this->options.maxQueued == 0) this->options.maxQueued = 1;
}

LogWriter::~LogWriter() { Stop(); }

namespace {

// Opens (or reopens) the day's file for appending; null when it cannot.
std::FILE* OpenLogFile(const std::filesystem::path& path, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) error = std::strerror(errno);
    return file;
}

bool WriteRecord(std::FILE* file, const std::string& record, std::string& error)
{
    errno = 0;
    bool ok = std::fwrite(record.data(), 1, record.size(), file) == record.size();
    ok = (std::fflush(file) == 0) && ok;
    if (!ok) error = errno ? std::strerror(errno) : "short write";
    return ok;
}

void RunWorker(std::shared_ptr<LogWriter::State> state, std::filesystem::path path)
{
    insideLogWriter = true;
    std::string error;
    std::FILE* file = OpenLogFile(path, error);
    {
        std::lock_guard lock(state->mutex);
        if (!file) {
            // Never opened: stop queueing for good instead of holding messages for a file that will not come.
            state->openFailed = true;
            state->queue.clear();
        } else {
            state->opened = true;
        }
        state->idle.notify_all();
    }
    if (!file) {
        engine::Log::Error("log file could not be opened: " + path.string() + ": " + error);
        return;
    }

    bool failing = false;  // a write failed and has been reported; report again only after one succeeds
    for (;;) {
        MessageInfo info;
        std::size_t droppedNote = 0;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
            if (state->queue.empty()) break;  // stopping, and everything is written
            info = std::move(state->queue.front());
            state->queue.pop_front();
            droppedNote = state->droppedSinceNote;
            state->droppedSinceNote = 0;
            state->writing = true;
        }

        std::string record;
        if (droppedNote > 0) {
            MessageInfo note{info.Time, "Warning", std::to_string(droppedNote) + " log messages were dropped", ""};
            record = FormatLogRecord(note);
        }
        record += FormatLogRecord(info);

        // A failed write closes the file; the next record reopens it, so one bad moment does not end logging.
        if (!file) file = OpenLogFile(path, error);
        bool ok = file && WriteRecord(file, record, error);
        if (!ok && file) {
            std::fclose(file);
            file = nullptr;
        }

        {
            std::lock_guard lock(state->mutex);
            state->writing = false;
            if (!ok) ++state->dropped;
            state->idle.notify_all();
        }
        if (!ok && !failing) engine::Log::Error("log file write failed: " + path.string() + ": " + error);
        failing = !ok;
    }
    if (file) std::fclose(file);
    std::lock_guard lock(state->mutex);
    state->opened = false;
    state->idle.notify_all();
}

void Enqueue(LogWriter::State& s, engine::LogType type, const std::string& message, const std::string& stack)
{
    if (insideLogWriter) return;
    // Formatted before taking the lock: the caller never waits on the file or on a long critical section.
    MessageInfo info{FormatLogTime(s.clock()), engine::LogTypeName(type), message, stack};
    std::lock_guard lock(s.mutex);
    if (s.stopping || s.openFailed) return;
    if (s.queue.size() >= s.maxQueued) {
        s.queue.pop_front();
        ++s.dropped;
        ++s.droppedSinceNote;
    }
    s.queue.push_back(std::move(info));
    s.wake.notify_one();
}

}  // namespace

void LogWriter::Start()
{
    if (running) return;
    running = true;
    state = std::make_shared<State>();
    state->maxQueued = options.maxQueued;
    state->clock = options.clock;
    // Worked out once: a run past midnight keeps its first day's file.
    path = folder / (FormatLogDate(options.clock()) + ".txt");
    worker = std::thread(RunWorker, state, path);

    // The engine may call a listener a moment after it was removed, so the listener holds the state, not us.
    std::weak_ptr<State> weak = state;
    listenerId =
        engine::Log::AddListener([weak](engine::LogType type, const std::string& message, const std::string& stack) {
            if (std::shared_ptr<State> s = weak.lock()) Enqueue(*s, type, message, stack);
        });
}

void LogWriter::Receive(engine::LogType type, const std::string& condition, const std::string& stackTrace)
{
    if (state) Enqueue(*state, type, condition, stackTrace);
}

void LogWriter::Stop()
{
    if (!running) return;
    running = false;
    engine::Log::RemoveListener(listenerId);
    listenerId = 0;
    {
        std::lock_guard lock(state->mutex);
        state->stopping = true;
        state->wake.notify_all();
    }
    // The worker writes what is queued and closes the file itself, so the file is never closed under a write.
    if (worker.joinable()) worker.join();
}

bool LogWriter::WaitIdle(std::chrono::milliseconds timeout) const
{
    if (!state) return true;
    std::unique_lock lock(state->mutex);
    return state->idle.wait_for(lock, timeout, [&] {
        return state->openFailed || (state->opened && state->queue.empty() && !state->writing) ||
            (state->stopping && !state->opened);
    });
}

bool LogWriter::IsOpen() const
{
    if (!state) return false;
    std::lock_guard lock(state->mutex);
    return state->opened;
}

bool LogWriter::OpenFailed() const
{
    if (!state) return false;
    std::lock_guard lock(state->mutex);
    return state->openFailed;
}

std::size_t LogWriter::DroppedCount() const
{
    if (!state) return 0;
    std::lock_guard lock(state->mutex);
    return state->dropped;
}

std::size_t LogWriter::QueuedCount() const
{
    if (!state) return 0;
    std::lock_guard lock(state->mutex);
    return state->queue.size();
}

}  // namespace framework
