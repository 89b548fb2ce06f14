#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Sprite.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace engine

// A tab bar: one panel per tab button, shown one at a time. The first tab counts as selected at
// the start, so changing to tab 0 then does nothing.
class TabController : public engine::Component {
public:
    engine::SpriteHandle _Selected, _NonSelected;
    engine::Ref<engine::ScrollRect> _Scroll;
    bool _HideNonSelected = false;
    engine::Ref<engine::RectTransform> _SelectedEffect;
    std::vector<engine::Ref<engine::GameObject>> _Panels;
    std::vector<engine::Ref<engine::Button>> _Tabs;
    std::function<void(int)> TabChanged;
    int prevIndex = 0;

    // Without a sound.
    void ChangeTab(int index);
    // With the click sound when asked (and a music controller exists).
    void ChangeTab(int index, bool doButtonClick);
    // As above; TabChanged only when doAnalytic is set.
    void ChangeTab(int index, bool doButtonClick, bool doAnalytic);
    void ShowHideTab(int index, bool state);
    // Appended when not yet listed; a tab added so gets no click action.
    void AddTab(engine::Button* tab);
    void AddPanel(engine::GameObject* panel);

protected:
    void Awake() override;

private:
    // False when the index is already selected.
    bool Switch(int index);
};
