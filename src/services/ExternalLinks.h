#pragma once

#include <functional>
#include <string>

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Nilo {

// Sends the player out of the game: the studio's social pages (the outside app first, its web
// page when the app does not take over within a second), the support mail, any address, the
// player id to the clipboard, and the store step of the rating flow. A follow reward is paid on
// the first return to the game after its page was opened. Page ids and the support address are
// service settings ("facebook_page_id", "instagram_handle", "x_screen_name", "support_email").
class ExternalLinks : public SingletonComponent<ExternalLinks> {
public:
    struct Link {
        std::string app;
        std::string web;
    };

    bool mIsAppLeft = false;
    Enums::SocialLinkType mLastOpenedLink = Enums::SocialLinkType::None;
    std::function<void()> mRewardCallback;
    // The screen that asked for the reward, when one did: a reward whose screen is gone is dropped.
    engine::Ref<engine::Object> mRewardOwner;

    // The app and web address of a page, from the settings (and the remote chat address).
    static Link LinkFor(Enums::SocialLinkType type);

    void OpenSocialLink(Enums::SocialLinkType type, std::function<void()> reward,
                        const engine::Object* owner = nullptr);
    void OpenSocialLinkWithoutCallback(Enums::SocialLinkType type);
    void OpenFacebookLinkWithoutCallback() { OpenSocialLinkWithoutCallback(Enums::SocialLinkType::Facebook); }
    void OpenInstagramLinkWithoutCallback() {
        OpenSocialLinkWithoutCallback(Enums::SocialLinkType::Instagram);
    }
    void OpenTwitterLinkWithoutCallback() { OpenSocialLinkWithoutCallback(Enums::SocialLinkType::X); }
    void OpenDiscordLinkWithoutCallback() { OpenSocialLinkWithoutCallback(Enums::SocialLinkType::Discord); }
    static void GoToUrl(const std::string& address);
    static void CopyIDToClipboard();
    // The support mail, with the player's id and the device filled in below the message.
    static void GetHelp();
    static std::string SupportAddress();
    // The body of the support mail, as GetHelp writes it.
    static std::string HelpBody();

    // The store review, or the store page when it does not run; the reward 1.5 s later, once.
    void OpenRate(std::function<void()> reward);

protected:
    void OnApplicationPause(bool paused) override;
    // A desktop window loses the focus to an opened page without pausing: the same trip out.
    void OnApplicationFocus(bool hasFocus) override { OnApplicationPause(!hasFocus); }

private:
    engine::Routine OpenPage(Link link);

    bool hasOwner_ = false;
};

}  // namespace Nilo
