/*
 * Opens the upgrade offers in a test world and checks what they show, what closing them buys and
 * what a finished video gives. An offer has two ways out: the close button, which works after a
 * delay and buys one level if the money is there, and the video, which opens two. The tests read
 * the current level first and compare against it afterwards, so they do not depend on a fixed
 * start level. The number forms used in the offers' texts are checked on their own.
 */
#include <gtest/gtest.h>

#include "ScreenTestWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "model/FishField.h"
#include "model/UserData.h"
#include "screens/NewFarmUI.h"
#include "screens/PanelText.h"
#include "screens/UpgradeOfferUI.h"

namespace {

TEST(PanelText, DecimalAndOneDecimalForms)
{
    // 0.07 * 100 and 0.55 * 100 land slightly above 7 and 55 as doubles, and that residue must not
    // show.
    EXPECT_EQ(PanelText::Decimal(0.07 * 100), "7");
    EXPECT_EQ(PanelText::Decimal(0.55 * 100), "55");
    EXPECT_EQ(PanelText::Decimal(1.5), "1.5");
    EXPECT_EQ(PanelText::Decimal(3), "3");
    EXPECT_EQ(PanelText::OneDecimal(3), "3.0");
    EXPECT_EQ(PanelText::OneDecimal(1.5 + static_cast<double>(0.2f)), "1.7");
    // 0.25 is stored exactly, so it is a true half and goes away from zero, as does -0.25 below.
    EXPECT_EQ(PanelText::OneDecimal(0.25), "0.3");
    EXPECT_EQ(PanelText::OneDecimal(9.96), "10.0");
    EXPECT_EQ(PanelText::OneDecimal(-0.25), "-0.3");
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(PanelText::OneDecimal(-0.01), "0.0");
    EXPECT_EQ(PanelText::OneDecimal(0.15), "0.1") << "0.15 is stored just below the half";
}

// GoogleTest builds a new fixture object for each test, so each one gets its own world.
class UpgradeOffersTest : public ::testing::Test {
protected:
    FishField& Field() { return w.Runner().CurrentField(); }
    screentest::ScreenWorld w;
};

TEST_F(UpgradeOffersTest, TextsShowTheCurrentValueAndTheOffer)
{
    auto* seats = w.Open<SeatsUpgradeUI>("SeatsUpgradeUI");
    const int level = Field().seats.Current()->Level;
    EXPECT_EQ(seats->levelText1->text(), std::to_string(level));
    EXPECT_EQ(seats->levelText2->text(), std::to_string(level + 2));
    EXPECT_EQ(seats->VideoPoint(), 9);

    const double speed = Field().catchSpeeds.Current()->showLevel;
    EXPECT_EQ(w.Open<SpeedUpgradeUI>("SpeedUpgradeUI")->levelText2->text(), PanelText::OneDecimal(speed + 1));
    const double addition = Field().additions.Current()->addition;
    auto* price = w.Open<PriceUpgradeUI>("PriceUpgradeUI");
    EXPECT_EQ(price->levelText1->text(), PanelText::Decimal(addition));
    EXPECT_EQ(price->levelText2->text(), PanelText::OneDecimal(addition + static_cast<double>(0.2f)));
}

TEST_F(UpgradeOffersTest, CloseComesInAfterTwoSecondsAndBuysOneLevelWhenAffordable)
{
    auto& user = *w.Runner().userData;
    auto* offer = w.Open<SeatsUpgradeUI>("SeatsUpgradeUI");
    const int before = Field().seats.Current()->Level;
    EXPECT_FALSE(offer->closeBtn->interactable());
    EXPECT_FLOAT_EQ(offer->closeImage->color.a, 0.0f);
    // This press comes while the button is disabled and must do nothing; the offer is still open
    // 1.7 s later.
    offer->closeBtn->Press();
    w.Run(1.7f);
    EXPECT_TRUE(w.Screens().IsUIActive("SeatsUpgradeUI")) << "not before 2 s";
    w.Run(0.4f);
    EXPECT_TRUE(offer->closeBtn->interactable());
    EXPECT_FLOAT_EQ(offer->closeImage->color.a, 1.0f);

    user.money(0);
    offer->closeBtn->Press();
    w.Run(0.3f);
    EXPECT_FALSE(w.Screens().IsUIActive("SeatsUpgradeUI"));
    EXPECT_EQ(Field().seats.Current()->Level, before) << "nothing bought without money";

    user.money(1e30);
    offer = w.Open<SeatsUpgradeUI>("SeatsUpgradeUI");
    w.Run(2.1f);
    offer->closeBtn->Press();
    w.Run(0.3f);
    EXPECT_EQ(Field().seats.Current()->Level, before + 1);
}

TEST_F(UpgradeOffersTest, VideoOpensTwoLevelsAndALateVideoAfterCloseOpensNone)
{
    auto* offer = w.Open<SeatsUpgradeUI>("SeatsUpgradeUI");
    const int before = Field().seats.Current()->Level;
    offer->videoButton->Press();
    w.CompleteVideo();
    EXPECT_FALSE(w.Screens().IsUIActive("SeatsUpgradeUI"));
    EXPECT_EQ(Field().seats.Current()->Level, before + 2);
    ASSERT_EQ(w.host.CountOf("showRewardBasedVideo"), 1u);
    EXPECT_EQ(std::get<std::int32_t>(w.host.CallsTo("showRewardBasedVideo")[0].args[0]), 9);

    // The level is now before + 2. Closing buys one, giving before + 3; if the late video still
    // counted, the result would be before + 5.
    w.Runner().userData->money(1e30);
    offer = w.Open<SeatsUpgradeUI>("SeatsUpgradeUI");
    offer->videoButton->Press();
    w.Run(2.1f);
    offer->closeBtn->Press();  // the player gives up waiting and buys one
    w.Run(0.3f);
    w.host.Push("WatchRewardVideoComplete");
    w.Run(0.3f);
    EXPECT_EQ(Field().seats.Current()->Level, before + 3);
}

TEST_F(UpgradeOffersTest, NewFarmClosesOnItsButton)
{
    auto* screen = w.Open<NewFarmUI>("NewFarmUI");
    screen->closeBtn->Press();
    w.Run(0.3f);
    EXPECT_FALSE(w.Screens().IsUIActive("NewFarmUI"));
}

}  // namespace
