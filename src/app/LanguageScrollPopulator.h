#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/RectTransform.h"

namespace Nilo {

// The language list screen, reached from the settings: one row per language on offer, each
// named in the current language, with a check mark on the current one.
class LanguageScrollPopulator : public engine::Component {
public:
    engine::Ref<engine::RectTransform> contentPanel;
    // A row: a button with a text element among its children. Kept hidden; rows are copies.
    engine::Ref<engine::GameObject> languageItemPrefab;
    engine::Ref<engine::RectTransform> check;
    engine::Ref<engine::GameObject> selectedLanguageItem;
    std::vector<engine::Ref<engine::GameObject>> languageItems;

    // The screen, under the parent (a canvas).
    static LanguageScrollPopulator* Create(engine::GameObject* parent);

    void PopulateLanguages();
    void PositionCheck(engine::GameObject& row);
    void OnLanguageSelected(const engine::Ref<engine::GameObject>& row, const std::string& key);
    // Names every row again, in the wording of the language now current.
    void UpdateLanguageTexts();

protected:
    void Start() override { PopulateLanguages(); }

private:
    static void SetRowText(engine::GameObject& row, const std::string& key);
};

}  // namespace Nilo
