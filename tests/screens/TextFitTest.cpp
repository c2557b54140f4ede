#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "screens/ScreenBox.h"
#include "screens/SettingUI.h"
#include "tests/screens/GameWorld.h"

namespace {

// The smallest text of the look, in logical pixels.
constexpr float kSmallestText = 32;

std::string PathOf(engine::GameObject* o)
{
    std::string path;
    for (engine::Transform* t = o->GetTransform(); t; t = t->Parent())
        path = t->GetGameObject()->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

// The picture a text is drawn on: its nearest ancestor with a picture.
engine::Image* Backing(engine::Text& t)
{
    for (engine::Transform* p = t.GetTransform()->Parent(); p; p = p->Parent())
        if (auto* image = p->GetGameObject()->GetComponent<engine::Image>(); image && image->sprite) return image;
    return nullptr;
}

// The rendered glyphs stay inside the picture under them, clear of its frame: a round button's circle, any
// other picture's rectangle.
bool InsideBacking(engine::Text& t, engine::Image& backing, std::string& why)
{
    constexpr float kFrame = 6;
    const engine::Rect glyphs = screenbox::OfText(t, true);
    auto* rt = backing.GetRectTransform();
    if (!rt) return true;
    const engine::Rect area = screenbox::OfRect(*rt);
    const std::string name = backing.sprite->Name();
    // A caption set beside its picture (a price under a slot) is not drawn on it.
    if (auto* own = t.GetRectTransform(); own && !area.Contains(screenbox::OfRect(*own).Center())) return true;
    std::ostringstream s;
    if (name.find("round") != std::string::npos) {
        const engine::Vector2 c = area.Center();
        const float r = std::min(area.width, area.height) / 2 - kFrame;
        for (engine::Vector2 p : {engine::Vector2{glyphs.x, glyphs.y}, engine::Vector2{glyphs.XMax(), glyphs.y},
                                  engine::Vector2{glyphs.x, glyphs.YMax()}, engine::Vector2{glyphs.XMax(), glyphs.YMax()}})
            if (std::hypot(p.x - c.x, p.y - c.y) > r) {
                s << "a corner of its glyphs lies outside the round " << name;
                why = s.str();
                return false;
            }
        return true;
    }
    if (glyphs.x < area.x + kFrame || glyphs.XMax() > area.XMax() - kFrame || glyphs.y < area.y + kFrame * 0.5f ||
        glyphs.YMax() > area.YMax() - kFrame * 0.5f) {
        s << "its glyphs " << glyphs.x << "," << glyphs.y << " " << glyphs.width << "x" << glyphs.height
          << " leave the picture " << name << " " << area.x << "," << area.y << " " << area.width << "x" << area.height;
        why = s.str();
        return false;
    }
    return true;
}

// Measures the texts at and below `root` (the hidden ones too with `hidden`); returns how many.
int ExpectTextsFit(engine::GameObject* root, bool hidden, const std::string& what)
{
    int measured = 0;
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(hidden)) {
        if (t->text().empty()) continue;
        auto* rt = t->GetRectTransform();
        if (!rt) continue;
        const engine::Rect box = rt->GetRect();
        const engine::Vector3 scale = t->GetTransform()->LossyScale();
        const std::string where = what + " " + PathOf(t->GetGameObject()) + " \"" + t->text() + "\"";
        // A text that may wrap breaks between words: each word must fit the width, the lines the height.
        const bool wraps = t->wrap;
        t->wrap = false;
        std::string longest;
        int widest = 0;
        std::istringstream words(t->text());
        for (std::string word; words >> word;) {
            t->SetText(word);
            widest = std::max(widest, t->PreferredWidth());
        }
        t->SetText(where.substr(where.find('"') + 1, where.size() - where.find('"') - 2));
        const int oneLine = t->PreferredWidth();
        t->wrap = wraps;
        EXPECT_LE(wraps ? widest : oneLine, std::ceil(box.width) + 1)
            << where << " is " << (wraps ? widest : oneLine) << " wide in " << box.width;
        EXPECT_LE(t->PreferredHeight(), std::ceil(box.height) + 1)
            << where << " is " << t->PreferredHeight() << " high in " << box.height;
        if (t->wrap) t->SetText(t->text());
        if (engine::Image* backing = Backing(*t); backing) {
            std::string why;
            EXPECT_TRUE(InsideBacking(*t, *backing, why)) << where << ": " << why;
        }
        EXPECT_GE(t->fontSize * std::abs(scale.y) + 0.01f, kSmallestText) << where << " at size " << t->fontSize;
        ++measured;
    }
    return measured;
}

// Every text of every screen, in every state its content holds (hidden parts included), as written: its rendered
// lines fit the width and height of its box, at no less than the smallest size.
TEST(TextFit, EveryTextOfEveryScreenFitsItsBox)
{
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    screentest::GameWorld w(prefs);
    ASSERT_TRUE(w.Started());
    int measured = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(POND_SOURCE_ROOT) + "/content/prefab")) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".template.json";
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string text = screentest::ReadText(entry.path().string());
        // Screens are the templates with a screen-space canvas at their root.
        if (text.find("\"ScreenSpaceOverlay\"") == std::string::npos) continue;
        auto tpl = engine::ObjectTemplate::ParseText(text, file);
        ASSERT_TRUE(tpl) << file;
        engine::GameObject* screen = w.world.Instantiate(*tpl);
        ASSERT_NE(screen, nullptr) << file;
        screen->SetActive(true);
        w.Frame();
        measured += ExpectTextsFit(screen, true, file);
        w.world.Destroy(screen);
        w.Frame();
    }
    EXPECT_GT(measured, 100);
}

// The texts the screens write while they run: the main screen in both user modes, the settings with their
// version line.
TEST(TextFit, TheRunningScreensTextsFitTheirBoxes)
{
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt("has_show_guide_" + std::to_string(step), 1);
    screentest::GameWorld w(prefs, 0);
    ASSERT_TRUE(w.Started());
    w.Run(1);
    framework::UI* main = w.Screens().GetUI("MainUI");
    ASSERT_NE(main, nullptr);
    EXPECT_GT(ExpectTextsFit(main->GetGameObject(), false, "normal MainUI"), 5);
    FishRunner::Instance()->IsSpecialUser(true);
    w.Run(0.5f);
    EXPECT_GT(ExpectTextsFit(main->GetGameObject(), false, "special MainUI"), 5);
    w.Screens().Open("SettingUI");
    w.Run(0.5f);
    auto* settings = w.Top<SettingUI>();
    ASSERT_NE(settings, nullptr);
    settings->ShowVersionInfo();
    w.Run(0.1f);
    ASSERT_NE(settings->versionInfo, nullptr);
    EXPECT_TRUE(settings->versionInfo->GetGameObject()->ActiveInHierarchy());
    EXPECT_GT(ExpectTextsFit(settings->GetGameObject(), false, "SettingUI"), 2);
}

}  // namespace
