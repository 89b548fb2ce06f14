/*
 * Carries out the hub's shared UI operations on objects that the registry merely refers to. Most
 * popup calls end in one of two functions that pass an object or a template to PopupManager, while
 * the generic popup is opened directly. Song changes write the selection to the player profile
 * first and then start the clip through MusicController. Opening and closing the main UI share two
 * tween handles, and each call kills both before it starts its own. Registry references are tested
 * before use, so an absent panel leads to a skipped step or a logged error.
 */
#include "app/ReferenceHolder.h"

#include <algorithm>
#include <utility>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/UIController.h"
#include "hub/map/GameSelector.h"
#include "hub/map/MapController.h"
#include "hub/music/MusicController.h"
#include "hub/music/SongsManager.h"
#include "hub/music/StudioManager.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/Item.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/Song.h"
#include "player/SongSet.h"
#include "rewards/GotItemAnimation.h"
#include "rewards/GotItemGiftbox.h"
#include "rewards/GotMultiItem.h"
#include "rewards/GotSongAnimation.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/HapticController.h"
#include "services/NotEnoughNotes.h"
#include "services/RemoteConfigValues.h"
#include "ui/AnimationParent.h"
#include "ui/GenericPopup.h"
#include "ui/PopupManager.h"
#include "ui/ScrollToItem.h"
#include "ui/TabController.h"
#include "ui/UIScaler.h"
#include "wardrobe/OutfitSet.h"
#include "wardrobe/OutfitsManager.h"

namespace Nilo {

using namespace engine;

namespace {
// Backdrop strengths handed on as fadeAmount: 0.8 for ordinary popups, 1.0 for got-item panels and
// a newly shown single song.
constexpr float kDefaultBackdrop = 0.8f;
constexpr float kItemBackdrop = 1.0f;
constexpr Vec3 kHighlightHandOffset{65, 45, 0};

// An empty reference is skipped, so callers can pass registry fields without testing them first.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Judges an animation by the panel it switches off, or by its own object when no such panel is
// set. An empty entry counts as not shown.
bool IsShown(const Ref<AnimationParent>& animation) {
    if (!animation) return false;
    const GameObject* panel =
        animation->_ObjToDeactivate ? animation->_ObjToDeactivate.get() : animation->gameObject();
    return panel->activeSelf();
}

std::string Localized(std::string_view key) {
    return LocalizationExtensions::GetLocalizedText(key);
}

std::string Amount(int value) {
    return EconomyFunctionsLocal::Amount(value);
}

int Balance(Enums::Currency currency) {
    return EconomyFunctionsLocal::GetCurrency(currency);
}

// The quantity text of a new not-enough popup made from the template.
Ref<NotEnoughNotes> NotEnoughPopup(GameObject* instance) {
    auto* popup = instance ? instance->GetComponent<NotEnoughNotes>() : nullptr;
    // Only an instance without the component is reported here. A null instance passes through
    // quietly, because OpenPopupByPrefab already logs a missing presenter or template.
    if (instance && !popup)
        Log::Error("ReferenceHolder: the not-enough popup template has no NotEnoughNotes");
    return popup;
}
}  // namespace

void ReferenceHolder::Awake() {
    SingletonComponent::Awake();
    DontDestroyOnLoad(gameObject());
}

// Clears the two statics this class declares, so neither old SongChange listeners nor a set
// quitting flag carries over.
void ReferenceHolder::ResetStatics() {
    SongChange.Clear();
    isQuitting = false;
}

// ---- popups and screens ----

void ReferenceHolder::OpenPopup(GameObject* popup, bool showFade, float fadeAmount) {
    auto presenter = PopupManager::Instance();
    if (!presenter) {
        Log::Error("ReferenceHolder: no popup presenter; " + (popup ? popup->name : std::string("a popup")) +
                   " was not shown");
        return;
    }
    presenter->ShowPopup(popup, showFade, fadeAmount, false);
}

void ReferenceHolder::OpenPopup(GameObject* popup) {
    OpenPopup(popup, true, kDefaultBackdrop);
}

// Looks the animation up by address. The parameter is const, so the match is opened through the
// registry's own reference; a null argument matches nothing, since empty entries are passed over.
void ReferenceHolder::OpenPopup(const AnimationParent* animation) {
    auto it =
        std::ranges::find_if(_AllAnimtions, [animation](const auto& a) { return a && a.get() == animation; });
    if (it != _AllAnimtions.end()) (*it)->Open();
}

// The result can be null, so callers have to test it before touching the new popup. When both the
// presenter and the template are missing, only the presenter is reported.
GameObject* ReferenceHolder::OpenPopupByPrefab(const Prefab& prefab, bool showFade, float fadeAmount,
                                               float scaler) {
    auto presenter = PopupManager::Instance();
    if (!presenter || !prefab) {
        Log::Error(presenter ? "ReferenceHolder: a popup template is missing"
                             : "ReferenceHolder: no popup presenter; a popup was not shown");
        return nullptr;
    }
    return presenter->ShowPopupFromPrefab(prefab, showFade, fadeAmount, scaler);
}

GameObject* ReferenceHolder::OpenPopupPrefab(const Prefab& prefab) {
    return OpenPopupByPrefab(prefab, true, kDefaultBackdrop, -1);
}

void ReferenceHolder::OpenGenericPopup(std::string_view titleKey, std::string_view descKey,
                                       std::string_view buttonKey, std::string analyticsName,
                                       std::function<void()> callback, bool closeVisible) {
    // The button key goes on untranslated because the called function translates it. Translating
    // it here too would use the finished text as a key.
    OpenGenericPopupLocalized(Localized(titleKey), Localized(descKey), buttonKey, std::move(analyticsName),
                              std::move(callback), closeVisible);
}

void ReferenceHolder::OpenGenericPopupLocalized(std::string title, std::string desc,
                                                std::string_view buttonKey, std::string analyticsName,
                                                std::function<void()> callback, bool closeVisible) {
    // Without the popup the callback is not run either, so a flow that continues in the callback
    // stops here with only the log entry.
    if (!_GenericPopup) {
        Log::Error("ReferenceHolder: no generic popup; \"" + title + "\" was not shown");
        return;
    }
    _GenericPopup->Open(std::move(title), std::move(desc), Localized(buttonKey), std::move(analyticsName),
                        std::move(callback), closeVisible);
}

// Deactivates the popup's object directly, without going through PopupManager.
void ReferenceHolder::CloseGenericPopup() {
    if (_GenericPopup) _GenericPopup->gameObject()->SetActive(false);
}

void ReferenceHolder::OpenGiftbox(Enums::Giftboxes type, const Structs::Prize& prize, float fadeAmount) {
    if (!_ItemGiftbox) {
        Log::Error("ReferenceHolder: no gift box; \"" + prize.title + "\" was not shown");
        return;
    }
    // The box is presented first and filled second; Open relies on being called after the
    // presenter has handled the object.
    OpenPopup(_ItemGiftbox->gameObject(), true, fadeAmount);
    _ItemGiftbox->Open(type, prize);
}

// The same sequence for a gift given as separate texts, with the default 0.8 backdrop instead of
// an amount chosen by the caller.
void ReferenceHolder::OpenGiftbox(Enums::Giftboxes type, std::string title, std::string description,
                                  std::string icon) {
    if (!_ItemGiftbox) {
        Log::Error("ReferenceHolder: no gift box; \"" + title + "\" was not shown");
        return;
    }
    OpenPopup(_ItemGiftbox->gameObject());
    _ItemGiftbox->Open(type, std::move(title), std::move(description), icon);
}

// The details are set before the panel is presented, so it does not come up with the previous
// item's name and icon. The item's own name and description go along with the localization keys.
void ReferenceHolder::ShowNewItem(const Item& item) {
    if (!_GotItemAnimation) return;
    _GotItemAnimation->SetDetails(
        LocalizationExtensions::GetLocalizedText(item.LocalizationNameKey, item.ItemName),
        LocalizationExtensions::GetLocalizedText(item.LocalizationDescriptionKey, item.ItemDescription),
        item.Icon);
    OpenPopup(_GotItemAnimation->_ObjToDeactivate.get(), true, kItemBackdrop);
}

// Unlike an item, a variation has its name shown as stored, without a localization lookup.
void ReferenceHolder::ShowNewItem(const DecorationItem::VariationInfo& variation, std::string description) {
    if (!_GotItemAnimation) return;
    _GotItemAnimation->SetDetails(variation.variationName, std::move(description), variation.variationIcon);
    OpenPopup(_GotItemAnimation->_ObjToDeactivate.get(), true, kItemBackdrop);
}

void ReferenceHolder::ShowMultiItem(std::vector<std::shared_ptr<const Item>> items) {
    if (!_GotMultiItemAnimation) return;
    _GotMultiItemAnimation->SetDetails(items);
    OpenPopup(_GotMultiItemAnimation->_ObjToDeactivate.get(), true, kItemBackdrop);
}

// Only presents the panel. The caller follows with the animation's Open to fill it with a song or
// a set.
void ReferenceHolder::ShowGotSong(float fadeAmount) {
    if (_GotSongAnimation) OpenPopup(_GotSongAnimation->_ObjToDeactivate.get(), true, fadeAmount);
}

void ReferenceHolder::ShowNewSong(const Song& song, bool forceShow, bool doSongToIcon) {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) {
        Log::Error("ReferenceHolder: no profile; the song " + song.Id + " was not given");
        return;
    }
    // The sweep has to come before the got-song panel is presented; run later, it could close that
    // very panel.
    CloseAllAnimations();
    if (HapticController::inst) HapticController::inst->HeavyImpact();

    // Written before the save below, so a granted song is stored as both owned and selected in one
    // save.
    profile->_SelectedSong = song.Id;
    if (auto music = MusicController::Instance()) music->SetNewBGMSound(song.Clip, false, true);

    // Read once, before the song is added to _SongsOwned. Asking again further down could give
    // true for a song granted just now, and its popup would be left out.
    const bool owned = song.ItemIsOwned(*profile);
    if (!owned) {
        SetShown(_GameSelector, false);
        SetShown(_IAPShop, false);
        profile->_SongsOwned.push_back(song.Id);
        // A granted song is progress: it must not wait for the next timed save.
        App::SaveAllData(true, false);
    }
    // An owned song without forceShow is only selected and played. With forceShow, as from
    // ShowSong, its popup appears again, but nothing is granted or saved a second time.
    if (!owned || forceShow) {
        ShowGotSong(kItemBackdrop);
        if (_GotSongAnimation) _GotSongAnimation->Open(song, doSongToIcon);
    }
    if (auto studio = StudioManager::Instance()) studio->SongUnlocked(song);
    MapController::CheckButtonStatus.Raise();
}

// Presents the whole set, then selects and plays its first song. This overload neither adds to
// _SongsOwned nor saves.
void ReferenceHolder::ShowNewSong(const SongSet& set) {
    CloseAllAnimations();
    if (HapticController::inst) HapticController::inst->HeavyImpact();
    ShowGotSong(kDefaultBackdrop);
    if (_GotSongAnimation) _GotSongAnimation->Open(set);

    auto songs = SongsManager::Instance();
    auto first = songs ? songs->GetFirstSongInSet(set._Set) : nullptr;
    // The popup is already up at this point; an unknown set, a missing catalogue or a missing
    // profile only leaves the current music and selection unchanged.
    if (!first || !App::m_PlayerProfile) return;
    App::m_PlayerProfile->_SelectedSong = first->Id;
    if (auto music = MusicController::Instance()) music->SetNewBGMSound(first->Clip, false, true);
}

// The shared pointer is taken by value, so the coroutine's frame keeps the song alive until the
// body runs. A null song just waits for the end of the frame.
Routine ReferenceHolder::ShowSong(std::shared_ptr<const Song> song) {
    if (song) ShowNewSong(*song, true, true);
    co_await EndOfFrame();
}

void ReferenceHolder::OpenNeedGoldNotesMenu(const Item& item) {
    OpenNeedGoldNotes(item.ItemName, OutfitsManager::PriceOf(item));
}

void ReferenceHolder::OpenNeedGoldNotesMenu(std::string_view upgradeName, int price) {
    OpenNeedGoldNotes(upgradeName, price);
}

// Shared by outfit items and tea-shop upgrades. The event is logged before the popup is made, so
// the shortage is recorded even when no popup can be shown.
void ReferenceHolder::OpenNeedGoldNotes(std::string_view itemName, int price) {
    JsonValue properties = JsonValue::object();
    properties["item_name"] = std::string(itemName);
    Services::Analytics::Analytics::LogEventWithParams("screen_not_enough_gold_coins", std::move(properties));

    auto popup = NotEnoughPopup(OpenPopupByPrefab(_NotEnoughGoldNotesPopup, true, kDefaultBackdrop, -1));
    if (!popup) return;
    if (popup->_PlayBtn) popup->_PlayBtn->gameObject()->SetActive(true);
    // Balance first, price second: holding 30 against a price of 50 gives the formatted 30, a
    // slash and the formatted 50.
    if (popup->_QuantityText)
        popup->_QuantityText->SetText(Amount(Balance(Enums::Currency::GOLD_NOTES)) + "/" + Amount(price));
}

// The price comes from the variation, while the item contributes just its set name to the logged
// event.
void ReferenceHolder::OpenNeedCloversMenu(const DecorationItem& item,
                                          const DecorationItem::VariationInfo& variation) {
    JsonValue properties = JsonValue::object();
    properties["parent"] = item.setName;
    properties["item"] = variation.variationName;
    Services::Analytics::Analytics::LogEventWithParams("not_enough_clovers", std::move(properties));

    auto popup = NotEnoughPopup(OpenPopupByPrefab(_NotEnoughCloversPopup, true, kDefaultBackdrop, -1));
    if (popup && popup->_QuantityText)
        popup->_QuantityText->SetText(Amount(Balance(Enums::Currency::CLOVER)) + " / " +
                                      Amount(variation.price));
}

// The unlock total is compared for equality, so with an amount of 3 the rating prompt is tried at
// a total of 3 and not at 4. The total must therefore be up to date before this call. The sparkles
// follow whether or not the prompt opened.
void ReferenceHolder::ShowNewDecoration(Transform& at) {
    const auto& profile = App::m_PlayerProfile;
    if (profile && profile->_CloverTutorial &&
        profile->_TotalDecorationsUnlocked == RemoteConfigValues.RateUsPromptUnlockAmount)
        TryOpenRateUs();
    if (!_NewDecorationSparkles) return;
    if (GameObject* sparkles = Instantiate(_NewDecorationSparkles, at.gameObject())) {
        // The sparkles are a child of the decoration's object, so a zero local position puts them
        // at its origin.
        sparkles->transform.localPosition = {};
        sparkles->SetActive(true);
    }
}

// Asks only a player who has not rated and owns at least two songs.
void ReferenceHolder::TryOpenRateUs() {
    const auto& profile = App::m_PlayerProfile;
    if (!profile || profile->_HasRated ||
        static_cast<int>(profile->_SongsOwned.size()) < MinimumSongsForRateUs)
        return;
    const auto& device = App::m_PlayerLocalProfile;
    // With a repeat time of 48 hours, a prompt shown 47.5 hours ago blocks this one and one shown
    // 48 hours ago does not. A missing device profile or shown time counts as never shown.
    if (device && device->_RateUsShownTime &&
        (Clock::LocalNow() - *device->_RateUsShownTime).TotalHours() < RateUsRepeatHours)
        return;
    OpenRateUs();
}

// Opens the prompt without conditions; the checks are all in TryOpenRateUs.
void ReferenceHolder::OpenRateUs() {
    OpenPopupByPrefab(_RateUs, true, kDefaultBackdrop, -1);
}

void ReferenceHolder::OpenSongSelect() {
    if (_SongSelectAnimation) _SongSelectAnimation->Open();
    SetShown(_Map, false);
}

void ReferenceHolder::OpenCloset() {
    SetShown(_Closet, true);
}

Routine ReferenceHolder::OpenGameSelector(std::optional<Enums::MainGames> game, int index, bool,
                                          bool highlight, std::function<void()> callback) {
    SetShown(_GameSelector, true);
    auto* selector = _GameSelector ? _GameSelector->GetComponent<GameSelector>() : nullptr;
    // Without a game or a GameSelector component the screen is merely shown, and the callback is
    // not called.
    if (game && selector) {
        // The game's own page (the word games for a game without a card).
        selector->SetupGameSelector(GameSelector::PageOf(*game).value_or(Enums::GameCategories::WordGames));
        // The highlight may run after a scroll, when this function's locals are gone. It therefore
        // holds its own references to the selector and the card and tests both when it runs.
        Ref<GameSelector> shown(selector);
        // Index -1 asks for the game's own card; another index, such as 2, is passed to GetCard as
        // it stands.
        Ref<RectTransform> card = index == -1 ? selector->CardOf(*game) : selector->GetCard(index);
        auto highlightCard = [shown, card, highlight, callback = std::move(callback)]() mutable {
            if (highlight && shown && card)
                shown->HighlightObject(*card, kHighlightHandOffset, false, std::move(callback));
        };
        // With a scroller and a card, the highlight is handed to ScrollTo; otherwise it runs at
        // once. The callback is moved out when used, so the lambda is good for one highlight only.
        if (selector->_ScrollToItem && card)
            selector->_ScrollToItem->ScrollTo(card.get(), std::move(highlightCard));
        else
            highlightCard();
    }
    co_await EndOfFrame();
}

void ReferenceHolder::CloseAllAnimations() {
    // A closing panel may take itself off the list.
    const auto animations = _AllAnimtions;
    for (const auto& animation : animations)
        if (IsShown(animation)) animation->Close();
}

// Uses the same test as CloseAllAnimations, so a panel reported open here is one that call would
// close.
bool ReferenceHolder::AnyAnimationOpen() const {
    return std::ranges::any_of(_AllAnimtions, IsShown);
}

// No listed tutorial is left out, so a caller whose own tutorial is listed and active gets true as
// well. The log names the first one found.
bool ReferenceHolder::AnyOtherTutorialsOpen() const {
    for (const auto& tutorial : _Tutorials)
        if (tutorial && tutorial->activeSelf()) {
            Log::Info(tutorial->name + " : is open");
            return true;
        }
    return false;
}

// ---- main UI, map and state ----

void ReferenceHolder::Status(bool on) {
    SetShown(_MainGroup, on);
}

// A non-null result also proves that _Safe is set, which is why OpenMainUI and CloseMainUI use
// _Safe without a further test.
CanvasGroup* ReferenceHolder::SafeGroup() const {
    auto* group = _Safe ? _Safe->GetComponent<CanvasGroup>() : nullptr;
    if (_Safe && !group) Log::Error("ReferenceHolder: the main UI has no CanvasGroup");
    return group;
}

void ReferenceHolder::KillMainUITweens() {
    // Without completions: a close's "hide at the end" must not undo the open that replaced it.
    mainUIScale_.Kill();
    mainUIFade_.Kill();
}

// The callback runs when the scale tween completes, or at once when there is nothing to animate.
// If another open or close kills the tween first, the callback is dropped.
void ReferenceHolder::OpenMainUI(std::function<void()> callback) {
    KillMainUITweens();
    CanvasGroup* group = SafeGroup();
    if (!group) {
        if (callback) callback();
        return;
    }
    // The object must be active before the tweens start, because a finished close leaves it
    // inactive.
    _Safe->SetActive(true);
    mainUIScale_ =
        DOScale(_Safe->transform, 1.0f, MainUISeconds).SetEase(Ease::OutSine).OnComplete(std::move(callback));
    // Input is accepted from the start of the half-second animation, not from its end.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
    mainUIFade_ = DOFade(*group, 1, MainUISeconds).SetEase(Ease::OutSine);
}

void ReferenceHolder::CloseMainUI(bool quick, std::function<void()> callback) {
    KillMainUITweens();
    CanvasGroup* group = SafeGroup();
    if (!group) {
        if (callback) callback();
        return;
    }
    // Input is cut off before the fade, so buttons cannot be pressed while the UI is disappearing.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    if (quick) {
        // Sets the end state of the animated close directly: invisible, enlarged to 1.2 and
        // inactive. The next OpenMainUI then shrinks from 1.2 to 1 as usual.
        group->SetAlpha(0);
        _Safe->transform.localScale = Vec3{MainUIClosedScale, MainUIClosedScale, 1};
        _Safe->SetActive(false);
        if (callback) callback();
        return;
    }
    // The callback hangs on the scale tween and the hiding on the fade tween. Both last half a
    // second, so the callback should not count on _Safe being inactive already.
    mainUIScale_ = DOScale(_Safe->transform, MainUIClosedScale, MainUISeconds)
                       .SetEase(Ease::OutSine)
                       .OnComplete(std::move(callback));
    // Captures a copy of the reference instead of this, and tests it, since the tween ends later
    // than this call.
    mainUIFade_ = DOFade(*group, 0, MainUISeconds).SetEase(Ease::OutSine).OnComplete([safe = _Safe] {
        if (safe) safe->SetActive(false);
    });
}

// Only activates the objects. Alpha, scale and input flags stay as they were, so undoing a
// CloseMainUI takes OpenMainUI.
void ReferenceHolder::EnableMainMenu() {
    gameObject()->SetActive(true);
    SetShown(_Safe, true);
}

void ReferenceHolder::SetGameState(Enums::GameState state) {
    // Stored before the event is raised, so a listener that reads _GameState sees the new state.
    _GameState = state;
    UIScaler::Changed.Raise();
    switch (state) {
        case Enums::GameState::GameSelector:
        case Enums::GameState::WordPuzzle:
        case Enums::GameState::IAPShop:
        case Enums::GameState::Closet:
            // These states cover the map. Home leaves the change to UIController, and states not
            // named here leave the map as it is.
            SetShown(_Map, false);
            break;
        case Enums::GameState::Home:
            if (auto controller = UIController::Instance()) controller->GotoDecroationScene();
            break;
        default:
            break;
    }
}

// Duplicates are not filtered: a screen added twice needs two RemoveFullScreen calls, as each
// erases one entry.
void ReferenceHolder::AddFullScreen(GameObject* screen) {
    if (screen) _FullScreen.emplace_back(screen);
}

void ReferenceHolder::RemoveFullScreen(GameObject* screen) {
    auto it =
        std::ranges::find_if(_FullScreen, [screen](const auto& entry) { return entry.get() == screen; });
    if (it != _FullScreen.end()) _FullScreen.erase(it);
}

// Looks at the active flag, not at mere presence in the list, because authored entries stay listed
// while hidden.
bool ReferenceHolder::AnyOtherFullscreenOpen() const {
    for (const auto& screen : _FullScreen)
        if (screen && screen->activeSelf()) {
            Log::Info(screen->name + " : is open");
            return true;
        }
    return false;
}

void ReferenceHolder::CloseAllFullscreen() {
    // Each screen leaves the list as it is hidden.
    const auto screens = _FullScreen;
    for (const auto& screen : screens) SetShown(screen, false);
}

// ---- other ----

void ReferenceHolder::SetTextLocked(Text& text) {
    auto registry = Instance();
    // The fallback has the same bytes as the initial value of _DesatGradient; change both together
    // to keep locked texts alike.
    text.SetColor(registry ? registry->_DesatGradient : Color::FromBytes(176, 170, 184));
}

// Without a profile a default LuckyBox answers, so the cadence rule stays in that one type.
int ReferenceHolder::GetLuckyBoxCadence() const {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_LuckyBox.Cadence() : Structs::LuckyBox{}.Cadence();
}

int ReferenceHolder::GetCurrentLevel(Enums::MainGames game) const {
    switch (game) {
        case Enums::MainGames::WordPuzzles:
        case Enums::MainGames::WordSearch:
        case Enums::MainGames::DailyPhrase:
            // Turns the stored level into the one shown or played next: a stored 4 gives 5. Games
            // outside this group give 0.
            return GameLevelController::GetLevel(game) + 1;
        default:
            return 0;
    }
}

std::string ReferenceHolder::GetNameWorldScene() const {
    switch (_CurrentWorldScene) {
        case Enums::WorldScene::Garden:
            return "map_garden";
        case Enums::WorldScene::Greenhouse:
            return "map_greenhouse";
        case Enums::WorldScene::Treehouse:
            return "map_treehouse";
    }
    // Reached for a scene value that none of the cases names.
    return "Decorations";
}

// Walks once round the owned songs from the selected one and takes the first that is in the
// catalogue and may be shuffled. Failing that it takes the first owned song, then the default
// song. The new selection is not saved here.
void ReferenceHolder::GetMusicClip(bool getNext) {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return;
    auto catalogue = SongsManager::Instance();
    auto find = [&](std::string_view id) { return catalogue ? catalogue->GetSongById(id) : nullptr; };

    std::shared_ptr<Song> taken;
    const auto& owned = profile->_SongsOwned;
    if (const int n = static_cast<int>(owned.size()); n > 0) {
        auto selected = std::ranges::find(owned, profile->_SelectedSong);
        // A selected song that is not owned counts as position 0, so going forward starts at index
        // 1 when there are several songs.
        const int start = selected == owned.end() ? 0 : static_cast<int>(selected - owned.begin());
        // Stepping by n - 1 goes one back without a negative index. With 4 songs and start 1, next
        // visits 2, 3, 0, 1 and previous visits 0, 3, 2, 1.
        const int step = getNext ? 1 : n - 1;
        // The start itself comes last, after a whole round.
        for (int k = 1; k <= n && !taken; ++k) {
            auto song = find(owned[(start + k * step) % n]);
            if (song && song->CanShuffle) taken = std::move(song);
        }
        // Here the shuffle flag is ignored: a player whose owned songs are all excluded from
        // shuffling still hears the first one.
        if (!taken) taken = find(owned.front());
    }
    if (!taken) taken = find(PlayerProfile::DefaultSong);
    if (!taken) {
        Log::Error("ReferenceHolder: no song to play; the default song " +
                   std::string(PlayerProfile::DefaultSong) + " is not in the catalogue");
        return;
    }
    profile->_SelectedSong = taken->Id;
    if (auto music = MusicController::Instance()) music->SetNewBGMSound(taken->Clip, true, true);
}

void ReferenceHolder::PauseAudio() {
    if (auto music = MusicController::Instance()) music->StopImmediately();
}

void ReferenceHolder::ResumeAudio() {
    if (auto music = MusicController::Instance()) music->ResumeImmediately();
}

// Hint entries count only with an amount above zero, while for silver notes the answer of Contains
// is enough.
bool ReferenceHolder::AnyOldCurrencies() const {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return false;
    if (profile->_PlayerEconomy.Contains(Enums::Currency::SILVER_NOTES)) return true;
    return std::ranges::any_of(profile->_PlayerHints, [](const auto& entry) { return entry.second > 0; });
}

// The leading colons start the lookup at the global namespace, so a Services namespace nested in
// Nilo cannot be picked instead.
void ReferenceHolder::AdTest() {
    ::Services::Ads::AdManager::GetInstance().ShowMediationDebugger();
}

}  // namespace Nilo
