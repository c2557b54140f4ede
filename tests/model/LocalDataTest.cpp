/*
 * Fixes how LocalData behaves between the model and the text store. The first read of a key caches
 * the parsed text or the default, later reads answer from that cache, and Set writes to the store
 * only when the value differs from it. Texts must therefore be in the fake store before their key
 * is first read.
 */
#include <cmath>

#include "ModelTestSupport.h"

class LocalDataTest : public ModelTest {};

TEST_F(LocalDataTest, MissingKeyCachesTheFirstDefault)
{
    EXPECT_EQ(LocalData::Get("k", std::int32_t{5}), 5);
    EXPECT_EQ(LocalData::Get("k", std::int32_t{9}), 5) << "the first default stays cached";
    LocalData::Set("k", std::int32_t{5});
    EXPECT_TRUE(store.writes.empty()) << "writing the cached default writes nothing";
    store.texts["blank"] = "";
    EXPECT_EQ(LocalData::Get("blank", 2.5), 2.5) << "a stored empty text counts as missing";
}

TEST_F(LocalDataTest, WritesGoThroughAtOnceOnlyWhenChanged)
{
    LocalData::Set("money", 10.0);
    LocalData::Set("money", 10.0);
    LocalData::Set("money", 11.5);
    ASSERT_EQ(store.writes.size(), 2u);
    EXPECT_EQ(store.texts["money"], "11.5");
    EXPECT_EQ(store.saves, 0) << "writes never save by themselves";
    LocalData::Set("flag", true);
    EXPECT_EQ(store.texts["flag"], "True");
    LocalData::Set("n", std::int32_t{-3});
    EXPECT_EQ(store.texts["n"], "-3");
    LocalData::Set("t", "abc");
    EXPECT_EQ(store.texts["t"], "abc");
    double nan = std::nan("");
    LocalData::Set("x", nan);
    LocalData::Set("x", nan);
    EXPECT_EQ(store.writes.back().second, "NaN");
    EXPECT_EQ(std::count_if(store.writes.begin(), store.writes.end(), [](auto& w) { return w.first == "x"; }), 2)
        << "NaN never equals the cached value";
}

TEST_F(LocalDataTest, ReadsStoredTextsOfEveryType)
{
    // Case and surrounding spaces do not matter for a bool. Seventeen significant digits restore
    // the same double, so 1.0 / 3.0 can be compared exactly.
    store.texts = {{"d", "0.33333333333333331"}, {"i", "42"}, {"b", " TRUE "}, {"s", "hello"}, {"big", "1E+21"}};
    EXPECT_EQ(LocalData::Get("d", 0.0), 1.0 / 3.0);
    EXPECT_EQ(LocalData::Get("i", std::int32_t{0}), 42);
    EXPECT_TRUE(LocalData::Get("b", false));
    EXPECT_EQ(LocalData::Get("s", ""), "hello");
    EXPECT_EQ(LocalData::Get("big", 0.0), 1e21);
    // A key written as text (as the migration does) reads as a number later;
    // the text and number caches of one key are independent.
    LocalData::Set("migrated", "12.5");
    store.texts["migrated"] = "12.5";
    EXPECT_EQ(LocalData::Get("migrated", 0.0), 12.5);
    EXPECT_EQ(LocalData::Get("migrated", ""), "12.5");
}

TEST_F(LocalDataTest, CorruptTextGivesTheDefaultAndStaysStored)
{
    store.texts["Ticket"] = "abc";
    // A comma is no decimal point here: the whole text is refused instead of being read as 12.
    store.texts["exp"] = "12,5";
    EXPECT_EQ(LocalData::Get("Ticket", std::int32_t{0}), 0);
    EXPECT_EQ(LocalData::Get("exp", 3.0), 3.0);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"Ticket\""), std::string::npos);
    EXPECT_EQ(store.texts["Ticket"], "abc") << "nothing is overwritten by a read";
    EXPECT_TRUE(store.writes.empty());
    // The first failed read cached the default, so this one parses nothing and reports nothing.
    LocalData::Get("Ticket", std::int32_t{0});
    EXPECT_EQ(errors.size(), 2u) << "reported once, not every frame";
}

TEST_F(LocalDataTest, DefaultCallbacksStoreNothing)
{
    // Removes the fake store plugged in by SetUp, which leaves the default callbacks in place.
    LocalData::Reset();
    LocalData::Set("a", 1.0);
    EXPECT_EQ(LocalData::Get("b", 2.0), 2.0);
    EXPECT_EQ(LocalData::Get("a", 0.0), 1.0) << "the cache still answers";
    // The default save callback has to be callable too; the test passes if this returns.
    LocalData::InvokeSave();
}
