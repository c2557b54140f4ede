/*
 * Copies "key|value" lines from an old storage file into LocalData and records there that the work
 * is finished. Run first checks the stored flag, then reads the file into memory through
 * ReadRegularFile, parses it with ParseOldUserData and writes the entries whose keys are not yet
 * stored. Failures go through one helper that counts attempts in LocalData, so the count carries
 * over between runs. LocalData must therefore be usable before Run is called.
 */
#include "app/OldUserData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "engine/core/Log.h"
#include "model/LocalData.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string Trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

OldUserDataParse ParseOldUserData(std::istream& in)
{
    OldUserDataParse out;
    // Lets a repeated key replace its value in place: the lines a|1, b|2, a|3 give a=3, then b=2.
    std::unordered_map<std::string, std::size_t> position;  // key -> index in entries
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = Trim(line);
        const auto bar = t.find('|');
        // Exactly one bar is required, so "a|b|c" and an empty line are skipped, while "|x" passes
        // with an empty key and "a|" with an empty value.
        if (bar == std::string::npos || t.find('|', bar + 1) != std::string::npos) {
            ++out.skippedLines;
            continue;
        }
        // Both lengths are in bytes and exclude the bar; exactly kMaxEntryBytes still passes. The
        // line counts as skipped as well as oversized.
        if (bar > OldUserDataParse::kMaxEntryBytes || t.size() - bar - 1 > OldUserDataParse::kMaxEntryBytes) {
            ++out.skippedLines;
            ++out.oversizedEntries;
            continue;
        }
        std::string key = t.substr(0, bar);
        std::string value = t.substr(bar + 1);
        // try_emplace leaves the index of a known key alone, so `found` points at its first entry.
        auto [found, added] = position.try_emplace(key, out.entries.size());
        if (added)
            out.entries.emplace_back(std::move(key), std::move(value));
        else
            out.entries[found->second].second = std::move(value);
    }
    // getline also stops at a normal end of input; only badbit marks a real read failure.
    out.readError = in.bad();
    return out;
}

namespace {

struct FileText {
    std::string text;
    bool cut = false;  // the file was longer than the limit
};

// Opens without blocking (a FIFO would wait for a writer for good) and reads only a regular file, at most
// `limit` bytes, ending at the last whole line when cut. Throws with the reason.
FileText ReadRegularFile(const std::filesystem::path& file, std::size_t limit)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot be opened");
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw std::system_error(errno, std::generic_category(), "cannot be examined");
    // Checked on the open descriptor rather than the path, so the file examined is the one that is
    // read.
    if (!S_ISREG(info.st_mode)) throw std::runtime_error("not a regular file");
    FileText out;
    // The extra byte tells a file of exactly `limit` bytes from a longer one without trusting the
    // reported size.
    out.text.resize(limit + 1);
    std::size_t have = 0;
    while (have < out.text.size()) {
        const ssize_t n = ::read(fd, out.text.data() + have, out.text.size() - have);
        if (n < 0) {
            // A signal interrupted the read before it delivered data, so it is simply tried again.
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "read failed");
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    out.cut = have > limit;
    out.text.resize(std::min(have, limit));
    if (out.cut) {
        // The cut may fall inside a line, and half a value must not be stored: "a|1\nb|2" becomes
        // "a|1\n". Without a newline nothing is kept.
        const auto lastNewline = out.text.rfind('\n');
        out.text.resize(lastNewline == std::string::npos ? 0 : lastNewline + 1);
    }
    return out;
}

}  // namespace

OldUserDataMigration::Report OldUserDataMigration::Run(const std::filesystem::path& file,
                                                       const std::function<bool(const std::string&)>& isStored)
{
    Report report;
    if (LocalData::Get(kFlagKey, false)) return report;

    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    // A missing file leaves `ec` clear and finishes the migration. If the check itself failed,
    // `ec` is set and is thrown below, so that it counts as an attempt.
    if (!exists && !ec) {
        LocalData::Set(kFlagKey, true);
        report.outcome = Outcome::NoFile;
        return report;
    }

    // Counts a failed run. The first and second leave the flag unset so that a later start tries
    // again; the third sets it, and the outcome still reports the failure.
    auto giveUpOrRetry = [&](Outcome outcome, const std::string& why) {
        const std::int32_t attempts = LocalData::Get(kAttemptsKey, std::int32_t{0}) + 1;
        LocalData::Set(kAttemptsKey, attempts);
        engine::Log::Error("load old version user data has error: " + file.string() + ": " + why);
        if (attempts >= kMaxAttempts) {
            engine::Log::Error("old user data left as it is after " + std::to_string(attempts) + " attempts");
            LocalData::Set(kFlagKey, true);
        }
        report.outcome = outcome;
    };

    FileText content;
    try {
        if (ec) throw std::runtime_error(ec.message());
        content = ReadRegularFile(file, kMaxFileBytes);
    } catch (const std::exception& error) {
        giveUpOrRetry(Outcome::Unreadable, error.what());
        return report;
    }
    if (content.cut)
        engine::Log::Error("old user data " + file.string() + " is larger than " + std::to_string(kMaxFileBytes) +
                           " bytes; only the whole lines before that are read");
    std::istringstream in(std::move(content.text));
    OldUserDataParse parsed = ParseOldUserData(in);
    if (parsed.oversizedEntries > 0)
        engine::Log::Error("old user data: " + std::to_string(parsed.oversizedEntries) +
                           " entries with a key or value over " + std::to_string(OldUserDataParse::kMaxEntryBytes) +
                           " bytes left out");
    for (auto& [key, value] : parsed.entries) {
        // The file's own copies of the bookkeeping keys must not overwrite the live flag or the
        // attempt count.
        if (key == kFlagKey || key == kAttemptsKey) continue;
        // With an empty `isStored`, no key counts as stored and every remaining entry is written.
        if (isStored && isStored(key)) {
            ++report.keptExisting;
            continue;
        }
        LocalData::Set(key, value);
        ++report.copied;
    }
    // The entries that came before the failure are already written at this point; only the flag is
    // withheld.
    if (parsed.readError) {
        giveUpOrRetry(Outcome::ReadError, "the file could not be read to its end");
        return report;
    }
    // Set after the copying, so a run that ends partway is repeated instead of being taken as
    // done.
    LocalData::Set(kFlagKey, true);
    report.outcome = Outcome::Migrated;
    engine::Log::Info("old user data carried over: " + std::to_string(report.copied) + " entries");
    return report;
}
