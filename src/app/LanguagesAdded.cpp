/*
 * Builds a notice panel with a title, a description and a settings button, all labelled through
 * LocalizedText so that the wording follows the current language. A click runs OpenSettings, which
 * shows the settings panel and hides the notice. Create leaves the panel reference unset: it has
 * to be assigned on the returned component before the click, or the button only closes the notice
 * and logs a warning.
 */
#include "app/LanguagesAdded.h"

#include "app/LocalizedText.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"

namespace Nilo {

namespace {

// Returns the LocalizedText because the caller still has to give it a key. The Text is added
// first, since LocalizedText looks for one on its own object when it wakes.
LocalizedText* LocalizedLabel(engine::GameObject* parent, const char* name, engine::Vec2 position,
                              engine::Vec2 size, float fontSize) {
    auto* rect = engine::RectTransform::Create(name, parent);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetWrapping(true);
    text->SetColor(engine::Color(0.3f, 0.2f, 0.15f));
    // A label on top of the button must not take the taps meant for it.
    text->SetRaycastTarget(false);
    return rect->gameObject()->AddComponent<LocalizedText>();
}

}  // namespace

LanguagesAdded* LanguagesAdded::Create(engine::GameObject* parent) {
    engine::BuildScope scope;
    auto* root = engine::RectTransform::Create("LanguagesAdded", parent);
    root->SetSizeDelta({760, 460});
    root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.98f, 0.95f, 0.9f));
    LocalizedLabel(root->gameObject(), "Title", {0, 160}, {680, 80}, 48)->key = "languages_added_title";
    LocalizedLabel(root->gameObject(), "Description", {0, 20}, {680, 180}, 32)->key =
        "languages_added_description";

    auto* button = engine::RectTransform::Create("SettingsButton", root->gameObject());
    button->SetAnchoredPosition({0, -160});
    button->SetSizeDelta({320, 90});
    button->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.45f, 0.75f, 0.4f));
    LocalizedLabel(button->gameObject(), "Label", {0, 0}, {300, 80}, 36)->key = "languages_added_button";

    auto* notice = root->gameObject()->AddComponent<LanguagesAdded>();
    button->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(
        *notice, [ref = engine::Ref<LanguagesAdded>(notice)] { ref->OpenSettings(); });
    return notice;
}

void LanguagesAdded::OpenSettings() {
    if (_SettingsPanel)
        _SettingsPanel->SetActive(true);
    else
        engine::Log::Warning("Languages notice: no settings panel to open");
    // Hidden with or without a settings panel, so the player is never stuck on the notice.
    gameObject()->SetActive(false);
}

}  // namespace Nilo
