/*
 * Builds one wheel letter as a 130-unit square holding a selection picture and a bold text, and
 * stores both in the component so the wheel can recolour and toggle them.
 */
#include "wordgames/wordconnect/LetterUI.h"

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace WordConnect {

using namespace engine;

GameObject* LetterUI::Build(GameObject* parent) {
    using namespace Nilo::UiBuild;
    constexpr float kSize = 130;
    GameObject* root = Nilo::UiBuild::Rect(parent, "letter", {}, {kSize, kSize})->gameObject();
    Image* indicator = Picture(root, "Selected", "wordgames/letter_selected", {}, {kSize, kSize});
    // The picture takes no raycasts, so it cannot catch the pointer when it appears under the
    // finger.
    indicator->SetRaycastTarget(false);
    Text* text = Label(root, "Letter", "", 88, {0, 2}, {kSize, kSize});
    text->SetBold(true);
    auto* letter = root->AddComponent<LetterUI>();
    letter->letterText = text;
    letter->selectedIndicator = indicator;
    indicator->gameObject()->SetActive(false);
    return root;
}

}  // namespace WordConnect
