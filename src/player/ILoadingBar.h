#pragma once

namespace Nilo {

// The title screen's loading bar as the account start-up moves it on.
class ILoadingBar {
public:
    // With add false the bar rises to value when that is more; with add true it becomes the
    // larger of its value and value, plus value.
    virtual void SetSliderVal(float value, bool add) = 0;

protected:
    ~ILoadingBar() = default;
};

}  // namespace Nilo
