/*
 * Builds the word scene's objects in code, from the canvas down to the component that loads the
 * word list. The top bar comes before the controller because the controller's buttons are looked
 * up inside it by name, so the names here must match those given in WordTopBarContainer::Build.
 */
#include "wordgames/WordScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Assets.h"
#include "ui/CoinController1.h"
#include "ui/UiBuild.h"
#include "wordgames/Dictionary.h"
#include "wordgames/ExtraWordsUI.h"
#include "wordgames/WordGameController.h"
#include "wordgames/WordManager.h"
#include "wordgames/WordSettings.h"
#include "wordgames/WordTopBarContainer.h"

namespace Nilo {

using namespace engine;

namespace {
// Over the hub's screens, under its popups.
constexpr int kSortingOrder = 20;
}  // namespace

void WordScene::Build(Scene) {
    using namespace UiBuild;
    Canvas* canvas = RootCanvas("WordCanvas", kSortingOrder);
    GameObject* root = canvas->gameObject();
    auto* background = Fill(root, "Background")->gameObject()->AddComponent<Image>();
    background->SetSprite(Sprite::Load("wordgames/background"));

    WordTopBarContainer* top = WordTopBarContainer::Build(root);
    RectTransform* container = Rect(root, "WordContainer", {0, -70}, {1920, 940});
    // The game goes in as the second child, over the container's own backdrop.
    Fill(container->gameObject(), "Backdrop");
    ExtraWordsUI::Build(root);

    // WordGameController::Awake uses the fields set below, so they must be filled before it runs.
    auto* controller = root->AddComponent<WordGameController>();
    controller->wordContainer = container;
    // The build functions themselves serve as the popup templates; neither popup is built at this
    // point.
    controller->wordSettings = &WordSettings::Build;
    controller->dictionaryTemplate = &Dictionary::Build;
    controller->topBarBackBtn = Bind<Button>(*top->gameObject(), "Back");
    controller->topBarSettingsBtn = Bind<Button>(*top->gameObject(), "Settings");
    controller->topBarDictionaryBtn = Bind<Button>(*top->gameObject(), "Dictionary");

    WordConnect::CoinController1::Build();
    auto* words = GameObject::Create("WordManager")->AddComponent<WordManager>();
    // WordManager::Awake checks this path, so it must be set before Awake runs.
    words->wordFile = Assets::Path("wordgames/words.txt");
}

}  // namespace Nilo
