/*
 * Refreshes its text element on enabling and on each language change until disabled.
 */
#include "app/LocalizedText.h"

#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"

namespace Nilo {

void LocalizedText::Awake() {
    text_ = GetComponent<engine::Text>();
}

void LocalizedText::OnEnable() {
    auto manager = LocalizationManager::Instance();
    // Without a manager there is no subscription either; the next enabling tries again.
    if (!manager) return;
    Refresh();
    languageChanged_ = manager->OnLanguageChanged.Subscribe([this] { Refresh(); });
}

void LocalizedText::OnDisable() {
    languageChanged_.Reset();
}

void LocalizedText::Refresh() {
    if (text_) LocalizationExtensions::SetLocalizedText(*text_, key);
}

}  // namespace Nilo
