#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/system/StaticResets.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace Nilo {

// The settings slider of the word-search highlight opacity: it stores the value, rounded to two
// decimals, shows it as a percentage and tells every highlight. Before the profile is loaded it
// stores nothing.
class OpacityController : public engine::Component {
public:
    using OpacityChangeDelegate = std::function<void(float)>;
    static inline engine::Event<float> OnOpacityChanged;

    engine::Ref<engine::Slider> _Slider;
    engine::Ref<engine::Text> _Percent;

    void OpacityChange(float opacity);

    // The value to two decimals, halves to even (0.125 gives 0.12).
    static float Rounded(float opacity);
    // The rounded value as a percentage: 0.57 gives "57%".
    static std::string PercentText(float rounded);

    static void ResetStatics() { OnOpacityChanged.Clear(); }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Nilo
