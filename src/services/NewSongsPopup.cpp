/*
 * Shows a notice whose main button leads to the shop. Build lays out the frame, binds the buttons
 * by their paths and returns the popup hidden. Awake logs the screen event and connects the
 * buttons, so both must be bound before it runs. Either button ends in Close.
 */
#include "services/NewSongsPopup.h"

#include "app/ReferenceHolder.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "services/Analytics.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

void NewSongsPopup::Awake() {
    Services::Analytics::Analytics::LogEventWithParams("screen_interstitial", {{"type", "surveys_feature"}});
    if (_Open) _Open->onClick.AddListener(*this, [this] { OpenStudio(); });
    if (_Close) _Close->onClick.AddListener(*this, [this] { Close(); });
}

void NewSongsPopup::OpenStudio() {
    // Without a registry or a shop screen nothing opens, but the popup still closes.
    if (auto registry = ReferenceHolder::Instance(); registry && registry->_IAPShop)
        registry->_IAPShop->SetActive(true);
    Close();
}

GameObject* NewSongsPopup::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "NewSongsPopup", {1000, 700});
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 64, {0, 237}, {820, 100});
    Localize(frame->Find("Title")->GetComponent<Text>(), "new_songs_title");
    Picture(frame, "Cassette", "ui/cassette", {0, 40}, {360, 240});
    Text* description = Label(frame, "Description", "", 40, {0, -140}, {800, 110});
    description->SetWrapping(true);
    Localize(description, "new_songs_desc");
    PushButton(frame, "Open", "ui/button_green", {0, -260}, {420, 130}, " ");
    Localize(frame->Find("Open/Text")->GetComponent<Text>(), "new_songs_open");
    PushButton(frame, "Close", "ui/button_close", {450, 300}, {110, 110});

    auto* popup = root->AddComponent<NewSongsPopup>();
    popup->_ObjToDeactivate = root;
    // The popup is destroyed on closing rather than kept, so showing it again takes a new Build.
    popup->_Destroy = true;
    // These paths repeat the names given above; renaming a child means changing its path here too.
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_Open = Bind<Button>(*root, "Frame/Open");
    popup->_Close = Bind<Button>(*root, "Frame/Close");
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
