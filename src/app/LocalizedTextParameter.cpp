/*
 * Formats the key's text with param at the start and again on each language change. Arguments
 * changed in between show only at the next refresh.
 */
#include "app/LocalizedTextParameter.h"

#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "platform/engine/ui/Text.h"

namespace Nilo {

void LocalizedTextParameter::Start() {
    auto manager = LocalizationManager::Instance();
    if (!manager) return;
    Refresh();
    languageChanged_ = manager->OnLanguageChanged.Subscribe([this] { Refresh(); });
}

void LocalizedTextParameter::OnDestroy() {
    // The callback captures this, so it must not outlive the component.
    languageChanged_.Reset();
}

void LocalizedTextParameter::Refresh() {
    if (auto* text = GetComponent<engine::Text>())
        LocalizationExtensions::SetLocalizedText(*text, key, param);
}

}  // namespace Nilo
