/*
 * Builds the help popup in code and connects its three buttons. Build creates the panel, its
 * localised labels and the buttons, then adds the component and binds its fields to the children
 * by path. Awake reads those fields, so they have to be set by the time it runs. The child names
 * tie the parts together: renaming one means changing the paths given to Find and Bind too.
 */
#include "ui/SupportPopup.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/UrlOpener.h"
#include "services/ExternalLinks.h"
#include "services/RemoteConfigValues.h"
#include "ui/ButtonClickSound.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

void SupportPopup::Awake() {
    if (_EmailUs) _EmailUs->onClick.AddListener(*this, [] { ExternalLinks::GetHelp(); });
    if (_Support)
        _Support->onClick.AddListener(*this, [] {
            // The address is read at the click, so a settings value that arrives after Awake is
            // still used; while it is empty the click opens nothing.
            if (!RemoteConfigValues.InternalSurveyURL.empty())
                engine::services::ServiceDoors::urlOpener().Open(RemoteConfigValues.InternalSurveyURL);
        });
    if (_Close) _Close->onClick.AddListener(*this, [this] { Close(); });
}

GameObject* SupportPopup::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "SupportPopup", {900, 720});
    GameObject* frame = root->Find("Frame");
    Localize(Label(frame, "Title", "", 72, {0, 250}, {800, 110}), "support_title");
    Text* desc = Label(frame, "Desc", "", 44, {0, 100}, {780, 150});
    desc->SetWrapping(true);
    Localize(desc, "support_desc");
    PushButton(frame, "EmailUs", "ui/button_green", {0, -60}, {460, 120}, " ")
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    // The result of Find is used unchecked, so the button must have a child named Text.
    Localize(frame->Find("EmailUs/Text")->GetComponent<Text>(), "support_email_us");
    PushButton(frame, "Survey", "ui/button_green", {0, -200}, {460, 120}, " ")
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    Localize(frame->Find("Survey/Text")->GetComponent<Text>(), "support_survey");
    PushButton(frame, "Close", "ui/button_close", {400, 310}, {110, 110})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();

    auto* popup = root->AddComponent<SupportPopup>();
    popup->_ObjToDeactivate = root;
    popup->_Destroy = true;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_EmailUs = Bind<Button>(*root, "Frame/EmailUs");
    popup->_Support = Bind<Button>(*root, "Frame/Survey");
    popup->_Close = Bind<Button>(*root, "Frame/Close");
    // Handed back hidden; the caller activates it to show it.
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
