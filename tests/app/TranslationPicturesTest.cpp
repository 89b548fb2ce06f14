// Every language on the hub and on the game selector, in the game as the program starts it: each
// drawn character has a font, and no label runs out of its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/FontLibrary.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/EnumNames.h"
#include "support/RealGame.h"

namespace {

using Nilo::Language;

constexpr const char* kPlay = "HubCanvas/Screens/GameSelector/Cards/Words/WordPuzzles/Play";

// The label of a button, a ribbon or a plate: the text sits on the picture's own object or on a
// child of it.
bool OnAPicture(const engine::Text& text) {
    const engine::GameObject* object = text.gameObject();
    return object->GetComponent<engine::Button>() ||
           (object->parent() && (object->parent()->GetComponent<engine::Button>() ||
                                 object->parent()->GetComponent<engine::Image>()));
}

// What is wrong with the drawn texts: characters no font has, labels wider or taller than their
// button.
std::vector<std::string> Problems(testing_support::RealGame& game, int* labels = nullptr) {
    std::vector<std::string> problems;
    auto& fonts = engine::FontLibrary::Instance();
    for (const engine::Text* text : game.DrawnTexts()) {
        const std::string face = text->font().empty() ? engine::FontLibrary::kDefaultFaceName : text->font();
        for (const engine::TextGlyph& g : text->glyphs()) {
            if (!g.visible || g.sprite >= 0 || g.code < 0x20) continue;
            if (!fonts.Covers(face, g.code))
                problems.push_back("no font draws a character of \"" + text->text() + "\"");
        }
        if (!OnAPicture(*text)) continue;
        if (labels) ++*labels;
        const engine::Rect rect = text->rectTransform()->rect();
        float left = rect.xMax(), right = rect.xMin(), top = rect.yMin(), bottom = rect.yMax();
        for (const engine::TextGlyph& g : text->glyphs()) {
            if (!g.visible || g.code == ' ' || g.code == '\n') continue;
            left = std::min(left, g.position.x);
            right = std::max(right, g.position.x + g.advance);
            top = std::max(top, g.position.y + g.ascent * 0.8f);
            bottom = std::min(bottom, g.position.y - g.descent * 0.5f);
        }
        if (right < left) continue;
        constexpr float kSlack = 2;
        if (left < rect.xMin() - kSlack || right > rect.xMax() + kSlack || top > rect.yMax() + kSlack ||
            bottom < rect.yMin() - kSlack)
            problems.push_back("\"" + text->text() + "\" runs out of its picture " +
                               text->gameObject()->name);
    }
    return problems;
}

class TranslationPicturesTest : public testing_support::RealGameTest {};

TEST_F(TranslationPicturesTest, EveryLanguageDrawsTheHubAndTheSelectorWholeAndInsideTheButtons) {
    game.StartToHub();
    auto manager = Nilo::LocalizationManager::Instance();
    ASSERT_TRUE(manager);
    for (const auto& member : engine::EnumNames<Language>::Members()) {
        if (member.value == Language::undefined) continue;
        SCOPED_TRACE(std::string(member.name));
        ASSERT_TRUE(manager->SelectLanguage(member.name));
        game.StepSeconds(0.3);
        int labels = 0;
        for (const auto& problem : Problems(game, &labels)) ADD_FAILURE() << "hub: " << problem;
        EXPECT_GT(labels, 0);

        // Each page of the selector: the word games, the kitchen, the frogs.
        for (auto page : {Nilo::Enums::MainGames::WordPuzzles, Nilo::Enums::MainGames::VodirivAdiro_Boba,
                          Nilo::Enums::MainGames::FrogSling}) {
            auto registry = Nilo::ReferenceHolder::Instance();
            registry->StartRoutine(registry->OpenGameSelector(page, -1, false, false, nullptr));
            game.StepSeconds(1.2);
            labels = 0;
            for (const auto& problem : Problems(game, &labels)) ADD_FAILURE() << "selector: " << problem;
            EXPECT_GT(labels, 3) << game.VisibleTextList();
            ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Close")) << game.VisibleTextList();
            game.StepSeconds(1);
        }
    }

    // The check itself: a label too long for its button, and a character no font has.
    auto registry = Nilo::ReferenceHolder::Instance();
    registry->StartRoutine(
        registry->OpenGameSelector(Nilo::Enums::MainGames::WordPuzzles, -1, false, false, nullptr));
    game.StepSeconds(1.2);
    auto* play = testing_support::UiDriver::Find(std::string(kPlay) + "/Text")->GetComponent<engine::Text>();
    play->SetText("Play this wonderful game right now");
    EXPECT_FALSE(Problems(game).empty());
    play->SetText("\U000E0001");
    EXPECT_FALSE(Problems(game).empty());
}

}  // namespace
