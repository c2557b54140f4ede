#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "MainScreenWorld.h"
#include "engine/anim/FrameAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/ScreenBox.h"

using screenstest::MainScreenWorld;

namespace {

void RichPlayer()
{
    PlayerPrefs::SetString("money", "1000000000");
    PlayerPrefs::SetString("l2", "money");
    PlayerPrefs::SetString("l3", "money");
    for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt("has_show_guide_" + std::to_string(step), 1);
}

struct Shown {
    std::string path;
    engine::GameObject* widget;  // the screen's child it belongs to
    engine::Rect box;
};

std::string PathOf(engine::GameObject* o, engine::GameObject* root)
{
    std::string path;
    for (; o && o != root; o = o->GetTransform()->Parent() ? o->GetTransform()->Parent()->GetGameObject() : nullptr)
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}

// Every shown picture and text of the main screen on the screen, with the widget (the screen's child) it is part of.
// A full-screen layer (a guide's dimming) and what stands on it are no widget among the others.
std::vector<Shown> ShownParts(MainUI& main)
{
    engine::GameObject* root = main.GetGameObject();
    const engine::Rect screen{0, 0, engine::Screen::width, engine::Screen::height};
    std::vector<Shown> out;
    std::vector<engine::GameObject*> modal;
    for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>()) {
        engine::GameObject* o = g->GetGameObject();
        if (o == root || !g->Enabled() || !o->ActiveInHierarchy() || g->color.a <= 0.01f) continue;
        auto* rt = g->GetRectTransform();
        if (!rt) continue;
        engine::Rect r = screenbox::OfRect(*rt);
        if (auto* text = dynamic_cast<engine::Text*>(g)) {
            if (text->text().empty()) continue;
            r = screenbox::OfText(*text, true);
        }
        const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
        const float x1 = std::min(r.XMax(), screen.XMax()), y1 = std::min(r.YMax(), screen.YMax());
        if (x1 <= x0 || y1 <= y0) continue;
        engine::GameObject* widget = o;
        while (widget->GetTransform()->Parent() && widget->GetTransform()->Parent()->GetGameObject() != root)
            widget = widget->GetTransform()->Parent()->GetGameObject();
        if ((x1 - x0) * (y1 - y0) > 0.5f * screen.width * screen.height) {
            modal.push_back(widget);
            continue;
        }
        out.push_back({PathOf(o, root), widget, {x0, y0, x1 - x0, y1 - y0}});
    }
    // A dialog on its own dimming layer stands over the widgets, not among them.
    std::erase_if(out, [&](const Shown& s) { return std::find(modal.begin(), modal.end(), s.widget) != modal.end(); });
    return out;
}

std::string Describe(const engine::Rect& r)
{
    std::ostringstream s;
    s << "[" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
    return s.str();
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() && inner.YMax() <= outer.YMax();
}

// A bar drawn first carries what lies wholly on it (the top bar its counters, a panel its button).
bool Carries(const engine::Rect& under, const engine::Rect& over) { return Inside(over, under); }

// The parts of two different widgets never overlap: a label lies in its button, a badge on its button, a finger
// beside what it points at, all inside one widget; two widgets share no pixel unless the later lies wholly on the earlier.
void ExpectApart(MainScreenWorld& w, const std::string& state)
{
    w.Run(0.05);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    const std::vector<Shown> parts = ShownParts(*main);
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            if (parts[i].widget != parts[j].widget && !Carries(parts[i].box, parts[j].box)) {
                EXPECT_FALSE(parts[i].box.Overlaps(parts[j].box))
                    << state << ": " << parts[i].path << " " << Describe(parts[i].box) << " overlaps " << parts[j].path
                    << " " << Describe(parts[j].box);
            }
}

engine::Rect BoxOf(engine::GameObject* o)
{
    auto* rt = dynamic_cast<engine::RectTransform*>(o->GetTransform());
    return rt ? screenbox::OfRect(*rt) : engine::Rect{};
}

// A guide's finger stands beside what it points at, close to it, covering none of it.
void ExpectBeside(engine::GameObject* finger, engine::GameObject* target, const std::string& what)
{
    ASSERT_TRUE(finger && finger->ActiveInHierarchy()) << what;
    const engine::Rect f = BoxOf(finger), t = BoxOf(target);
    EXPECT_FALSE(f.Overlaps(t)) << what << ": the finger " << Describe(f) << " covers its target " << Describe(t);
    EXPECT_TRUE(f.Overlaps(screenbox::Grow(t, 40))) << what << ": the finger " << Describe(f) << " is far from "
                                                   << Describe(t);
}

void SlideBuffsIn(MainUI& main)
{
    for (engine::RectTransform* buff :
         {main.EarningUpBigRTF, main.EarningUpLittleRTF, main.FishKingTransform, main.GoldFishBoomTransform})
        if (buff) buff->SetAnchoredPosition({0, buff->AnchoredPosition().y});
    for (engine::GameObject* o : {main.EarningUpBig, main.EarningUpLittleRTF ? main.EarningUpLittleRTF->GetGameObject() : nullptr,
                                  main.ItemFishKingUI, main.ItemGoldFishBoomUI})
        if (o) o->SetActive(true);
}

TEST(MainWidgetsApart, InEveryStateOfBothUserModes)
{
    MainScreenWorld w(RichPlayer);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(1);
    for (bool special : {false, true}) {
        const std::string mode = special ? "special" : "normal";
        w.Runner().IsSpecialUser(special);
        w.Run(1.2);
        ExpectApart(w, mode);
        SlideBuffsIn(*main);
        ExpectApart(w, mode + ", buffs in");
        main->upBtn->GetGameObject()->SetActive(true);
        main->LevelInfo->SetActive(false);
        ExpectApart(w, mode + ", a level up ready");
        main->NoticeLeft->SetActive(true);
        main->NoticeRight->SetActive(true);
        ExpectApart(w, mode + ", notice arrows");
        main->ShowFarmLevel10Guide();
        ExpectApart(w, mode + ", the second-farm guide");
        main->LevelJumpButton->Press();
        w.Run(0.6);
        ExpectApart(w, mode + ", the second-farm button");
        main->OnFarm2ButtonClick();
        main->NextLevelLockUI->SetActive(true);
        ExpectApart(w, mode + ", a locked farm");
        main->NextLevelLockUI->SetActive(false);
        if (special) {
            main->ShowNotCollectDollarNotice(1.5);
            ExpectApart(w, mode + ", the missed-dollar notice");
            main->SlotMachineBtn->GetGameObject()->SetActive(true);
            PlayerPrefs::SetInt("SlotMachineGuide", 0);
            main->SlotMachineGuideStart();
            ExpectApart(w, mode + ", the slot-machine guide");
            for (int i = 0; i < 4; ++i) {
                w.Run(0.2);
                ExpectBeside(main->SlotMachineGuide->GetGameObject(), main->SlotMachineBtn->GetGameObject(),
                             "the slot-machine guide");
            }
            main->SlotMachineGuideEnd();
            main->FingerGuide->SetActive(true);
            ExpectApart(w, mode + ", the fish-king guide");
            ExpectBeside(main->FingerGuide, main->ItemFishKingUI, "the fish-king guide");
            main->FingerGuide->SetActive(false);
        }
        w.Run(16);
    }
}

}  // namespace
