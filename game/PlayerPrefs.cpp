/*
 * Forwards preference reads and writes to the attached store and copes with there being none.
 * Reads test the pointer themselves and fall back to the default silently, while writes, deletes
 * and Save go through Writable, which logs the loss. The state is plain globals without locking,
 * so calls must stay on one thread.
 */
#include "game/PlayerPrefs.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {
engine::PreferenceStore* attached = nullptr;
bool warned = false;
std::function<void(bool)> saveListener;
std::set<std::string, std::less<>> warnedNumbers;

engine::PreferenceStore* Writable()
{
    // Logs on the first write without a store, then stays quiet until Attach resets the flag.
    if (!attached && !warned) {
        warned = true;
        engine::Log::Error("no preference store attached: settings and progress are not kept");
    }
    return attached;
}
}  // namespace

void PlayerPrefs::Attach(engine::PreferenceStore* store)
{
    attached = store;
    warned = false;
}

engine::PreferenceStore* PlayerPrefs::Store() { return attached; }

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue)
{
    return attached ? attached->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value)
{
    if (auto* s = Writable()) s->SetInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    return attached ? attached->GetString(key, defaultValue) : std::string(defaultValue);
}

std::string PlayerPrefs::GetText(std::string_view key, std::string_view defaultValue)
{
    if (!attached) return std::string(defaultValue);
    auto text = attached->GetText(key);
    if (!text) return std::string(defaultValue);
    // HoldsText is asked first, so only keys holding a number enter the set; emplace reports true
    // just the first time, which limits the warning to one per key. Attaching another store does
    // not clear the set.
    if (!attached->HoldsText(key) && warnedNumbers.emplace(key).second)
        engine::Log::Warning("stored value of \"" + std::string(key) + "\" is a number, not a text; read as \"" +
                             *text + "\"");
    return *text;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    if (auto* s = Writable()) s->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) { return attached && attached->HasKey(key); }

void PlayerPrefs::DeleteKey(std::string_view key)
{
    if (auto* s = Writable()) s->DeleteKey(key);
}

void PlayerPrefs::DeleteAll()
{
    if (auto* s = Writable()) s->DeleteAll();
}

bool PlayerPrefs::Save()
{
    auto* s = Writable();
    const bool ok = s && s->Save();
    // The listener also hears false when no store is attached, since nothing was kept.
    if (saveListener) saveListener(ok);
    return ok;
}

void PlayerPrefs::SetSaveListener(std::function<void(bool)> listener) { saveListener = std::move(listener); }
