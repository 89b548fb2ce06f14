// The first-run onboarding popup as the hub builds it: the name rule with its two messages, and the
// first outfit tried on, given and worn (what reaches the disk: OnboardingRealGameTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/App.h"
#include "app/HubTest.h"
#include "app/LocalizationManager.h"
#include "hub/onboarding/NewUserDetails.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "player/PlayerProfile.h"
#include "wardrobe/OutfitPiece.h"

namespace {

// Drives the first-run popup on the hub fixture and checks its widgets, the greeting and the
// profile held in memory. Each test starts with Open, which puts a new, separately numbered copy
// into the popup member; Path, Shown and Read then work on that copy. Taps need the whole path
// under PopupCanvas, which Path builds, while lookups take the path below the popup. The outfit
// panel follows only after an accepted name, so the outfit tests first type and confirm a valid
// one.
constexpr const char* kLengthHelp = "Name must be between 6 - 25 characters.";
constexpr const char* kNotAvailable = "That's not available!";

class OnboardingTest : public testing_support::HubTest {
protected:
    // A new player's popup, made afresh and shown as the map shows it.
    Nilo::NewUserDetails& Open() {
        // An accepted name from an earlier row would stay in the profile and spoil the next row's
        // check that nothing is stored, so each opening empties it.
        profile()._User.Username.clear();
        // The Ref is false before the first opening and again once a popup has gone, so only a
        // copy that still exists is removed here.
        if (popup) {
            popup->SetActive(false);  // closed: the presenter hands over
            engine::Destroy(popup.get());
        }
        popup = Nilo::NewUserDetails::Build(registry->_NewUserDetails->parent());
        // The number gives each copy its own path, such as Onboarding2 for the second, so a tap
        // cannot land on the copy before it.
        popup->name = "Onboarding" + std::to_string(++made);
        registry->OpenPopup(popup.get(), true, 0.8f);
        // Opening may take some steps, so up to 60 are allowed. The loop itself reports nothing on
        // a timeout; the caller's next assertion fails instead.
        for (int i = 0; i < 60 && !popup->activeInHierarchy(); ++i) Step();
        return *popup->GetComponent<Nilo::NewUserDetails>();
    }
    std::string Path(const std::string& tail) const {
        return "PopupCanvas/PopupParent/" + popup->name + "/" + tail;
    }
    // A missing object and a hidden one, or one under a hidden parent, all give false. A misspelt
    // path therefore also passes an EXPECT_FALSE.
    bool Shown(const std::string& tail) const {
        auto* found = popup ? popup->Find(tail) : nullptr;
        return found && found->activeInHierarchy();
    }
    // Needs a live popup, unlike Shown. It reads the text without asking whether it is visible,
    // which is why the refusal rows check Shown as well.
    std::string Read(const std::string& tail) const {
        auto* found = popup->Find(tail);
        auto* text = found ? found->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    engine::Ref<engine::GameObject> popup;
    int made = 0;
};

struct NameCase {
    const char* name;
    std::string typed;
    const char* help;  // null: the name is taken
};

TEST_F(OnboardingTest, TheNameRuleTakesTrimmedNamesOfSixToTwentyFiveAndSaysWhyItRefuses) {
    // The rows pin both ends of the range: 6 and 25 pass, 5 and 26 do not. Length is taken from
    // the text as typed: six blanks count 6 and get past the length rule, and are then refused
    // with the other message.
    const NameCase cases[] = {
        {"five letters", "Maple", kLengthHelp},
        {"six letters", "Maple1", nullptr},
        {"twenty-five", std::string(25, 'k'), nullptr},
        {"twenty-six", std::string(26, 'k'), kLengthHelp},
        {"six blanks: long enough, but blank", "      ", kNotAvailable},
        {"five blanks and a letter: one letter once trimmed", "     a", kNotAvailable},
        {"the blocked number inside letters", "abc198964xyz", kNotAvailable},
        {"the blocked word in capitals", "MyVAGINAName", kNotAvailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Nilo::NewUserDetails& details = Open();
        ASSERT_TRUE(Shown("Frame/Name"));
        details._Field->SetText(c.typed);
        ASSERT_TRUE(ui.Tap(Path("Frame/Name/Confirm")));
        Step();
        // The expected message also picks the branch: a text means refusal, null means the name
        // goes through to the outfits.
        if (c.help) {
            EXPECT_EQ(Read("Frame/Name/Help"), c.help);
            EXPECT_TRUE(Shown("Frame/Name/Help"));
            EXPECT_TRUE(Shown("Frame/Name/HelpImg"));
            EXPECT_TRUE(Shown("Frame/Name")) << "the panel stays";
            EXPECT_FALSE(Shown("Outfit"));
            EXPECT_TRUE(profile()._User.Username.empty()) << "nothing is stored";
        } else {
            // The accepted rows have no outer blanks, so the trimmed name that is stored equals
            // the typed one.
            EXPECT_EQ(profile()._User.Username, c.typed);
            EXPECT_FALSE(Shown("Frame/Name"));
            EXPECT_TRUE(Shown("Outfit"));
            EXPECT_EQ(Read("Frame/NiloText"), "Hi, " + c.typed + "!");
        }
    }
}

TEST_F(OnboardingTest, NilosGreetingIsTheChosenLanguagesWithTheNameAsTyped) {
    struct Case {
        Nilo::Language language;
        std::string typed, greeting;
    };
    // The last row has braces in the name: "{1}" must come out as typed and not be filled in as a
    // placeholder of the greeting.
    const Case cases[] = {
        {Nilo::Language::ja, "Maple1", "こんにちは、Maple1！"},
        {Nilo::Language::fr, "Maple1", "Coucou Maple1 !"},
        {Nilo::Language::en, "Maple {1}", "Hi, Maple {1}!"},
    };
    auto* localization = Nilo::LocalizationManager::Instance().get();
    ASSERT_NE(localization, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.greeting);
        localization->ChangeLanguage(c.language);
        Nilo::NewUserDetails& details = Open();
        details._Field->SetText(c.typed);
        ASSERT_TRUE(ui.Tap(Path("Frame/Name/Confirm")));
        Step();
        EXPECT_EQ(Read("Frame/NiloText"), c.greeting);
    }
    // The language belongs to the shared localization object, and other tests here compare English
    // texts.
    localization->ChangeLanguage(Nilo::Language::en);
}

TEST_F(OnboardingTest, TheCounterFollowsTheTypedLengthAndARandomNamePasses) {
    Nilo::NewUserDetails& details = Open();
    details._Field->SetText("Fern");
    EXPECT_EQ(Read("Frame/Name/CharacterCount"), "4/25");
    EXPECT_FALSE(Shown("Frame/Name/HelpImg")) << "no verdict before the first try";
    ASSERT_TRUE(ui.Tap(Path("Frame/Name/RandomName")));
    // The drawn name is not known beforehand, so it is read back from the field and the counter is
    // worked out from it: nine letters must give "9/25".
    const std::string drawn = details._Field->text();
    EXPECT_EQ(Read("Frame/Name/CharacterCount"), std::to_string(drawn.size()) + "/25");
    EXPECT_TRUE(Shown("Frame/Name/HelpImg"));
    ASSERT_TRUE(ui.Tap(Path("Frame/Name/Confirm")));
    Step();
    EXPECT_EQ(profile()._User.Username, drawn);
}

TEST_F(OnboardingTest, OfTwoOutfitsTriedOnlyTheLastIsGivenAndWorn) {
    Nilo::NewUserDetails& details = Open();
    details._Field->SetText("Willow Brook");
    ASSERT_TRUE(ui.Tap(Path("Frame/Name/Confirm")));
    Step();
    ASSERT_TRUE(Shown("Outfit"));
    auto* outfit = popup->Find("Outfit")->GetComponent<Nilo::NiloFirstOutfit>();
    ASSERT_TRUE(outfit->_EverydayWear && outfit->_FloralSleeveless);
    // The ids are copied because the outfit component goes with the popup, and they are compared
    // after that.
    const std::string floralId = outfit->_FloralSleeveless->Id;
    const std::string teddyId = outfit->_EverydayWear->Id;

    // Confirming before choosing points at the cards and gives nothing.
    ASSERT_TRUE(ui.Tap(Path("Outfit/Done")));
    Step();
    EXPECT_TRUE(Shown("Outfit/Hand"));

    ASSERT_TRUE(ui.Tap(Path("Outfit/EverydayWear")));
    Step();
    EXPECT_FALSE(Shown("Outfit/Hand"));
    EXPECT_TRUE(Shown("Outfit/EverydayWear/Outline"));
    EXPECT_EQ(Read("Frame/NiloText"), "These overalls are so comfy! Perfect for every day.");
    // This pointer is good only while the popup lives, so its last use comes before the final tap
    // on Done.
    auto* nilo = popup->Find("Frame/Nilo")->GetComponent<engine::SkeletonComponent>();
    EXPECT_EQ(nilo->Shown("outfit"), "art/nilo/clothing/o_linen_teddy_overalls");
    EXPECT_EQ(profile()._NiloSkins.Outfit, "o_nilos_outfit") << "a try-on stores nothing";

    ASSERT_TRUE(ui.Tap(Path("Outfit/FloralSleeveless")));
    Step();
    // The outline must move with the choice: with two cards tried, only the latest stays marked.
    EXPECT_FALSE(Shown("Outfit/EverydayWear/Outline"));
    EXPECT_TRUE(Shown("Outfit/FloralSleeveless/Outline"));
    EXPECT_EQ(nilo->Shown("outfit"), "art/nilo/clothing/o_floral_sleeveless_dress");

    ASSERT_TRUE(ui.Tap(Path("Outfit/Done")));
    Step();
    const auto& owned = profile()._ItemsOwned;
    EXPECT_EQ(std::count(owned.begin(), owned.end(), floralId), 1);
    EXPECT_EQ(std::count(owned.begin(), owned.end(), teddyId), 0);
    EXPECT_EQ(profile()._NiloSkins.Outfit, "o_floral_sleeveless_dress");
    EXPECT_FALSE(popup) << "the popup goes";
}

TEST_F(OnboardingTest, AnOutfitAlreadyOwnedIsNotAddedTwice) {
    Nilo::NewUserDetails& details = Open();
    details._Field->SetText("Willow Brook");
    ASSERT_TRUE(ui.Tap(Path("Frame/Name/Confirm")));
    Step();
    auto* outfit = popup->Find("Outfit")->GetComponent<Nilo::NiloFirstOutfit>();
    const std::string teddy = outfit->_EverydayWear->Id;
    // The id is added after the popup opened and before Done, so the check for an owned piece must
    // look at the profile at the time of giving.
    profile()._ItemsOwned.push_back(teddy);  // a merge brought it in meanwhile
    ASSERT_TRUE(ui.Tap(Path("Outfit/EverydayWear")));
    ASSERT_TRUE(ui.Tap(Path("Outfit/Done")));
    Step();
    const auto& owned = profile()._ItemsOwned;
    EXPECT_EQ(std::count(owned.begin(), owned.end(), teddy), 1);
    EXPECT_EQ(profile()._NiloSkins.Outfit, "o_linen_teddy_overalls");
}

}  // namespace
