#pragma once

#include <string>

#include "platform/engine/Routine.h"
#include "wardrobe/ShopTutorial.h"

namespace Nilo {

// The garden's first lesson in clovers: the decorate button, the clover counter, the first set of
// the decoration shop, then a last word. It runs once: the profile remembers it was finished.
class CloverTutorial : public ShopTutorial {
public:
    engine::Ref<engine::GameObject> _CloverCurrency;
    engine::Ref<engine::Button> _Edit;
    engine::Ref<engine::GameObject> _DecorationSet;  // its first child is the first set

    engine::Ref<engine::Canvas> _CloverGroup, _ShopIconCanvas, _OutfitCanvas;

    // Under `parent`, hidden until the scene shows it.
    static CloverTutorial* Build(engine::GameObject* parent, engine::Button& edit,
                                 engine::GameObject& clovers, engine::GameObject& sets);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Begin();
    void DecorateButtonPressed();
    void PointAtCloverCounter();
    void PointAtFirstDecoration();
    void FirstDecorationPressed();
    void Finish();

    Hook edit_, action2_;
};

}  // namespace Nilo
