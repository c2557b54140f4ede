/*
 * Checks the text that Tracker builds from the game model for one event, and how that text reaches
 * the host. Tests load a model, in some cases with its JSON changed first, then call Track or
 * Status and read what the fixture recorded in host, store, errors and debugLines. Prepare
 * supplies the player id and the version code for the head of the text, so it runs before the
 * whole string is compared. The part after the bar comes from the open farms.
 */
#include <regex>
#include <stdexcept>

#include "ModelTestSupport.h"

class TrackerTest : public ModelTest {};

TEST_F(TrackerTest, ContentIsTheActionInfoAndTheStatus)
{
    FishRunner& runner = Load();
    CaptureDebugLog();
    host.events.clear();
    Tracker::Prepare();
    std::string guid = Tracker::GUID();
    User().money(1234567);
    User().Dollar(12.5);
    Tracker::Track("touch,3,5");
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0].first, "touch");
    // The money is cut, not rounded: 1234567 gives 1.234m, where rounding would give 1.235m. The 7
    // is the version code that Prepare set.
    std::string expected = "touch,3,5;" + guid + ",1727776800.00,7,1.234m,0,1,12.50,0,0|f1,s1,a1,c1,g1,d0000,k1@1";
    EXPECT_EQ(host.events[0].second, expected);
    EXPECT_EQ(debugLines.back(), expected) << "the same content goes to the log hook";
    Tracker::Track("seen-other-farm");
    EXPECT_EQ(host.events[1].first, "seen-other-farm");
    // The flag is the last number before the bar, so the ",0,0|" above turns into ",0,1|".
    runner.IsSpecialUser(true);
    EXPECT_NE(Tracker::Status().find(",0,1|f1"), std::string::npos);
}

TEST_F(TrackerTest, FarmGroupsStopAtTheFirstClosedFarm)
{
    FishRunner& runner = Load([](OJson& doc) {
        // A copy of the third kind, closed and with its own IDs, so the group has to count open
        // kinds and not list entries.
        OJson kind = doc["fields"][0]["fishTypes"][2];
        kind["ID"] = "f1-k4";
        kind["isOpen"] = false;
        kind["levels"][0]["ID"] = "f1-k4-1";
        doc["fields"][0]["fishTypes"].push_back(kind);
    });
    FishField& f1 = runner.fields[0];
    f1.seats[2].isOpen = true;
    f1.catchSpeeds[1].isOpen = true;
    DecorSet& decor = *f1.decoraters;
    decor.snackBar[0].isOpen = decor.snackBar[1].isOpen = true;
    decor.balloon[0].isOpen = true;
    for (int k = 0; k < 3; ++k) f1.fishTypes[static_cast<std::size_t>(k)].isOpen = true;
    for (auto& level : f1.fishTypes[0].levels) level->isOpen = true;
    f1.fishTypes[1].levels[1].isOpen = true;
    runner.fields[2].isOpen = true;
    std::string status = Tracker::Status();
    std::string farms = status.substr(status.find('|'));
    // d2010 holds two open snack bars and one balloon; k3@321 means three open kinds whose open
    // levels number 3, 2 and 1. Seat 2 stays closed, yet the group says s3, from the highest open
    // seat.
    EXPECT_EQ(farms, "|f1,s3,a1,c2,g1,d2010,k3@321") << "farm 3 is left out after the closed farm 2";
    runner.fields[1].isOpen = true;
    status = Tracker::Status();
    EXPECT_NE(status.find("|f2,s1,a1,c1,g1,d0000,k1@1|f3,s1"), std::string::npos) << status;
}

TEST_F(TrackerTest, IdsWithoutADashGiveAnEmptySuffix)
{
    FishRunner& runner = Load([](OJson& doc) {
        doc["fields"][0]["seats"][0]["ID"] = "seat1";
        doc["fields"][0]["additions"][0]["ID"] = nullptr;
        doc["fields"][0]["catchSpeeds"][0]["ID"] = "f1-c1-extra";
    });
    EXPECT_NO_THROW(runner.fields[0].seats[1].Unlock("money"));
    std::string status = Tracker::Status();
    EXPECT_NE(status.find("|f1,s2,,c1,"), std::string::npos) << status;
    // With seat 2 closed again the highest open seat is "seat1", which has no dash, so its place
    // between the commas is empty.
    runner.fields[0].seats[1].isOpen = false;
    EXPECT_NE(Tracker::Status().find("|f1,,,c1,"), std::string::npos);
    EXPECT_EQ(Tracker::Suffix("f1-s3-x"), "s3");
}

TEST_F(TrackerTest, PlayerIdIsCreatedOnceAndSaved)
{
    Load();
    EXPECT_EQ(Tracker::versionCode, 0);
    Tracker::Prepare();
    std::string guid = Tracker::GUID();
    EXPECT_TRUE(std::regex_match(guid, std::regex("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$"))) << guid;
    EXPECT_EQ(store.texts["GUID"], guid);
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(Tracker::versionCode, 7);
    Tracker::Prepare();
    EXPECT_EQ(Tracker::GUID(), guid);
    EXPECT_EQ(store.saves, 1) << "a second prepare does not save";
    EXPECT_NE(Tracker::NewGuid(), Tracker::NewGuid());
}

namespace {
class ThrowingHost : public ModelHost {
public:
    void TrackEvent(const std::string&, const std::string&) override { throw std::runtime_error("bridge down"); }
};
}  // namespace

TEST_F(TrackerTest, AFailingHostNeverBreaksThePurchase)
{
    FishRunner& runner = Load();
    ThrowingHost broken;
    // The installed host is a local of this test, so the fixture's own host is put back at the
    // end.
    ModelHost::Install(&broken);
    EXPECT_TRUE(runner.fields[0].seats.UpgradeByMoney());
    EXPECT_TRUE(runner.fields[0].seats[1].isOpen);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("bridge down"), std::string::npos);
    ModelHost::Install(&host);
}

TEST_F(TrackerTest, TrackingWithoutAModelSendsTheHeadOnly)
{
    // No Load and no Prepare ran: the id is empty, the version is 0 and no farm part follows.
    Tracker::Track("early");
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0].second, "early;,1727776800.00,0");
}
