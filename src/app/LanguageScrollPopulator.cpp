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

namespace Nilo {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

RectTransform* Rect(const char* name, GameObject* parent, Vec2 position, Vec2 size) {
    auto* rect = RectTransform::Create(name, parent);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

engine::Text* Label(GameObject* parent, float fontSize) {
    auto* rect = RectTransform::Create("Label", parent);
    rect->Stretch();
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

LanguageScrollPopulator* LanguageScrollPopulator::Create(GameObject* parent) {
    engine::BuildScope scope;
    auto* root = RectTransform::Create("LanguageList", parent);
    root->Stretch();
    root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.6f));

    auto* window = Rect("Window", root->gameObject(), {0, 0}, {720, 640});
    window->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.98f, 0.95f, 0.9f));

    auto* title = Rect("Title", window->gameObject(), {0, 270}, {600, 70});
    Label(title->gameObject(), 44)->SetColor(engine::Color(0.3f, 0.2f, 0.15f));
    title->gameObject()
        ->GetComponentInChildren<engine::Text>()
        ->gameObject()
        ->AddComponent<LocalizedText>()
        ->key = "language_list_title";

    auto* viewport = Rect("Viewport", window->gameObject(), {0, -30}, {640, 460});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    viewport->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.01f));
    auto* content = RectTransform::Create("Content", viewport->gameObject());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(8);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);

    auto* row = Rect("LanguageItem", window->gameObject(), {0, 0}, {600, 64});
    row->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 0.85f, 0.6f));
    row->gameObject()->AddComponent<engine::Button>();
    Label(row->gameObject(), 34)->SetColor(engine::Color(0.3f, 0.2f, 0.15f));
    row->gameObject()->SetActive(false);

    auto* check = Rect("Check", window->gameObject(), {0, 0}, {40, 40});
    check->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.65f, 0.3f));
    check->gameObject()->SetActive(false);

    auto* close = Rect("Close", window->gameObject(), {320, 280}, {64, 64});
    close->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.85f, 0.4f, 0.35f));
    Label(close->gameObject(), 36)->SetText("X");
    GameObject* screen = root->gameObject();
    close->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(
        *screen, [screenRef = engine::Ref<GameObject>(screen)] { screenRef->SetActive(false); });

    auto* populator = root->gameObject()->AddComponent<LanguageScrollPopulator>();
    populator->contentPanel = content;
    populator->languageItemPrefab = row->gameObject();
    populator->check = check;
    return populator;
}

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
    check->SetParent(&row);
    check->SetAnchoredPosition({122.2f, -22.554f});
    check->gameObject()->SetActive(true);
}

void LanguageScrollPopulator::OnLanguageSelected(const engine::Ref<GameObject>& row, const std::string& key) {
    engine::Log::Info("Selected Language: " + key);
    auto manager = LocalizationManager::Instance();
    if (!manager || !manager->SelectLanguage(key) || !row) return;
    selectedLanguageItem = row;
    PositionCheck(*row);
    UpdateLanguageTexts();
}

void LanguageScrollPopulator::UpdateLanguageTexts() {
    auto manager = LocalizationManager::Instance();
    if (!manager) return;
    const auto keys = manager->GetLanguageKeys();
    for (std::size_t i = 0; i < languageItems.size() && i < keys.size(); ++i)
        if (languageItems[i]) SetRowText(*languageItems[i], keys[i]);
}

void LanguageScrollPopulator::SetRowText(GameObject& row, const std::string& key) {
    if (auto* text = row.GetComponentInChildren<engine::Text>(true))
        LocalizationExtensions::SetLocalizedText(*text, "language_" + key);
}

}  // namespace Nilo
