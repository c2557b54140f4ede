#pragma once
// The upgrade offers of the current farm: two levels for a rewarded video, or one level for money on close. The
// close button comes in after two seconds. Each offer works on one level list of the current farm.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/Popup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class FishField;

class UpgradeOfferUI : public framework::Popup {
public:
    void Open(const framework::UIArgs& args) override;

    void OnCloseBtn();
    void OnVideoBtn();
    void OnVideoSuccess();
    void EnableCloseBtn();

    engine::Button* closeBtn = nullptr;
    engine::Image* closeImage = nullptr;
    engine::Button* videoButton = nullptr;
    engine::Text* levelText1 = nullptr;
    engine::Text* levelText2 = nullptr;

    // The current value and the value after the offer, for the current farm.
    virtual std::string CurrentText(const FishField& field) const = 0;
    virtual std::string OfferText(const FishField& field) const = 0;
    virtual std::int32_t VideoPoint() const = 0;

protected:
    explicit UpgradeOfferUI(std::string name) : Popup(std::move(name), framework::UILayer::UI_Full) {}
    void Awake() override;
    virtual bool BuyOneLevel(FishField& field) = 0;
    virtual void BuyTwoLevelsByAd(FishField& field) = 0;
    // What the farm shows once the video's levels are open (nothing unless an offer says).
    virtual void AfterVideoLevels() {}

private:
    // Set by the first collect of an open: a video success after a close pays nothing.
    bool claimed = false;
    std::uint64_t openCount = 0;
};

class SpeedUpgradeUI : public UpgradeOfferUI {
public:
    SpeedUpgradeUI() : UpgradeOfferUI("SpeedUpgradeUI") {}
    std::string CurrentText(const FishField& field) const override;
    std::string OfferText(const FishField& field) const override;
    std::int32_t VideoPoint() const override { return 11; }

protected:
    bool BuyOneLevel(FishField& field) override;
    void BuyTwoLevelsByAd(FishField& field) override;
    void AfterVideoLevels() override;
};

class SeatsUpgradeUI : public UpgradeOfferUI {
public:
    SeatsUpgradeUI() : UpgradeOfferUI("SeatsUpgradeUI") {}
    std::string CurrentText(const FishField& field) const override;
    std::string OfferText(const FishField& field) const override;
    std::int32_t VideoPoint() const override { return 9; }

protected:
    bool BuyOneLevel(FishField& field) override;
    void BuyTwoLevelsByAd(FishField& field) override;
};

class PriceUpgradeUI : public UpgradeOfferUI {
public:
    PriceUpgradeUI() : UpgradeOfferUI("PriceUpgradeUI") {}
    std::string CurrentText(const FishField& field) const override;
    std::string OfferText(const FishField& field) const override;
    std::int32_t VideoPoint() const override { return 8; }

protected:
    bool BuyOneLevel(FishField& field) override;
    void BuyTwoLevelsByAd(FishField& field) override;
};
