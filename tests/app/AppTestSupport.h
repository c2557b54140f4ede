#pragma once
// The shell's tests: a preference store attached to the game as it wires it; the shared helpers by their
// short names.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "game/PlayerPrefs.h"
#include "model/LocalData.h"
#include "tests/support/Content.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace apptest {

using pondtest::LogCapture;
using pondtest::LoopbackServer;
using pondtest::ShippedConfig;
using pondtest::TempDir;

// A preference store in a temporary folder, attached to PlayerPrefs and behind LocalData, as the game wires it.
class PrefsFixture {
public:
    PrefsFixture() { Open(); }
    ~PrefsFixture()
    {
        PlayerPrefs::Attach(nullptr);
        LocalData::Reset();
    }
    // Closes and reopens the store, as a restart would (pending writes are committed by the close).
    void Reopen()
    {
        PlayerPrefs::Attach(nullptr);
        store.reset();
        Open();
    }
    engine::PreferenceStore& Store() { return *store; }
    const std::filesystem::path& Folder() const { return dir.Path(); }

    TempDir dir;
    std::unique_ptr<engine::PreferenceStore> store;

private:
    void Open()
    {
        LocalData::Reset();
        store = std::make_unique<engine::PreferenceStore>(dir.Path() / "prefs.sqlite3");
        PlayerPrefs::Attach(store.get());
        LocalData::LocalGetter = [](const std::string& k, const std::string& d) {
            return PlayerPrefs::GetString(k, d);
        };
        LocalData::LocalSetter = [](const std::string& k, const std::string& v) { PlayerPrefs::SetString(k, v); };
        LocalData::Save = [] { PlayerPrefs::Save(); };
    }
};

}  // namespace apptest
