// The decorated places' slots and controller: the slot questions, the saved choices in and out,
// the cheapest variations, the appear effect, and places read from data (the shipped ones too).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/system/Assets.h"
#include "platform/system/EnumNames.h"
#include "player/ContentCatalogue.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "wardrobe/decoration/DecorationController.h"
#include "wardrobe/decoration/DecorationPlace.h"

namespace {

using namespace engine;
using Nilo::App;
using Nilo::Decoration;
using Nilo::DecorationController;
using Nilo::DecorationItem;
using Nilo::DecorationPlace;
using Type = Nilo::Enums::ItemPurchaseType;

// A place of two slots: a bench of four options (two bought for clovers, one by an ad) and a
// fountain of two; and a slot with no record.
constexpr const char* kPlace = R"({
  "controller": "TestGarden", "background": "map/background",
  "slots": [
    {"id": "bench", "decoration": "rec-bench", "position": [1, 2], "zoom": 0.5, "appear": "PunchScale",
     "options": [{"guid": "b0", "picture": "ui/check"}, {"guid": "b1", "picture": "ui/check"},
                 {"guid": "b2", "picture": "ui/check"}, {"guid": "b3", "picture": "ui/check"}]},
    {"id": "fountain", "decoration": "rec-fountain", "position": [-3, 0], "appear": "Custom",
     "options": [{"guid": "f0", "picture": "ui/check"}, {"guid": "f1", "picture": "ui/check"}]},
    {"id": "rock", "position": [0, -4], "options": [{"guid": "r0", "picture": "ui/check"}]}
  ],
  "waypoints": [{"name": "gate", "position": [0, 0], "neighbours": ["pond"]}, {"name": "pond", "position": [4, 0]}],
  "start": "gate"
})";

// Fills only the id, the set name and the variations; the other fields of the record keep their
// defaults.
DecorationItem Record(std::string id, std::string set,
                      std::vector<DecorationItem::VariationInfo> variations) {
    DecorationItem item;
    item.Id = std::move(id);
    item.setName = std::move(set);
    item.variations = std::move(variations);
    return item;
}

class DecorationSlotsTest : public testing_support::EngineTest {
protected:
    DecorationSlotsTest() {
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        // The two clover variations of the bench both cost 30, which gives the tie the
        // cheapest-variation test needs, and the fountain's 45 comes next. The rock gets no record
        // on purpose.
        records = {Record("rec-bench", "bench",
                          {{"wood", "b0", "", 0, Type::Free},
                           {"stone", "b1", "", 30, Type::BuyClover},
                           {"swing", "b2", "", 0, Type::RV},
                           {"marble", "b3", "", 30, Type::BuyClover}}),
                   Record("rec-fountain", "fountain",
                          {{"plain", "f0", "", 0, Type::Free}, {"gold", "f1", "", 45, Type::BuyClover}})};
    }
    ~DecorationSlotsTest() override { App::m_PlayerProfile.reset(); }

    // Builds from the current records and profile, so saved choices must be in the profile before
    // this call. A second call points root at the new place without destroying the earlier one.
    DecorationController* BuildPlace(const char* json = kPlace) {
        root = DecorationPlace::Read(json, "test").Build(records);
        return root->GetComponent<DecorationController>();
    }
    // Looks in the place built last. BuildPlace has to come first and the id has to exist, since
    // nothing here checks for null.
    Decoration& Slot(const char* id) { return *root->Find(id)->GetComponent<Decoration>(); }
    // Gives one flag for each option, in slot order. It reads the option's own active flag, so a
    // hidden parent would not change the answer.
    static std::vector<bool> Shown(Decoration& slot) {
        std::vector<bool> shown;
        for (const auto& option : slot.options) shown.push_back(option->gameObject()->activeSelf());
        return shown;
    }
    void Own(std::initializer_list<const char*> ids) {
        for (const char* id : ids) App::m_PlayerProfile->_ItemsOwned.emplace_back(id);
    }
    Nilo::PlayerProfile& profile() { return *App::m_PlayerProfile; }

    std::vector<DecorationItem> records;
    GameObject* root = nullptr;
};

// Runs in three stages on one bench: counting, choosing, then hiding everything. The order
// matters, because the last stage relies on the choice left by the second.
TEST_F(DecorationSlotsTest, ASlotCountsItsOwnedOptionsAndShowsTheDefaultForAnUnknownId) {
    BuildPlace();
    Decoration& bench = Slot("bench");
    struct Case {
        std::vector<const char*> owned;  // added to the earlier ones
        int count;
        bool all;
    };
    // The free b0 counts without being in the profile, so the counts run 1, then 3 with b1 and b3,
    // then 4 with b2. Only the last makes all owned.
    const Case cases[] = {{{}, 1, false}, {{"b1", "b3"}, 3, false}, {{"b2"}, 4, true}};
    for (const Case& c : cases) {
        for (const char* id : c.owned) profile()._ItemsOwned.emplace_back(id);
        EXPECT_EQ(bench.CountOwnedItems(), c.count);
        EXPECT_EQ(bench.AllOwned(), c.all);
        EXPECT_EQ(bench.AllOwnedWithLogging(), c.all);
    }
    struct Choice {
        const char* id;
        std::vector<bool> shown;
        const char* active;
    };
    // The unknown id comes after b2 to show that it falls back to option 0 and does not keep the
    // earlier choice. b3 comes last and is the choice that Reset has to bring back below.
    const Choice choices[] = {{"b2", {false, false, true, false}, "b2"},
                              {"nothing-like-it", {true, false, false, false}, "b0"},
                              {"b3", {false, false, false, true}, "b3"}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.id);
        bench.SetOption(c.id);
        EXPECT_EQ(Shown(bench), c.shown);
        EXPECT_EQ(bench.GetActiveOptionGuid(), c.active);
        EXPECT_EQ(bench.Save(), (std::pair<std::string, std::string>{"bench", c.active}));
    }
    // Nothing shown: the default's id, and option 0 as the place to look at.
    for (const auto& option : bench.options) option->gameObject()->SetActive(false);
    // The last choice was b3, yet the answer is b0: with no option active the slot reports its
    // default, not what was chosen last.
    EXPECT_EQ(bench.GetActiveOptionGuid(), "b0");
    EXPECT_EQ(bench.GetActiveOption(), &bench.options[0]->gameObject()->transform);
    // Reset shows the last choice, b3, again even though each option was switched off by hand, and
    // it does not go back to the default.
    bench.Reset();
    EXPECT_EQ(Shown(bench), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(bench.GetSelectedSprites().size(), 1u);
}

TEST_F(DecorationSlotsTest, SavedChoicesComeBackAndThePlacesOtherSavedSlotsStay) {
    // Saved earlier: a bench, a slot this place no longer has, and a fountain option since removed.
    Nilo::PlayerDecoration saved;
    saved._Decorations.Set("bench", "b2");
    saved._Decorations.Set("old-swing", "s4");
    saved._Decorations.Set("fountain", "f9");
    // The entry is keyed by the controller name in the JSON and must be stored before the build,
    // which is when the choices are applied.
    profile()._PlayerDecorationData.Set("TestGarden", saved);
    auto* controller = BuildPlace();
    // The rock counts here too: a slot without a record is still part of the place, though its
    // choice is not saved.
    EXPECT_EQ(controller->_Decorations.size(), 3u);
    EXPECT_EQ(DecorationController::inst.get(), controller);
    EXPECT_EQ(Shown(Slot("bench")), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Shown(Slot("fountain")), (std::vector<bool>{true, false}));  // not an empty spot

    Slot("fountain").SetOption("f1");
    // Saving has to merge into the stored entry. Replacing it with this place's own slots would
    // lose old-swing, which no slot here can write back.
    controller->SaveAll();
    const auto& place = *profile()._PlayerDecorationData.Find("TestGarden");
    EXPECT_EQ(place._Decorations.Get("bench"), "b2");
    EXPECT_EQ(place._Decorations.Get("fountain"), "f1");
    EXPECT_EQ(place._Decorations.Get("old-swing"), "s4");
    EXPECT_FALSE(place._Decorations.Contains("rock"));  // no record: never saved

    // A second place of the same name shares the entry.
    GameObject* first = root;
    // The first place is still there when the second is built. The second shows f1 because SaveAll
    // put it in the profile, and it takes over as the current instance.
    auto* second = BuildPlace();
    EXPECT_EQ(Shown(Slot("fountain")), (std::vector<bool>{false, true}));
    EXPECT_NE(first, root);
    EXPECT_EQ(DecorationController::inst.get(), second);
}

// Ownership builds up over the cases. At first b1 and b3 tie at 30 and b1 wins as the earlier one;
// with b1 owned b3 follows at the same price. With the whole bench owned the fountain's f1 at 45
// is next, and after that nothing is left.
TEST_F(DecorationSlotsTest, TheCheapestVariationsLeftAreTheFirstOfEqualPrices) {
    auto* controller = BuildPlace();
    struct Case {
        std::vector<const char*> owned;
        const char* cloverGuid;  // empty: none left (price 0)
        const char* editSlot;    // null: none
    };
    const Case cases[] = {
        {{}, "b1", "bench"},      // the swing by ad costs 0 and is not Free
        {{"b1"}, "b3", "bench"},  // 30 again, the marble
        {{"b3", "b2"}, "f1", "fountain"},
        {{"f1"}, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cloverGuid);
        for (const char* id : c.owned) profile()._ItemsOwned.emplace_back(id);
        const auto cheapest = controller->GetLowestCostNotUnlocked();
        EXPECT_EQ(cheapest.guid, c.cloverGuid);
        // An empty guid comes with price 0, so a price of 0 here means that nothing is left to
        // buy, not that something is free.
        if (!*c.cloverGuid) {
            EXPECT_EQ(cheapest.price, 0);
        }
        Decoration* edit = controller->GetLowestCostEdit();
        // A null slot is turned into an empty string on both sides, so one comparison covers the
        // case with nothing left.
        EXPECT_EQ(edit ? edit->persistentID : std::string(), c.editSlot ? c.editSlot : "");
    }
    // Without a profile the question must still be answered, with price 0. This comes last because
    // profile() dereferences the pointer and could not be used afterwards.
    App::m_PlayerProfile.reset();
    EXPECT_EQ(controller->GetLowestCostNotUnlocked().price, 0);
}

// The second run starts while the option is still small. If it took the size of that moment as its
// goal, the option would end below 1 instead of at 2.
TEST_F(DecorationSlotsTest, AGrowAskedDuringAGrowEndsAtTheRestSize) {
    BuildPlace();
    GameObject* option = Slot("fountain").options[1]->gameObject();
    // The rest size is set before the component is added, and it differs from 1 so that a grow
    // which simply ends at 1 would fail the test.
    option->transform.localScale = {2, 2, 2};
    auto* grow = option->AddComponent<Nilo::CustomDecorationScale>();
    grow->Run();
    StepSeconds(0.05);
    EXPECT_LT(option->transform.localScale.x, 1);  // still small when the second run comes
    grow->Run();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(option->transform.localScale.x, 2);
}

TEST_F(DecorationSlotsTest, TheHighlightRemembersAndGivesBackTheMaterials) {
    auto* controller = BuildPlace();
    auto* sprite = Slot("bench").options[0]->GetComponent<SpriteRenderer>();
    // A shader name of the test's own makes it plain whether the sprite has its material back or
    // only one like the highlight's. Option 0 is used because it is the one shown when nothing was
    // saved.
    sprite->material.shader = "own";
    controller->SetupDecoration(Slot("bench"));
    EXPECT_EQ(controller->GetActiveDecoration(), &Slot("bench"));
    EXPECT_NE(sprite->material.shader, "own");
    // Giving the materials back must also empty the store.
    controller->ResetMaterials();
    EXPECT_EQ(sprite->material.shader, "own");
    EXPECT_TRUE(controller->spriteRendererMaterials.empty());
}

// The four texts fail in different ways: a slot with nothing but an id, two slots with the same
// id, a scenery entry with only a name, and text that is no JSON. One bad entry makes the whole
// place unreadable; its good slots are not kept.
TEST_F(DecorationSlotsTest, ABrokenPlaceShowsItsBackgroundAloneAndTouchesNoChoice) {
    // An empty entry is stored first, so the last check has something to find and can tell that no
    // build wrote a choice into it.
    profile()._PlayerDecorationData.Set("TestGarden", {});
    for (const char* broken :
         {R"({"controller": "TestGarden", "background": "map/background", "slots": [{"id": "a"}]})",
          R"({"controller": "TestGarden", "background": "map/background", "slots": [
               {"id": "a", "position": [0, 0], "options": [{"guid": "x", "picture": "p"}]},
               {"id": "a", "position": [1, 0], "options": [{"guid": "y", "picture": "p"}]}]})",
          R"({"controller": "TestGarden", "background": "map/background", "scenery": [{"name": "w"}],
              "slots": [{"id": "a", "position": [0, 0], "options": [{"guid": "x", "picture": "p"}]}]})",
          "not json"}) {
        SCOPED_TRACE(broken);
        const auto place = DecorationPlace::Read(broken, "broken.json");
        EXPECT_FALSE(place.readable);
        EXPECT_TRUE(log.Contains("broken.json cannot be read"));
        // Building an unreadable place still returns an object with a background, even for the
        // text that is not JSON and so names none. It has no controller, so callers must expect a
        // null one.
        GameObject* built = place.Build(records);
        EXPECT_FALSE(built->GetComponent<DecorationController>());
        EXPECT_TRUE(built->Find("Background"));
    }
    EXPECT_TRUE(profile()._PlayerDecorationData.Find("TestGarden")->_Decorations.empty());
}

TEST_F(DecorationSlotsTest, TheCalendarsLastDayGivesEachDailyGiftDecorationOnce) {
    // Added to the records alone, with no place built: the grant is a static call that works from
    // the records and the profile. The free g0 must not be given out.
    records.push_back(Record("rec-gift", "gift",
                             {{"plain", "g0", "", 0, Type::Free},
                              {"golden", "g1", "", 0, Type::DailyGift},
                              {"silver", "g2", "", 0, Type::DailyGift}}));
    // The gifts come in record order, and the third call finds none left, which the empty string
    // stands for.
    const std::vector<const char*> given = {"g1", "g2", ""};
    for (std::size_t i = 0; i < given.size(); ++i) {
        SCOPED_TRACE(i);
        const auto variation = DecorationController::GrantDailyGiftVariation(records);
        EXPECT_EQ(variation ? variation->guid : std::string(), given[i]);
        // The total goes 1, 2, 2: a call that gives nothing must not raise it.
        EXPECT_EQ(profile()._TotalDecorationsUnlocked, std::min<int>(static_cast<int>(i) + 1, 2));
    }
    for (const char* id : {"g1", "g2"}) EXPECT_EQ(std::ranges::count(profile()._ItemsOwned, id), 1) << id;
}

TEST_F(DecorationSlotsTest, TheShippedPlacesHaveUniqueNamesAndTheirOptionsInTheCatalogue) {
    const auto catalogue = Nilo::ContentCatalogue::Load(Assets::Path("content"));
    std::vector<std::string> names;
    // Goes through the members of the enum instead of a written list, so a world added there is
    // checked here as well.
    for (const auto& entry : EnumNames<Nilo::Enums::WorldScene>::Members()) {
        const auto world = entry.value;
        const auto place = DecorationPlace::Load(world);
        SCOPED_TRACE(std::string(DecorationPlace::FileOf(world)));
        ASSERT_TRUE(place.readable);
        // Saved choices are stored under the controller name. Two places with one name would share
        // an entry, which is why the names are also checked for repeats at the end.
        EXPECT_EQ(place.controller, std::string(EnumNames<Nilo::Enums::WorldScene>::ToName(world)));
        names.push_back(place.controller);
        std::vector<std::string> slotIds;
        for (const auto& slot : place.slots) {
            slotIds.push_back(slot.id);
            // The shipped places are held to more than the test place: each of their slots needs a
            // record, so one like the rock would fail here.
            auto record = std::ranges::find(catalogue.decorations, slot.decoration, &DecorationItem::Id);
            ASSERT_NE(record, catalogue.decorations.end()) << slot.id;
            // Asserted before the loop because the loop uses one index for both lists. The order
            // counts too: variation i has to describe option i, not just appear somewhere in the
            // record.
            ASSERT_EQ(record->variations.size(), slot.options.size()) << slot.id;
            for (std::size_t i = 0; i < slot.options.size(); ++i)
                EXPECT_EQ(record->variations[i].guid, slot.options[i].guid) << slot.id;
        }
        // Sorted first because adjacent_find sees only equal neighbours.
        std::ranges::sort(slotIds);
        EXPECT_EQ(std::ranges::adjacent_find(slotIds), slotIds.end());
        // She starts on the walk and every waypoint leads somewhere.
        EXPECT_FALSE(place.start.empty());
        for (const auto& point : place.waypoints) EXPECT_FALSE(point.neighbours.empty()) << point.name;
    }
    std::ranges::sort(names);
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end());
    // Nothing hands out a calendar decoration yet: none is offered that way.
    for (const auto& record : catalogue.decorations)
        for (const auto& variation : record.variations)
            EXPECT_NE(variation.purchaseType, Type::DailyGift) << variation.variationName;
}

// Reads the shipped garden and catalogue, so a change of content alone, such as a raised price or
// a removed slot, can make it fail.
TEST_F(DecorationSlotsTest, TheGardenOffersWhatANewPlayerCanBuyInEveryWayOfComingIn) {
    const auto catalogue = Nilo::ContentCatalogue::Load(Assets::Path("content"));
    const auto garden = DecorationPlace::Load(Nilo::Enums::WorldScene::Garden);
    EXPECT_GE(garden.slots.size(), 4u);
    int fourWay = 0, byAd = 0, withinReach = 0;
    std::vector<Nilo::Enums::DecorationAppearEffect> effects;
    for (const auto& slot : garden.slots) {
        // The comparison adds 1 when true, so this counts the slots with exactly four options.
        fourWay += slot.options.size() == 4;
        effects.push_back(slot.appear);
        const auto& record = *std::ranges::find(catalogue.decorations, slot.decoration, &DecorationItem::Id);
        // The first option is what a slot falls back to when nothing valid is saved, so it has to
        // be free for a player who owns nothing.
        EXPECT_EQ(record.variations.front().purchaseType, Type::Free) << slot.id;
        for (const auto& variation : record.variations) {
            byAd += variation.purchaseType == Type::RV;
            // The shop opens at 50 clovers: a first purchase is in reach there.
            withinReach += variation.purchaseType == Type::BuyClover && variation.price <= 50;
        }
    }
    EXPECT_GE(fourWay, 1);
    EXPECT_EQ(byAd, 1);
    EXPECT_GE(withinReach, 3);
    // Each of these three effects must be used by at least one garden slot, so that all of them
    // can be seen in the first place.
    for (auto effect :
         {Nilo::Enums::DecorationAppearEffect::None, Nilo::Enums::DecorationAppearEffect::PunchScale,
          Nilo::Enums::DecorationAppearEffect::Custom})
        EXPECT_NE(std::ranges::find(effects, effect), effects.end());
    // The garden must have strictly more slots than either of the other two, so adding slots there
    // may call for more in the garden.
    for (auto world : {Nilo::Enums::WorldScene::Greenhouse, Nilo::Enums::WorldScene::Treehouse})
        EXPECT_LT(DecorationPlace::Load(world).slots.size(), garden.slots.size());
}

}  // namespace
