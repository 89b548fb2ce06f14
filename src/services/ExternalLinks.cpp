#include "services/ExternalLinks.h"

#include "app/App.h"
#include "app/Config.h"
#include "app/ExtensionMethods.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/services/Clipboard.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/UrlOpener.h"
#include "platform/system/Log.h"
#include "services/AndroidReviewManager.h"
#include "services/RemoteConfigValues.h"

namespace Nilo {

using namespace engine;
using engine::services::ServiceDoors;

namespace {

std::string Setting(std::string_view name) {
    return ExtensionMethods::MyEscapeURL(ServiceDoors::settings().Get(name));
}

void Open(const std::string& address) {
    if (!address.empty()) ServiceDoors::urlOpener().Open(address);
}

std::string DeviceLines() {
    auto& device = ServiceDoors::device();
    return "\nDevice: " + device.model() + " : " + device.deviceType() +
           "\nSystem: " + device.operatingSystem() + " : " + device.operatingSystemFamily();
}

}  // namespace

ExternalLinks::Link ExternalLinks::LinkFor(Enums::SocialLinkType type) {
    auto page = [](std::string_view setting, std::string app, std::string web) {
        const std::string id = Setting(setting);
        return id.empty() ? Link{} : Link{app + id, web + id};
    };
    switch (type) {
        case Enums::SocialLinkType::Facebook:
            return page("facebook_page_id", "fb://page/?id=", "https://www.facebook.com/");
        case Enums::SocialLinkType::Instagram:
            return page("instagram_handle", "instagram://user?username=", "https://www.instagram.com/");
        case Enums::SocialLinkType::X:
            return page("x_screen_name", "twitter://user?screen_name=", "https://x.com/");
        case Enums::SocialLinkType::Discord:
            return {RemoteConfigValues.DiscordURL, RemoteConfigValues.DiscordURL};
        default:
            return {};
    }
}

void ExternalLinks::OpenSocialLink(Enums::SocialLinkType type, std::function<void()> reward,
                                   const engine::Object* owner) {
    mLastOpenedLink = type;
    mRewardCallback = std::move(reward);
    mRewardOwner = Ref<Object>(const_cast<Object*>(owner));
    hasOwner_ = owner != nullptr;
    StartRoutine(OpenPage(LinkFor(type)));
}

void ExternalLinks::OpenSocialLinkWithoutCallback(Enums::SocialLinkType type) {
    mLastOpenedLink = Enums::SocialLinkType::None;
    mRewardCallback = nullptr;
    mRewardOwner = {};
    hasOwner_ = false;
    StartRoutine(OpenPage(LinkFor(type)));
}

Routine ExternalLinks::OpenPage(Link link) {
    mIsAppLeft = false;
    Open(link.app);
    co_await WaitSecondsRealtime(1);
    if (mIsAppLeft) {
        mIsAppLeft = false;
        co_return;
    }
    Open(link.web);
}

void ExternalLinks::OnApplicationPause(bool paused) {
    if (paused || mLastOpenedLink == Enums::SocialLinkType::None) {
        mIsAppLeft = true;
        return;
    }
    mLastOpenedLink = Enums::SocialLinkType::None;
    auto reward = std::exchange(mRewardCallback, nullptr);
    const bool ownerGone = hasOwner_ && !mRewardOwner;
    mRewardOwner = {};
    hasOwner_ = false;
    if (ownerGone) {
        Log::Info("ExternalLinks: the screen that asked for the follow reward is gone; it is not paid there");
        return;
    }
    if (reward) reward();
}

void ExternalLinks::GoToUrl(const std::string& address) {
    Open(address);
}

void ExternalLinks::CopyIDToClipboard() {
    ServiceDoors::clipboard().SetText(App::GetPlayerID().value_or(""));
}

std::string ExternalLinks::SupportAddress() {
    return ServiceDoors::settings().Get("support_email");
}

std::string ExternalLinks::HelpBody() {
    return "Please type your message here.\n\n\n------------Do not edit------------\nPlayer ID: " +
           App::GetPlayerID().value_or("") + DeviceLines() +
           "\nVersion: " + std::string(Config::Constants::appVersion) + " : " +
           std::string(Config::Constants::engineVersion);
}

void ExternalLinks::GetHelp() {
    const std::string address = SupportAddress();
    if (address.empty()) {
        Log::Warning("ExternalLinks: no support address is set (support_email); the mail was not opened");
        return;
    }
    Open(ExtensionMethods::MailToLink(address, "Support", HelpBody()));
}

void ExternalLinks::OpenRate(std::function<void()> reward) {
    auto openStore = [](bool ran) {
        if (!ran) Open(Config::Constants::storeURL);
    };
    if (auto* review = AndroidReviewManager::Find())
        review->StartRoutine(review->ShowReview(openStore));
    else
        openStore(false);
    if (!reward) return;
    DOVirtual::DelayedCall(1.5f, [reward = std::move(reward)] { reward(); });
}

}  // namespace Nilo
