#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Clipboard.h"
#include "platform/services/FakeDeviceInfo.h"
#include "platform/services/FakeGameBackend.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"
#include "services/ExternalLinks.h"
#include "services/RemoteConfigValues.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using engine::services::ServiceDoors;
using Nilo::ExternalLinks;
using Type = Nilo::Enums::SocialLinkType;

class ExternalLinksTest : public testing_support::EngineTest {
protected:
    ExternalLinksTest() {
        engine::services::ServiceSettings settings;
        settings.Set("facebook_page_id", "1234567");
        settings.Set("instagram_handle", "nilo.garden");
        settings.Set("x_screen_name", "nilo game");
        settings.Set("support_email", "help@tambrel.example");
        ServiceDoors::Set(std::move(settings));
        ServiceDoors::Set(opener);
        // The game's clock is stopped: the web fallback waits in real seconds all the same.
        Time::SetTimeScale(0);
        links = GameObject::Create("ExternalLinks")->AddComponent<ExternalLinks>();
    }
    ~ExternalLinksTest() override { Time::SetTimeScale(1); }

    std::shared_ptr<engine::services::FakeUrlOpener> opener =
        std::make_shared<engine::services::FakeUrlOpener>();
    ExternalLinks* links;
    int rewards = 0;
};

TEST_F(ExternalLinksTest, PagesOpenByAppFirstAndByWebOnlyWhenTheGameStays) {
    struct Case {
        const char* name;
        bool appTakesOver;
        std::vector<std::string> web;
    } cases[] = {
        {"app taken over", true, {}},
        {"no app", false, {"https://www.facebook.com/1234567"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opener->opened.clear();
        opener->refused.clear();
        rewards = 0;
        links->OpenSocialLink(Type::Facebook, [this] { ++rewards; });
        EXPECT_EQ(opener->refused, std::vector<std::string>{"fb://page/?id=1234567"});
        StepSeconds(0.5);
        if (c.appTakesOver) host().GoToBackground();
        StepSeconds(0.4);
        EXPECT_TRUE(opener->opened.empty());
        StepSeconds(0.2);
        EXPECT_EQ(opener->opened, c.web);
        EXPECT_EQ(rewards, 0);
        if (c.appTakesOver) {
            host().ReturnFromBackground();
        } else {
            host().Focus(false);  // the browser takes the window's focus
            host().Focus(true);
        }
        EXPECT_EQ(rewards, 1);
        host().GoToBackground();
        host().ReturnFromBackground();
        EXPECT_EQ(rewards, 1);  // once
    }
}

TEST_F(ExternalLinksTest, AnEarlierTripOutDoesNotStopTheNextFallback) {
    links->OpenSocialLinkWithoutCallback(Type::Instagram);
    host().GoToBackground();
    host().ReturnFromBackground();
    StepSeconds(1.1);
    links->OpenTwitterLinkWithoutCallback();
    StepSeconds(1.1);
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://x.com/nilo%20game"}));
    links->OpenInstagramLinkWithoutCallback();
    StepSeconds(1.1);
    EXPECT_EQ(opener->opened.back(), "https://www.instagram.com/nilo.garden");
}

TEST_F(ExternalLinksTest, TheChatLinkOpensTwiceWhenTheGameStays) {
    links->OpenDiscordLinkWithoutCallback();
    StepSeconds(1.1);
    const std::string chat = Nilo::RemoteConfigValues.DiscordURL;
    EXPECT_EQ(opener->opened, (std::vector<std::string>{chat, chat}));
}

TEST_F(ExternalLinksTest, OnlyTheLastPendingRewardRunsAndOnlyWhileItsScreenExists) {
    int first = 0;
    links->OpenSocialLink(Type::Facebook, [&] { ++first; });
    links->OpenSocialLink(Type::X, [this] { ++rewards; });
    host().GoToBackground();
    host().ReturnFromBackground();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(rewards, 1);

    GameObject* panel = GameObject::Create("ShopRow");
    links->OpenSocialLink(
        Type::Facebook, [this] { ++rewards; }, panel);
    Destroy(panel);
    StepFrames(1);
    host().GoToBackground();
    host().ReturnFromBackground();
    EXPECT_EQ(rewards, 1);

    links->OpenSocialLinkWithoutCallback(Type::Facebook);
    host().GoToBackground();
    host().ReturnFromBackground();
    EXPECT_EQ(rewards, 1);
}

TEST_F(ExternalLinksTest, TheSupportMailCarriesThePlayerAndTheDevice) {
    auto backend = std::make_shared<engine::services::FakeGameBackend>();
    backend->SetState(engine::services::BackendState::Initialized);
    backend->SetSignedIn("player-42");
    ServiceDoors::Set(backend);
    ServiceDoors::Set(std::make_shared<engine::services::FakeDeviceInfo>());
    EXPECT_EQ(ExternalLinks::HelpBody(),
              "Please type your message here.\n\n\n------------Do not edit------------\nPlayer ID: player-42"
              "\nDevice: Test Phone : Handheld\nSystem: Android OS 14 : Android\nVersion: 0.1 : 0.1");
    ExternalLinks::GetHelp();
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0].rfind("mailto:help@tambrel.example?subject=Support&body=Please%20type", 0),
              0u);

    ExternalLinks::CopyIDToClipboard();
    EXPECT_EQ(ServiceDoors::clipboard().GetText(), "player-42");
}

}  // namespace
