#pragma once

#include "platform/engine/Component.h"
#include "ui/AnimationParent.h"

namespace Nilo {

// On the studio panel: tells the studio when the panel shows and hides.
class Studio : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The studio panel's opening and closing.
class SongSelectAnimation : public AnimationParent {
public:
    void Open() override;
    void Close() override;
};

}  // namespace Nilo
