/*
 * Connects text elements to the LocalizationManager: each call fetches the current manager, looks
 * the key up and writes or returns the result. The manager tries English itself, so an empty
 * result means that neither table has the key.
 */
#include "app/LocalizationExtensions.h"

#include "app/LocalizationManager.h"

namespace Nilo {

void LocalizationExtensions::SetLocalizedText(engine::Text& element, std::string_view key) {
    if (auto manager = LocalizationManager::Instance())
        element.SetText(manager->GetLocalizedValue(key).value_or(""));
}

void LocalizationExtensions::SetLocalizedText(engine::Text& element, std::string_view key,
                                              std::span<const std::string> args) {
    if (auto manager = LocalizationManager::Instance())
        element.SetText(manager->GetLocalizedValue(key, args).value_or(""));
}

// An empty key goes straight to the fallback without a lookup, so content that has no key is not
// reported as a missing one.
std::string LocalizationExtensions::GetLocalizedText(std::string_view key, std::string_view fallback) {
    auto manager = LocalizationManager::Instance();
    auto text = manager && !key.empty() ? manager->GetLocalizedValue(key) : std::nullopt;
    return text ? *std::move(text) : std::string(fallback);
}

// A key without text still shows the suffix alone.
void LocalizationExtensions::SetLocalizedTextAddition(engine::Text& element, std::string_view key,
                                                      std::string_view suffix) {
    if (auto manager = LocalizationManager::Instance())
        element.SetText(manager->GetLocalizedValue(key).value_or("") + std::string(suffix));
}

}  // namespace Nilo
