/*
 * Steps a world by hand to check that an attached saver commits pending changes on focus loss and
 * on quit, but not on focus gain. A second store opened on the same file reads back what was
 * committed.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PreferenceStoreSaver.h"
#include "tests/support/TempDir.h"

using engine::PreferenceStore;

TEST(PreferenceStoreSaverTest, SavesOnFocusLossAndAtQuit)
{
    pondtest::TempDir temp;
    const auto db = temp / "prefs.sqlite3";
    PreferenceStore store(db);
    engine::World world;
    engine::PreferenceStoreSaver::Attach(world, store);
    world.Step(0.02f);

    store.SetInt("coins", 10);
    world.PostFocusChange(true);  // gaining focus saves nothing
    world.Step(0.02f);
    EXPECT_TRUE(store.HasPendingChanges());
    world.PostFocusChange(false);
    world.Step(0.02f);
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(PreferenceStore(db).GetInt("coins"), 10);

    // Focus returns first, so the quit that follows has to commit the new value by itself.
    world.PostFocusChange(true);
    world.Step(0.02f);
    store.SetInt("coins", 20);
    world.PostQuit();
    world.Step(0.02f);
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(PreferenceStore(db).GetInt("coins"), 20);
}
