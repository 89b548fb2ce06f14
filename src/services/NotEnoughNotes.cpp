/*
 * Builds the popup for a currency the player is short of and sends the player back to the map to
 * play. Build picks the name, title and icon by currency and binds the widgets. Awake connects the
 * two buttons: one closes the popup, the other goes through Play. The quantity text is only bound
 * here and starts empty.
 */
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
    // Read before LoadMap, which may change what is visible. GotoGameSection gets the opposite:
    // true when the player came from another screen, false when the map was already showing.
    const bool mapVisible = MapController::MapVisible();
    if (auto controller = UIController::Instance()) controller->LoadMap();
    if (auto map = MapController::Instance()) map->GotoGameSection(!mapVisible);
    // Play hides the object directly and does not go through Close.
    gameObject()->SetActive(false);
}

GameObject* NotEnoughNotes::Build(GameObject* parent, Enums::Currency currency, bool playShown) {
    using namespace UiBuild;
    struct Look {
        const char* name;
        const char* title;
        const char* icon;
    };
    // Clovers and tickets have looks of their own; any other currency gets the gold-note look,
    // while _Type still keeps the value passed in.
    const Look look = currency == Enums::Currency::CLOVER
                          ? Look{"NotEnoughClovers", "not_enough_clovers_title", "icons/clover"}
                      : currency == Enums::Currency::TICKETS
                          ? Look{"NotEnoughTickets", "not_enough_tickets_title", "icons/ticket"}
                          : Look{"NotEnoughGoldNotes", "not_enough_gold_notes_title", "icons/gold_note"};
    GameObject* root = PopupPanel(parent, look.name, {1000, 640});
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 68, {0, 210}, {900, 110});
    Text* title = frame->Find("Title")->GetComponent<Text>();
    Localize(title, look.title);
    ShrinkToFit(title, 40);
    Picture(frame, "Icon", look.icon, {-170, 30}, {120, 120});
    Label(frame, "Quantity", "", 64, {70, 30}, {420, 110});
    PushButton(frame, "Play", "ui/button_green", {0, -200}, {520, 130}, " ");
    Text* play = frame->Find("Play/Text")->GetComponent<Text>();
    Localize(play, "not_enough_play");
    ShrinkToFit(play, 40);
    // Only the button's object is switched off. It is still created and bound, so its listener
    // works if the button is shown later.
    frame->Find("Play")->SetActive(playShown);
    PushButton(frame, "Close", "ui/button_close", {450, 270}, {110, 110});

    auto* popup = root->AddComponent<NotEnoughNotes>();
    popup->_Type = currency;
    popup->_ObjToDeactivate = root;
    // The paths must match the child names used above, since the fields are bound by name.
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_QuantityText = Bind<Text>(*root, "Frame/Quantity");
    popup->_QuantityIcon = Bind<Image>(*root, "Frame/Icon");
    popup->_PlayBtn = Bind<Button>(*root, "Frame/Play");
    popup->_Close = Bind<Button>(*root, "Frame/Close");
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
