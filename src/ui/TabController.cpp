/*
 * Switches between panels matched to tab buttons by index. Clicks and the ChangeTab overloads all
 * go through Switch, which restyles the old and new tabs, swaps the panels and records the index
 * in prevIndex. The click sound and TabChanged follow only when Switch reports a change.
 */
#include "ui/TabController.h"

#include <algorithm>

#include "app/ExtensionMethods.h"
#include "hub/music/MusicController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

using namespace engine;

namespace {
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    // An index outside the list gives null, so there may be more tabs than panels or the reverse.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}
Image* TabImage(Button* tab) {
    return tab ? tab->GetComponent<Image>() : nullptr;
}
}  // namespace

void TabController::Awake() {
    // Each listener captures its own copy of i, so a button keeps the index it had here even if
    // the list changes later.
    for (int i = 0; i < static_cast<int>(_Tabs.size()); ++i)
        if (Button* tab = _Tabs[i].get()) tab->onClick.AddListener(*this, [this, i] { ChangeTab(i, true); });
}

bool TabController::Switch(int index) {
    if (index == prevIndex) return false;
    if (GameObject* previous = At(_Panels, prevIndex)) previous->SetActive(false);
    if (Image* image = TabImage(At(_Tabs, prevIndex))) {
        // A bar whose tabs each carry their own picture sets no sprites and keeps them.
        if (_NonSelected) image->SetSprite(_NonSelected);
        // Hiding here only makes the image transparent; the tab object stays active, unlike in
        // ShowHideTab.
        image->SetColor(_HideNonSelected ? Color(0, 0, 0, 0) : Color::white());
    }
    GameObject* panel = At(_Panels, index);
    if (panel) panel->SetActive(true);
    Button* tab = At(_Tabs, index);
    if (Image* image = TabImage(tab)) {
        if (_Selected) image->SetSprite(_Selected);
        image->SetColor(Color::white());
    }
    if (_Scroll && panel) _Scroll->SetContent(RectTransform::Of(panel));
    if (_SelectedEffect && tab)
        Nilo::ExtensionMethods::ReparentWithSameLocalProperties(*_SelectedEffect, *tab->gameObject());
    // Recorded even when nothing has this index: with 3 tabs, index 5 hides the current panel and
    // shows none.
    prevIndex = index;
    return true;
}

void TabController::ChangeTab(int index) {
    if (Switch(index) && TabChanged) TabChanged(index);
}

void TabController::ChangeTab(int index, bool doButtonClick) {
    ChangeTab(index, doButtonClick, true);
}

void TabController::ChangeTab(int index, bool doButtonClick, bool doAnalytic) {
    if (!Switch(index)) return;
    if (doButtonClick)
        if (auto music = Nilo::MusicController::Instance())
            music->PlaySoundEffect(Nilo::Enums::SoundEffects::ButtonClick);
    // Runs after prevIndex is updated, so a listener that reads it sees the new tab.
    if (doAnalytic && TabChanged) TabChanged(index);
}

void TabController::ShowHideTab(int index, bool state) {
    if (Button* tab = At(_Tabs, index)) tab->gameObject()->SetActive(state);
}

void TabController::AddTab(Button* tab) {
    // A new tab's index is the old list size, so its panel has to be added at the same place in
    // _Panels.
    if (tab && std::none_of(_Tabs.begin(), _Tabs.end(), [&](const Ref<Button>& t) { return t.get() == tab; }))
        _Tabs.emplace_back(tab);
}

void TabController::AddPanel(GameObject* panel) {
    if (panel && std::none_of(_Panels.begin(), _Panels.end(),
                              [&](const Ref<GameObject>& p) { return p.get() == panel; }))
        _Panels.emplace_back(panel);
}
