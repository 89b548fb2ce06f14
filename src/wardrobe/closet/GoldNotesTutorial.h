#pragma once

#include "platform/engine/Routine.h"
#include "wardrobe/ShopTutorial.h"

class TabController;

namespace Nilo {

// The closet's first lesson in gold notes: the outfit tab, then the gold-note counter. It runs
// once: the profile remembers it was finished.
class GoldNotesTutorial : public ShopTutorial {
public:
    engine::Ref<engine::GameObject> _GoldNotes;
    engine::Ref<engine::Button> _Shop;
    engine::Ref<::TabController> _ShopTabs;

    engine::Ref<engine::Canvas> _CoinCanvas, _ShopIconCanvas;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Begin();
    void ShopPressed();
    void PointAtGoldNotes();
    void Finish();

    Hook shop_;
};

}  // namespace Nilo
