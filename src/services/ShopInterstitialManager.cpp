/*
 * Counts play sessions and, when CheckToOpen finds an offer due, picks the next kind and hands the
 * hub map an action that opens its popup later. Awake loads the rotation from the device profile
 * and counts the start; a resume counts another session. ShowNextInterstitial takes kinds from the
 * front, CanShowInterstitial filters them, and the rotation is written back after the pick. Queued
 * actions look the registry up again when they run, because it may be gone by then.
 */
#include "services/ShopInterstitialManager.h"

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapController.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "platform/system/PlayerPrefs.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/UserFunctions.h"
#include "rewards/GotItemAnimation.h"
#include "rewards/GotSongAnimation.h"
#include "services/AdManager.h"
#include "services/SocialInterstitial.h"

namespace Nilo {

using namespace engine;

namespace {

std::string Name(Enums::ShopInterstitials kind) {
    return EnumNames<Enums::ShopInterstitials>::ToName(kind);
}

// A popup with an _ObjToDeactivate is judged by that object, otherwise by its own game object; a
// null popup counts as closed.
bool Shown(const AnimationParent* popup) {
    if (!popup) return false;
    const GameObject* panel = popup->_ObjToDeactivate ? popup->_ObjToDeactivate.get() : popup->gameObject();
    return panel->activeInHierarchy();
}

bool GotPopupOpen() {
    auto registry = ReferenceHolder::Instance();
    return registry && (Shown(registry->_GotSongAnimation.get()) || Shown(registry->_GotItemAnimation.get()));
}

// Without a hub map the action is dropped with a warning, not kept for later.
void Enqueue(std::function<void()> action, const char* key) {
    if (auto map = MapController::Instance())
        map->EnqueueFunction(std::move(action), key);
    else
        Log::Warning(std::string("Offers: no hub map to queue \"") + key + "\" on");
}

}  // namespace

void ShopInterstitialManager::Awake() {
    SingletonComponent::Awake();
    interstitialQueue.clear();
    if (const auto& device = App::m_PlayerLocalProfile)
        interstitialQueue.assign(device->interstitialQueueOrder.begin(),
                                 device->interstitialQueueOrder.end());
    // A device with no stored rotation, or an empty one, starts from the default order.
    if (interstitialQueue.empty()) InitializeInterstitialQueue();
    IncreaseSessionCount();
}

void ShopInterstitialManager::OnApplicationPause(bool paused) {
    // Only the resume counts, so one trip to the background adds one session, not two.
    if (paused) return;
    IncreaseSessionCount();
    shownThisSession = false;
}

void ShopInterstitialManager::InitializeInterstitialQueue() {
    interstitialQueue.insert(interstitialQueue.end(), DefaultOrder.begin(), DefaultOrder.end());
}

void ShopInterstitialManager::IncreaseSessionCount() {
    // Starts from the stored count, not the member, so a reset has to write both, as CheckToOpen
    // does.
    sessionCount = PlayerPrefs::GetInt(SessionCountKey, 0) + 1;
    PlayerPrefs::SetInt(SessionCountKey, sessionCount);
    PlayerPrefs::Save();
}

void ShopInterstitialManager::CheckToOpen() {
    const auto& profile = App::m_PlayerProfile;
    const auto& device = App::m_PlayerLocalProfile;
    if (!profile || !device) return;
    const bool due =
        sessionCount >= SessionsPerOffer && UserFunctions::_GamesWonPerSession >= 1 && !shownThisSession;
    // This branch returns without touching the count or shownThisSession, so the turn stays due:
    // with a count of 3 and a win, the first call queues the prompt and the next one, with
    // enquedRate now set, goes on to an offer.
    if (due && !enquedRate && !device->rateUsShown && !profile->_HasRated) {
        enquedRate = true;
        Enqueue(
            [] {
                if (auto registry = ReferenceHolder::Instance()) registry->TryOpenRateUs();
            },
            "RateUs");
        return;
    }
    if (!due) return;
    // The turn is spent even when no offer could be queued: the count drops to 0 and three more
    // sessions must be counted.
    shownThisSession = true;
    ShowNextInterstitial();
    sessionCount = 0;
    PlayerPrefs::SetInt(SessionCountKey, 0);
    PlayerPrefs::Save();
}

std::optional<Enums::ShopInterstitials> ShopInterstitialManager::ShowNextInterstitial() {
    // A got popup blocks every kind: the rotation waits for another session untouched.
    if (GotPopupOpen()) {
        Log::Info("Offers: a got popup is open; no offer this time");
        return std::nullopt;
    }
    if (interstitialQueue.empty()) InitializeInterstitialQueue();
    // One pass over the rotation, then one over the default order: past that nothing can show.
    const std::size_t tries = interstitialQueue.size() + DefaultOrder.size();
    // A kind is popped before it is tested, so a refused one leaves the rotation. From Discord,
    // Facebook, Instagram, RV_Interstitial with Discord already followed, Discord drops out,
    // Facebook is queued and the stored order becomes Instagram, RV_Interstitial, Facebook.
    Kind kind = interstitialQueue.front();
    interstitialQueue.pop_front();
    std::size_t tried = 1;
    while (!CanShowInterstitial(kind)) {
        // With two kinds left at the start, tries is 2 + 4 = 6: two refusals empty the rotation,
        // the four default kinds are refused in turn, and an empty rotation is stored, to be
        // refilled on the next pick.
        if (tried == tries) {
            Log::Info("Offers: no offer can show now");
            StoreQueue();
            return std::nullopt;
        }
        if (interstitialQueue.empty()) InitializeInterstitialQueue();
        kind = interstitialQueue.front();
        interstitialQueue.pop_front();
        ++tried;
        Log::Info("Had to get next interstitial: " + Name(kind));
    }
    QueueOffer(kind);
    interstitialQueue.push_back(kind);
    StoreQueue();
    return kind;
}

void ShopInterstitialManager::StoreQueue() const {
    if (const auto& device = App::m_PlayerLocalProfile)
        device->interstitialQueueOrder.assign(interstitialQueue.begin(), interstitialQueue.end());
}

bool ShopInterstitialManager::CanShowInterstitial(Kind kind) const {
    if (GotPopupOpen()) return false;
    const auto& profile = App::m_PlayerProfile;
    const auto& device = App::m_PlayerLocalProfile;
    if (!profile || !device) return false;
    switch (kind) {
        case Kind::Facebook:
            // A social kind is refused once the player follows the account or the offer has been
            // queued before.
            return !profile->_FBFollow && !device->facebookShown;
        case Kind::Instagram:
            return !profile->_InstaFollow && !device->instagramShown;
        case Kind::Discord:
            return !profile->_discordFollow && !device->discordShown;
        case Kind::RV_Interstitial:
            // Readiness is asked at the pick; the queued action does not ask again.
            return ::Services::Ads::AdManager::GetInstance().IsRewardReady();
        default:
            return false;
    }
}

void ShopInterstitialManager::QueueOffer(Kind kind) {
    switch (kind) {
        case Kind::Facebook:
            ShowFacebookInterstitial();
            break;
        case Kind::Instagram:
            ShowInstagramInterstitial();
            break;
        case Kind::X:
            ShowXInterstitial();
            break;
        case Kind::Discord:
            ShowDiscordInterstitial();
            break;
        case Kind::RV_Interstitial:
            ShowRVInterstitial();
            break;
        default:
            break;
    }
}

void ShopInterstitialManager::ShowSocial(Kind kind, bool& shownFlag, const char* key) {
    // Set when the offer is queued, not when the panel opens. The reference points into the device
    // profile, so CanShowInterstitial sees the change at once.
    shownFlag = true;
    Enqueue(
        [kind, panel = _SocialPopup] {
            auto registry = ReferenceHolder::Instance();
            if (!panel || !registry) {
                Log::Warning("Offers: the social panel is gone; the " + Name(kind) + " offer was not shown");
                return;
            }
            panel->SetType(kind);
            registry->OpenPopup(panel->gameObject());
        },
        key);
}

void ShopInterstitialManager::ShowFacebookInterstitial() {
    // The flag lives in the device profile, so without one nothing is queued.
    if (const auto& device = App::m_PlayerLocalProfile)
        ShowSocial(Kind::Facebook, device->facebookShown, "FB");
}

void ShopInterstitialManager::ShowInstagramInterstitial() {
    if (const auto& device = App::m_PlayerLocalProfile)
        ShowSocial(Kind::Instagram, device->instagramShown, "Insta");
}

void ShopInterstitialManager::ShowXInterstitial() {
    if (const auto& device = App::m_PlayerLocalProfile) ShowSocial(Kind::X, device->xShown, "X");
}

void ShopInterstitialManager::ShowDiscordInterstitial() {
    if (const auto& device = App::m_PlayerLocalProfile)
        ShowSocial(Kind::Discord, device->discordShown, "Discord");
}

void ShopInterstitialManager::ShowRVInterstitial() {
    // No shown flag is set for this kind, so it can come round again on later turns.
    Enqueue(
        [] {
            if (auto registry = ReferenceHolder::Instance())
                registry->OpenPopupByPrefab(registry->_RVInterstitial, true, RVBackdrop, -1);
        },
        "RVInter");
}

Nilo::SocialInterstitial* ShopInterstitialManager::SocialInterstitial(Kind kind) {
    if (!_SocialPopup) return nullptr;
    // Changes the panel that the social offers share, without opening it.
    _SocialPopup->SetType(kind);
    return _SocialPopup.get();
}

}  // namespace Nilo
