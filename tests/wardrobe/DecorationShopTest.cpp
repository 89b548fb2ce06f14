// The decoration scene's decorate button (the clover gate and its badge) and the shop's set rows.
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "ui/UiBuild.h"
#include "wardrobe/decoration/DecorationController.h"
#include "wardrobe/decoration/DecorationPlace.h"
#include "wardrobe/decoration/DecorationShop.h"

namespace {

using namespace engine;
using Nilo::App;
using Nilo::DecorationItem;
using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;
using Type = Nilo::Enums::ItemPurchaseType;

// The option guids b0 to b3 repeat the guids of the fixture's bench record, in the same order. A
// change to one list has to be made in the other as well.
constexpr const char* kPlace = R"({
  "controller": "ShopTest", "background": "map/background",
  "slots": [
    {"id": "bench", "decoration": "rec-bench", "position": [0, 0],
     "options": [{"guid": "b0", "picture": "ui/check"}, {"guid": "b1", "picture": "ui/check"},
                 {"guid": "b2", "picture": "ui/check"}, {"guid": "b3", "picture": "ui/check"}]}
  ]
})";

class DecorationShopTest : public testing_support::EngineTest {
protected:
    DecorationShopTest() {
        // The profile hangs on a static pointer, so each test starts with a fresh one and the
        // destructor drops it. Owned items and clovers of one test cannot reach the next.
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        DecorationItem bench;
        bench.Id = "rec-bench";
        bench.setName = "bench";
        // The free b0 counts as owned from the start, the two clover prices (30 and 45) give the
        // badge two thresholds, and the swing costs 0 clovers but is got another way.
        bench.variations = {{"wood", "b0", "", 0, Type::Free},
                            {"stone", "b1", "", 30, Type::BuyClover},
                            {"swing", "b2", "", 0, Type::RV},
                            {"marble", "b3", "", 45, Type::BuyClover}};
        records = {bench};
        canvas = Nilo::UiBuild::RootCanvas("Canvas", 0)->gameObject();
    }
    ~DecorationShopTest() override { App::m_PlayerProfile.reset(); }

    // Builds the place on the first call and hands back the same bench afterwards, so the loops
    // can call it in each round. The records must be filled by then.
    Nilo::Decoration& Bench() {
        if (!place) place = Nilo::DecorationPlace::Read(kPlace, "shop.json").Build(records);
        return *place->Find("bench")->GetComponent<Nilo::Decoration>();
    }
    // Adds to what is already owned and does not look for duplicates; ownership grows from one
    // case to the next within a test.
    void Own(const std::vector<const char*>& ids) {
        for (const char* id : ids) App::m_PlayerProfile->_ItemsOwned.emplace_back(id);
    }

    std::vector<DecorationItem> records;
    GameObject* canvas = nullptr;
    GameObject* place = nullptr;
};

TEST_F(DecorationShopTest, TheDecorateButtonOpensAtFiftyCloversOrAfterTheCloverLesson) {
    struct Case {
        int clovers;
        bool lessonDone;
        Nilo::Enums::WorldScene world;
        bool open;
    } cases[] = {
        {49, false, Nilo::Enums::WorldScene::Garden, false},
        {50, false, Nilo::Enums::WorldScene::Garden, true},
        {49, true, Nilo::Enums::WorldScene::Garden, true},
        {0, true, Nilo::Enums::WorldScene::Treehouse, true},
        {49, false, Nilo::Enums::WorldScene::Greenhouse, false},
        {120, false, Nilo::Enums::WorldScene::Greenhouse, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clovers) + (c.lessonDone ? " after the lesson" : ""));
        App::m_PlayerProfile->_CloverTutorial = c.lessonDone;
        // Clovers and lesson are set before the holder exists, because the lock is checked right
        // after the build with no further change of currency.
        EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, c.clovers, false);
        Nilo::BackgroundHolder* holder = nullptr;
        GameObject* shop = nullptr;
        Button* decorate = nullptr;
        {
            BuildScope scope;
            decorate =
                Nilo::UiBuild::PushButton(canvas, "Decorate", "decoration/button_decorate", {}, {200, 200});
            // The lock has to stay the button's first child: the check below finds it by
            // GetChild(0).
            Nilo::UiBuild::Picture(decorate->gameObject(), "Lock", "decoration/lock", {}, {80, 80});
            shop = Nilo::UiBuild::Rect(canvas, "Shop", {}, {10, 10})->gameObject();
            auto* panel = shop->AddComponent<Nilo::DecorationShopAnimation>();
            panel->_ObjToDeactivate = shop;
            // The shop starts hidden, so finding it active after the click proves that the click
            // opened it.
            shop->SetActive(false);
            holder = GameObject::Create("Holder")->AddComponent<Nilo::BackgroundHolder>();
            holder->_DecorateBtn = decorate;
            holder->_DecorationUI = panel;
        }
        EXPECT_EQ(decorate->gameObject()->GetChild(0)->activeSelf(), !c.open);  // the lock
        decorate->onClick.Invoke();
        EXPECT_EQ(shop->activeSelf(), c.open);
        // Each case builds its own button, shop and holder. The old ones are destroyed and a frame
        // is stepped before the next case puts new ones on the same canvas.
        Destroy(holder->gameObject());
        Destroy(decorate->gameObject());
        Destroy(shop);
        Step();
    }
}

// With nothing bought the free option alone gives 1/4 and a slider at 0.25; b1 makes it 2/4 and
// 0.5. Once b2 and b3 are added all four are owned, and the complete mark takes the counter's
// place.
TEST_F(DecorationShopTest, ASetRowCountsItsOwnedOptions) {
    GameObject* rowObject = Nilo::ShopItem::Build(canvas);
    auto* row = rowObject->GetComponent<Nilo::ShopItem>();
    auto* contents = canvas->AddComponent<Nilo::SetupDecoration>();
    struct Case {
        std::vector<const char*> owned;  // added to the earlier ones
        bool complete;
        const char* counter;
        float slider;
    } cases[] = {{{}, false, "1/4", 0.25f}, {{"b1"}, false, "2/4", 0.5f}, {{"b2", "b3"}, true, nullptr, 1}};
    for (const Case& c : cases) {
        Own(c.owned);
        contents->UpdateShopItemOwnedCount(Bench(), *row);
        EXPECT_EQ(row->_ItemComplete->activeSelf(), c.complete);
        EXPECT_EQ(row->_ItemCounter->gameObject()->activeSelf(), !c.complete);
        // A null counter stands for the complete row, whose text and slider are not compared.
        if (c.counter) {
            EXPECT_EQ(row->_ItemCounter->text(), c.counter);
            EXPECT_FLOAT_EQ(row->_ProgressSlider->value(), c.slider);
        }
    }
}

// With nothing bought the threshold is 30, so 29 hides the badge and 30 shows it. Owning b1 moves
// the threshold to 45. Owning b3 too leaves no clover variation, so even 1000 clovers show
// nothing, although the swing is still not owned.
TEST_F(DecorationShopTest, TheBadgeShowsWhileTheCheapestCloverVariationIsAffordable) {
    // Called only to build the place before the button component is added; the returned bench is
    // not needed.
    Bench();
    GameObject* badge =
        Nilo::UiBuild::Picture(canvas, "Badge", "decoration/badge", {}, {40, 40})->gameObject();
    {
        BuildScope scope;
        canvas->AddComponent<Nilo::DecorationButton>()->_Badge = badge;
    }
    struct Case {
        std::vector<const char*> owned;
        int clovers;
        bool shown;
    } cases[] = {{{}, 29, false}, {{}, 30, true}, {{"b1"}, 30, false}, {{}, 45, true}, {{"b3"}, 1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clovers);
        // Ownership has to be added before the currency is set, since setting it brings the
        // re-check. The third case sets 30 again after 30, so the badge must be re-checked even
        // when the amount stays the same.
        Own(c.owned);
        EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, c.clovers, false);  // the change re-checks
        EXPECT_EQ(badge->activeSelf(), c.shown);
    }
}

}  // namespace
