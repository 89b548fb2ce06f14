/*
 * Builds a hidden popup with a title, a text and one button, and gives it its behaviour: the
 * button closes it, and each enabling stamps the local time into the device profile before the
 * base popup's own enabling runs.
 */
#include "services/RateUsPopup.h"

#include "app/App.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Clock.h"
#include "player/PlayerLocalProfile.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

void RateUsPopup::Awake() {
    if (_Later) _Later->onClick.AddListener(*this, [this] { Close(); });
}

void RateUsPopup::OnEnable() {
    // Without a local profile no time is kept, but the base class still runs its own enabling.
    if (App::m_PlayerLocalProfile) App::m_PlayerLocalProfile->_RateUsShownTime = Clock::LocalNow();
    PopupAnimation::OnEnable();
}

GameObject* RateUsPopup::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "RateUs", {1000, 640});
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 72, {0, 200}, {900, 110});
    Localize(frame->Find("Title")->GetComponent<Text>(), "rate_us_title");
    Label(frame, "Desc", "", 46, {0, 20}, {900, 200})->SetWrapping(true);
    Localize(frame->Find("Desc")->GetComponent<Text>(), "rate_us_desc");
    PushButton(frame, "Later", "ui/button_green", {0, -220}, {420, 130}, " ");
    Localize(frame->Find("Later/Text")->GetComponent<Text>(), "rate_us_later");

    auto* popup = root->AddComponent<RateUsPopup>();
    popup->_ObjToDeactivate = root;
    // Bind goes by path, so these strings must match the object names in the tree built above.
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_Later = Bind<Button>(*root, "Frame/Later");
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
