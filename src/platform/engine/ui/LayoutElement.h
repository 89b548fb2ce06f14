/*
 * Holds six sizes and an ignore flag that the layout code reads through two interfaces. A setter
 * writes its field and marks the object's layout for rebuild. Enabling and disabling mark it too,
 * since a disabled element no longer counts when sizes are read.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ui/LayoutInterfaces.h"

namespace engine {

// Sizes set by hand for the layout group above; they win over what the object's graphics ask for.
class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool on);
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    // Beats the default priority of 0, so a size of zero or more set here wins. A negative size is
    // passed over, and lower priorities answer for it.
    int layoutPriority() const override { return 1; }
    void SetMinWidth(float v) { Set(minWidth_, v); }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Set(float& field, float v);
    void SetDirty();

    bool ignoreLayout_ = false;
    // Until set, each size is -1 and leaves the answer to the object's other elements.
    float minWidth_ = -1, preferredWidth_ = -1, flexibleWidth_ = -1;
    float minHeight_ = -1, preferredHeight_ = -1, flexibleHeight_ = -1;
};

}  // namespace engine
