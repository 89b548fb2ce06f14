// The rate-us prompt in the game as the program starts it, with the review service and the
// address opener played by doubles.
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Config.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeStoreReview.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceError.h"
#include "player/PlayerProfile.h"
#include "rewards/GotSongAnimation.h"
#include "services/RateUs.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"

namespace {

using namespace engine::services;
using testing_support::RealGame;

constexpr const char* kReviewSong = "5b2f6c1e-9a4d-4e0b-8c7a-3f1d2e4b6a90";
constexpr const char* kRate = "PopupCanvas/PopupParent/RateUs/Frame/Rate";

enum class Review { Ok, LaunchFails, NoTicket };

struct Doubles {
    std::shared_ptr<FakeStoreReview> review = std::make_shared<FakeStoreReview>();
    std::shared_ptr<FakeUrlOpener> opener = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakeProductAnalytics> analytics = std::make_shared<FakeProductAnalytics>();
};

Doubles Install(Review review) {
    Doubles d;
    if (review == Review::NoTicket)
        d.review->script.Set("RequestReviewFlow", Reply::AtOnce().Failing(ServiceError("no")));
    if (review == Review::LaunchFails)
        d.review->script.Set("LaunchReviewFlow", Reply::AtOnce().Failing(ServiceError("no")));
    ServiceDoors::Set(d.review);
    ServiceDoors::Set(d.opener);
    ServiceDoors::Set(d.analytics);
    return d;
}

bool Owns(const char* id) {
    const auto& owned = Nilo::App::m_PlayerProfile->_SongsOwned;
    return std::ranges::find(owned, id) != owned.end();
}

bool PromptShown() {
    return testing_support::UiDriver::Find("PopupCanvas/PopupParent/RateUs") != nullptr;
}

bool GotSongShown() {
    auto registry = Nilo::ReferenceHolder::Instance();
    return registry->_GotSongAnimation && registry->_GotSongAnimation->gameObject()->activeInHierarchy();
}

void SetOwned(bool owned) {
    auto& songs = Nilo::App::m_PlayerProfile->_SongsOwned;
    std::erase(songs, std::string(kReviewSong));
    if (owned) songs.push_back(kReviewSong);
}

class RateUsRealGameTest : public testing_support::RealGameTest {};

TEST_F(RateUsRealGameTest, StarsSongAndReviewRoads) {
    for (int stars : {0, 2, 5})
        for (bool owned : {false, true})
            for (Review review : {Review::Ok, Review::LaunchFails, Review::NoTicket}) {
                SCOPED_TRACE("stars " + std::to_string(stars) + (owned ? " owned" : " not owned") +
                             " review " + std::to_string(static_cast<int>(review)));
                RealGame run;
                run.StartToHub();
                Doubles d = Install(review);
                SetOwned(owned);
                Nilo::ReferenceHolder::Instance()->OpenRateUs();
                run.StepSeconds(1.2);
                ASSERT_TRUE(PromptShown());
                EXPECT_TRUE(run.SeesText(owned ? "We're so glad you're here! How do you like Nilo's garden?"
                                               : "Rate Nilo's garden and a new song is yours, free!"))
                    << run.VisibleTextList();
                if (stars > 0)
                    ASSERT_TRUE(run.ui().Tap(std::string(kRate) + "/Star" + std::to_string(stars)));
                ASSERT_TRUE(run.ui().Tap(std::string(kRate) + "/Submit"));
                run.Step();

                const auto rated = d.analytics->EventsNamed("rate_us_rating");
                if (stars == 0) {
                    EXPECT_TRUE(PromptShown());
                    EXPECT_FALSE(Nilo::App::m_PlayerProfile->_HasRated);
                    EXPECT_TRUE(rated.empty());
                    EXPECT_EQ(Owns(kReviewSong), owned);
                    continue;
                }
                ASSERT_EQ(rated.size(), 1u);
                EXPECT_EQ(rated[0].properties["stars"], stars);
                EXPECT_TRUE(Nilo::App::m_PlayerProfile->_HasRated);
                const std::string store = Nilo::Config::Constants::storeURL;
                if (stars == 5) {
                    EXPECT_FALSE(PromptShown());
                    const auto storeOpened = std::ranges::count(d.opener->opened, store);
                    EXPECT_EQ(storeOpened, review == Review::Ok ? 0 : 1);
                    EXPECT_EQ(d.review->launchedTickets.size(), review == Review::NoTicket ? 0u : 1u);
                    run.StepSeconds(1.3);
                    EXPECT_EQ(Owns(kReviewSong), owned);
                    EXPECT_FALSE(GotSongShown());
                    run.StepSeconds(0.4);
                    EXPECT_TRUE(Owns(kReviewSong));
                    EXPECT_EQ(GotSongShown(), !owned);  // a song owned before is only played
                    EXPECT_EQ(std::ranges::count(d.opener->opened, store), storeOpened);
                } else {
                    EXPECT_TRUE(PromptShown());
                    EXPECT_TRUE(Owns(kReviewSong));  // at once
                    EXPECT_TRUE(d.opener->opened.empty());
                    EXPECT_FALSE(GotSongShown());
                    run.StepSeconds(0.5);
                    ASSERT_TRUE(run.SeesText("Thank you! What could we make better?"))
                        << run.VisibleTextList();
                    ASSERT_TRUE(run.TapText("Send"));
                    run.StepSeconds(1.2);
                    EXPECT_FALSE(PromptShown());
                    EXPECT_TRUE(GotSongShown());  // shown even though the song is owned by now
                }
            }
}

TEST_F(RateUsRealGameTest, TheFeedbackMailCarriesTheTypedTextAndTheDevice) {
    std::ofstream(game.DataFile("services.json")) << R"({"support_email":"help@tambrel.example"})";
    game.StartToHub();
    Doubles d = Install(Review::Ok);
    EXPECT_EQ(Nilo::RateUs::FeedbackBody("More songs")
                  .rfind("More songs\n\n\n------------Do not edit------------\nPlayer ID: " +
                             *Nilo::App::GetPlayerID() + "\nDevice: ",
                         0),
              0u);
    EXPECT_NE(Nilo::RateUs::FeedbackBody("").find("\nApp version: 0.1"), std::string::npos);

    Nilo::ReferenceHolder::Instance()->OpenRateUs();
    game.StepSeconds(1.2);
    ASSERT_TRUE(game.ui().Tap(std::string(kRate) + "/Star2"));
    ASSERT_TRUE(game.ui().Tap(std::string(kRate) + "/Submit"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.ui().Tap("PopupCanvas/PopupParent/RateUs/Frame/Feedback/Box"));
    game.host().TypeText("More songs");
    game.Step();
    ASSERT_TRUE(game.TapText("Send"));
    ASSERT_EQ(d.opener->opened.size(), 1u);
    EXPECT_EQ(d.opener->opened[0].rfind(
                  "mailto:help@tambrel.example?subject=Feedback&body=More%20songs%0A%0A%0A", 0),
              0u)
        << d.opener->opened[0];
    game.StepSeconds(1.5);  // the save a second after the change
    game.CloseWindow();

    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_TRUE((*stored)["_HasRated"].get<bool>());
    const auto& owned = (*stored)["_SongsOwned"];
    EXPECT_NE(std::find(owned.begin(), owned.end(), kReviewSong), owned.end());
}

}  // namespace
