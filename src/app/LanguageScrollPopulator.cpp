/*
 * Builds the language window and fills its scrolling list with one button row per language key.
 * Create lays out the window with a hidden row template and a hidden check mark and hands them to
 * the component, but lists nothing; PopulateLanguages then copies the template for each key. A tap
 * on a row selects its language, moves the check mark there and rewrites the row texts. Rows and
 * keys are paired by index, so languageItems must stay in the order of GetLanguageKeys.
 */
#include "app/LanguageScrollPopulator.h"

#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/LocalizedText.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/system/Log.h"
#include "ui/ButtonClickSound.h"
#include "ui/UiBuild.h"

namespace Nilo {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

engine::Text* Label(GameObject* parent, float fontSize) {
    auto* rect = RectTransform::Create("Label", parent);
    rect->Stretch();
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    // A long language name shrinks to its row rather than spill out.
    UiBuild::ShrinkToFit(text, 20);
    return text;
}

}  // namespace

LanguageScrollPopulator* LanguageScrollPopulator::Create(GameObject* parent) {
    engine::BuildScope scope;
    auto* root = RectTransform::Create("LanguageList", parent);
    root->Stretch();
    root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.18f, 0.125f, 0.25f, 0.8f));

    GameObject* window =
        UiBuild::Picture(root->gameObject(), "Window", "ui/popup_frame", {0, 0}, {860, 960})->gameObject();
    GameObject* title = UiBuild::Rect(window, "Title", {0, 367}, {640, 100})->gameObject();
    Label(title, 64)->gameObject()->AddComponent<LocalizedText>()->key = "language_list_title";

    auto* viewport = UiBuild::Rect(window, "Viewport", {0, -40}, {700, 700});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    UiBuild::TapSurface(viewport->gameObject());
    auto* content = RectTransform::Create("Content", viewport->gameObject());
    // Hung from the viewport's top edge with the pivot on top, so the content grows downward as
    // rows are added; the size delta of 0 makes it as wide as the viewport.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(10);
    // Rows keep their own height of 90, and the fitter below makes the content as tall as rows and
    // gaps together: ten rows take 10 * 90 + 9 * 10 = 990, more than the viewport's 700, so the
    // list scrolls.
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);

    GameObject* row =
        UiBuild::Picture(window, "LanguageItem", "ui/button_green", {0, 0}, {600, 90})->gameObject();
    row->AddComponent<engine::Button>();
    row->AddComponent<ButtonClickSound>();
    Label(row, 40);
    // The template stays hidden under the window, outside the content, so the layout doesn't count
    // it as a row.
    row->SetActive(false);

    auto* check = UiBuild::Picture(window, "Check", "ui/check", {0, 0}, {56, 56})->rectTransform();
    check->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    check->gameObject()->SetActive(false);

    GameObject* screen = root->gameObject();
    // Closing only hides the screen, so its rows and the selection are still there when it is
    // shown again.
    UiBuild::PushButton(window, "Close", "ui/button_close", {380, 430}, {110, 110})
        ->onClick.AddListener(*screen, [screenRef = engine::Ref<GameObject>(screen)] {
            if (screenRef) screenRef->SetActive(false);
        });

    auto* populator = root->gameObject()->AddComponent<LanguageScrollPopulator>();
    populator->contentPanel = content;
    populator->languageItemPrefab = row;
    populator->check = check;
    return populator;
}

// Appends rows without clearing earlier ones, so it is meant to run once per list. When no key
// equals the current language, the check mark stays hidden and no row is selected.
void LanguageScrollPopulator::PopulateLanguages() {
    auto manager = LocalizationManager::Instance();
    if (!manager || !contentPanel || !languageItemPrefab) {
        engine::Log::Warning("Language list: no localization manager or no row template; nothing listed");
        return;
    }
    const std::string current = manager->GetCurrentLanguageKey();
    for (const std::string& key : manager->GetLanguageKeys()) {
        GameObject* row = engine::Instantiate(languageItemPrefab.get(), contentPanel->gameObject());
        row->name = "Language_" + key;
        row->SetActive(true);
        SetRowText(*row, key);
        engine::Ref<GameObject> rowRef = row;
        languageItems.push_back(rowRef);
        // The listener holds its own copy of the key, as the loop's reference doesn't outlast the
        // call.
        if (auto* button = row->GetComponent<engine::Button>())
            button->onClick.AddListener(*this, [this, rowRef, key] { OnLanguageSelected(rowRef, key); });
        if (key == current) {
            selectedLanguageItem = rowRef;
            PositionCheck(*row);
        }
    }
}

void LanguageScrollPopulator::PositionCheck(GameObject& row) {
    if (!check) return;
    // One check mark serves the whole list: as a child of the row it scrolls along, and its
    // position is set after the parent because it is relative to it.
    check->SetParent(&row);
    check->SetAnchoredPosition({122.2f, -22.554f});
    check->gameObject()->SetActive(true);
}

void LanguageScrollPopulator::OnLanguageSelected(const engine::Ref<GameObject>& row, const std::string& key) {
    engine::Log::Info("Selected Language: " + key);
    auto manager = LocalizationManager::Instance();
    // A refused selection leaves the check mark and the texts as they were.
    if (!manager || !manager->SelectLanguage(key) || !row) return;
    selectedLanguageItem = row;
    PositionCheck(*row);
    UpdateLanguageTexts();
}

void LanguageScrollPopulator::UpdateLanguageTexts() {
    auto manager = LocalizationManager::Instance();
    if (!manager) return;
    const auto keys = manager->GetLanguageKeys();
    // Stops at the shorter of the two lists, so a changed number of keys can't lead past either
    // end.
    for (std::size_t i = 0; i < languageItems.size() && i < keys.size(); ++i)
        if (languageItems[i]) SetRowText(*languageItems[i], keys[i]);
}

void LanguageScrollPopulator::SetRowText(GameObject& row, const std::string& key) {
    // Inactive children are searched too, so a hidden label is found as well; the key "fr" gives
    // the text key "language_fr".
    if (auto* text = row.GetComponentInChildren<engine::Text>(true))
        LocalizationExtensions::SetLocalizedText(*text, "language_" + key);
}

}  // namespace Nilo
