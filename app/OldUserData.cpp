#include "app/OldUserData.h"

#include <fstream>
#include <system_error>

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
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = Trim(line);
        const auto bar = t.find('|');
        if (bar == std::string::npos || t.find('|', bar + 1) != std::string::npos) {
            ++out.skippedLines;
            continue;
        }
        std::string key = t.substr(0, bar);
        std::string value = t.substr(bar + 1);
        bool replaced = false;
        for (auto& entry : out.entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                replaced = true;
                break;
            }
        }
        if (!replaced) out.entries.emplace_back(std::move(key), std::move(value));
    }
    out.readError = in.bad();
    return out;
}

OldUserDataMigration::Report OldUserDataMigration::Run(const std::filesystem::path& file,
                                                       const std::function<bool(const std::string&)>& isStored)
{
    Report report;
    if (LocalData::Get(kFlagKey, false)) return report;

    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (!exists && !ec) {
        LocalData::Set(kFlagKey, true);
        report.outcome = Outcome::NoFile;
        return report;
    }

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

    std::ifstream in(file, std::ios::binary);
    if (ec || !in.is_open() || std::filesystem::is_directory(file, ec)) {
        giveUpOrRetry(Outcome::Unreadable, ec ? ec.message() : std::string("cannot be opened"));
        return report;
    }

    OldUserDataParse parsed = ParseOldUserData(in);
    for (auto& [key, value] : parsed.entries) {
        if (key == kFlagKey || key == kAttemptsKey) continue;
        if (isStored && isStored(key)) {
            ++report.keptExisting;
            continue;
        }
        LocalData::Set(key, value);
        ++report.copied;
    }
    if (parsed.readError) {
        giveUpOrRetry(Outcome::ReadError, "the file could not be read to its end");
        return report;
    }
    LocalData::Set(kFlagKey, true);
    report.outcome = Outcome::Migrated;
    engine::Log::Info("old user data carried over: " + std::to_string(report.copied) + " entries");
    return report;
}
