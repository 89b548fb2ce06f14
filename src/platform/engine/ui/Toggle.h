#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/engine/ui/UiEvent.h"

namespace engine {

// An on/off control; in a group, turning one on turns the others off first.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);
    // Shown while on (the check mark).
    Graphic* graphic() const { return graphic_; }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    ToggleGroup* ActiveGroup() const;
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

}  // namespace engine
