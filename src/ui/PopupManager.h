#pragma once

#include <cstdint>
#include <deque>

#include "app/SingletonComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/TweenHandle.h"
#include "ui/PopupInfo.h"

namespace engine {
class CanvasScaler;
class Image;
}  // namespace engine

// Shows the hub's popups one at a time over one dimming backdrop. Later requests wait in a
// first-in-first-out queue; when the visible popup's object is disabled (its Popup marker tells
// us), the next one takes its place a frame later. The presenter knows nothing of a popup's
// contents or animation: it only activates the object.
class PopupManager : public Nilo::SingletonComponent<PopupManager> {
public:
    engine::Ref<engine::CanvasScaler> _CanvasScaler;
    engine::Ref<engine::GameObject> _PopupParent;
    engine::Ref<engine::GameObject> _Fade;
    engine::Ref<engine::Image> _FadeImg;

    // Shows the popup now when nothing shows (it becomes active at the end of the frame), else
    // queues it; a request equal to one already waiting is dropped.
    void ShowPopup(engine::GameObject* popup, bool showFade, float fadeAmount, bool wasPrefab,
                   float scaler = -1);
    // An inactive instance of the template under the popup parent, shown through ShowPopup and
    // destroyed when it closes. The caller fills it in at once; it shows at its turn.
    engine::GameObject* ShowPopupFromPrefab(const engine::GameObject* original, bool showFade,
                                            float fadeAmount, float scaler = -1);
    engine::GameObject* ShowPopupFromPrefab(const engine::Prefab& prefab, bool showFade, float fadeAmount,
                                            float scaler = -1);
    // From the Popup marker: the current popup closed, hand over to the next.
    void OnPopupDisabled(engine::GameObject* popup);

    // The popup shown now (or closing, for the frame of the hand-over); null when idle.
    engine::GameObject* currentPopup() const { return currentPopup_.get(); }

    // The hub's popup layer: a canvas with the presenter, the popup parent and the backdrop under it.
    static PopupManager* Build(engine::GameObject* parent = nullptr);

private:
    engine::GameObject* Instantiated(const engine::Prefab& make, bool showFade, float fadeAmount,
                                     float scaler);
    void FadeInBackdrop(engine::GameObject& popup, float alpha);
    void RemoveBackdropCanvas();
    void ProcessNextPopup();
    engine::Routine Activate(engine::Ref<engine::GameObject> popup, std::uint64_t showing);
    static engine::Routine HandOver(engine::Ref<PopupManager> presenter,
                                    engine::Ref<engine::GameObject> popup, bool wasPrefab);

    std::deque<PopupInfo> popupQueue;
    engine::Ref<engine::GameObject> currentPopup_;
    PopupInfo currentPopupInfo;
    bool currentShowFade = false;
    float previousScaler = -1;
    engine::TweenHandle fade;     // the backdrop's fade in or out
    engine::TweenHandle fadeOut;  // set while the backdrop fades out
    engine::TweenHandle noPopups;
    // Counts the showings, so a late activation or a second close of one showing is recognised.
    std::uint64_t showing_ = 0;
    bool handingOver_ = false;
};
