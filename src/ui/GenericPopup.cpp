/*
 * Queues message requests and shows the front one through the popup presenter. Open adds a request
 * and asks for showing only if the queue was empty; OnEnable fills the widgets from the front
 * request, and OnDisable removes it and asks for the next. The object's own enabling and disabling
 * therefore drives the queue, and a request stays at the front until its popup closes.
 */
#include "ui/GenericPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "ui/PopupAnimation.h"
#include "ui/PopupManager.h"
#include "ui/ScreenAnalytics.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr float kBackdropAlpha = 0.8f;
}

// Copies only the widget references; the queue, the showing flag and the listener id take their
// defaults.
GenericPopup::GenericPopup(const GenericPopup& other)
    : Component(other),
      _Frame(other._Frame),
      _Title(other._Title),
      _Desc(other._Desc),
      _CtaText(other._CtaText),
      _CTAClose(other._CTAClose),
      _CTAButton(other._CTAButton) {}

void GenericPopup::Open(std::string title, std::string desc, std::string ctaText, std::string analyticsName,
                        std::function<void()> callback, bool closeVisible) {
    requests.push_back({std::move(title), std::move(desc), std::move(ctaText), std::move(analyticsName),
                        std::move(callback), closeVisible});
    // One request at a time goes to the presenter; the next asks again when this one closes.
    if (requests.size() == 1) RequestShowing();
}

void GenericPopup::RequestShowing() {
    auto presenter = PopupManager::Instance();
    if (!presenter) {
        Log::Error("GenericPopup: no popup presenter; \"" + requests.front().title + "\" was not shown");
        // The queue must be emptied here. A request left behind would keep the size above 1 on
        // later calls, and Open would never ask the presenter again.
        requests.clear();
        return;
    }
    presenter->ShowPopup(gameObject(), true, kBackdropAlpha, false, -1);
}

void GenericPopup::OnEnable() {
    // Enabling without a request, or while one already shows, must not fill the widgets or add a
    // second listener.
    if (requests.empty() || showing) return;
    showing = true;
    Request& shown = requests.front();
    // Counted when the player sees it, which for a waiting request is later than the asking.
    ScreenAnalytics::LogScreen(shown.analyticsName);
    if (_Title) _Title->SetText(shown.title);
    if (_Desc) _Desc->SetText(shown.desc);
    if (_CtaText) _CtaText->SetText(shown.ctaText);
    if (_CTAClose) _CTAClose->gameObject()->SetActive(shown.closeVisible);
    // The listener holds its own copy of the callback, apart from the queue entry that OnDisable
    // removes.
    if (_CTAButton)
        ctaListener = _CTAButton->onClick.AddListener(*this, [this, callback = shown.callback] {
            // The callback runs while its request is still at the front. If it calls Open, the new
            // request waits as the second entry, and closing the popup then asks for it.
            if (callback) callback();
            gameObject()->SetActive(false);
        });
}

void GenericPopup::OnDisable() {
    // Build deactivates the root before anything was shown; this guard keeps such a disable from
    // popping an empty queue.
    if (!showing) return;
    // Cleared before the next request is asked for, because OnEnable returns early while it is
    // set.
    showing = false;
    // Closing by any road ends this request's action.
    if (_CTAButton) _CTAButton->onClick.RemoveListener(ctaListener);
    ctaListener = 0;
    requests.pop_front();
    if (!requests.empty()) RequestShowing();
}

// Makes the widgets first and then binds them by path, so the names given here and the paths below
// must stay the same.
GenericPopup* GenericPopup::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "GenericPopup", {1100, 700});
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 72, {0, 240}, {960, 110});
    Label(frame, "Desc", "", 48, {0, 20}, {960, 300})->SetWrapping(true);
    PushButton(frame, "CTA", "ui/button_green", {0, -250}, {460, 130}, " ");
    PushButton(frame, "Close", "ui/button_close", {500, 300}, {110, 110});

    auto* popup = root->AddComponent<GenericPopup>();
    popup->_Frame = Bind<RectTransform>(*root, "Frame");
    popup->_Title = Bind<Text>(*root, "Frame/Title");
    popup->_Desc = Bind<Text>(*root, "Frame/Desc");
    popup->_CtaText = Bind<Text>(*root, "Frame/CTA/Text");
    popup->_CTAButton = Bind<Button>(*root, "Frame/CTA");
    popup->_CTAClose = Bind<Button>(*root, "Frame/Close");

    // The close button closes through the drop-out animation, like the button does.
    auto* animation = root->AddComponent<PopupAnimation>();
    animation->_ObjToDeactivate = root;
    animation->_Banner = popup->_Frame;
    // The listener belongs to the animation and holds a reference to it, which it tests before
    // use.
    popup->_CTAClose->onClick.AddListener(*animation, [animation = Ref<PopupAnimation>(animation)] {
        if (animation) animation->Close();
    });
    // Leaves the popup hidden until a request makes the presenter show it.
    root->SetActive(false);
    return popup;
}

}  // namespace Nilo
