#include "services/NotEnoughNotes.h"

#include "app/UIController.h"
#include "hub/map/MapController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

void NotEnoughNotes::Awake() {
    if (_PlayBtn) _PlayBtn->onClick.AddListener(*this, [this] { Play(); });
    if (_Close) _Close->onClick.AddListener(*this, [this] { Close(); });
}

void NotEnoughNotes::Play() {
    const bool mapVisible = MapController::MapVisible();
    if (auto controller = UIController::Instance()) controller->LoadMap();
    if (auto map = MapController::Instance()) map->GotoGameSection(!mapVisible);
    gameObject()->SetActive(false);
}

GameObject* NotEnoughNotes::Build(GameObject* parent, Enums::Currency currency, bool playShown) {
    using namespace UiBuild;
    const bool clovers = currency == Enums::Currency::CLOVER;
    GameObject* root = PopupPanel(parent, clovers ? "NotEnoughClovers" : "NotEnoughGoldNotes", {1000, 640});
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 68, {0, 210}, {900, 110});
    Localize(frame->Find("Title")->GetComponent<Text>(),
             clovers ? "not_enough_clovers_title" : "not_enough_gold_notes_title");
    Picture(frame, "Icon", clovers ? "icons/clover" : "icons/gold_note", {-170, 30}, {120, 120});
    Label(frame, "Quantity", "", 64, {70, 30}, {420, 110});
    PushButton(frame, "Play", "ui/button_green", {0, -200}, {420, 130}, " ");
    Localize(frame->Find("Play/Text")->GetComponent<Text>(), "not_enough_play");
    frame->Find("Play")->SetActive(playShown);
    PushButton(frame, "Close", "ui/button_close", {450, 270}, {110, 110});

    auto* popup = root->AddComponent<NotEnoughNotes>();
    popup->_Type = currency;
    popup->_ObjToDeactivate = root;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_QuantityText = Bind<Text>(*root, "Frame/Quantity");
    popup->_QuantityIcon = Bind<Image>(*root, "Frame/Icon");
    popup->_PlayBtn = Bind<Button>(*root, "Frame/Play");
    popup->_Close = Bind<Button>(*root, "Frame/Close");
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
