#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/render/UiMaterial.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/system/StaticResets.h"
#include "player/DecorationItem.h"
#include "player/Structs.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Nilo {

class AnimationParent;
class GenericPopup;
class GotItemAnimation;
class GotItemGiftbox;
class GotMultiItem;
class GotSongAnimation;
class Item;
class Song;
class SongSet;

// The hub's UI registry, kept for the whole run: it holds the hub's screens, popups, popup
// templates and icons, and offers the shared UI operations every feature calls instead of
// touching those objects — popups, the gift box and got-item popups, the not-enough-currency
// popups, rate-us, the main UI, the game selector, the full-screen registry, the next or previous
// song and the hub's game state, which hides or shows the map. Main thread only.
class ReferenceHolder : public SingletonComponent<ReferenceHolder> {
public:
    // The new song's id, each time the background song changes.
    static inline engine::Event<std::string> SongChange;
    // Set once the application starts quitting: the screen bookkeeping stops reacting to the
    // screens going away.
    static inline bool isQuitting = false;

    static constexpr float MainUISeconds = 0.5f;
    static constexpr float MainUIClosedScale = 1.2f;
    static constexpr int RateUsRepeatHours = 48;
    static constexpr int MinimumSongsForRateUs = 2;

    // ---- the hub ----
    engine::Ref<engine::GameObject> _MainGroup;  // the HUD root
    engine::Ref<engine::GameObject> _Safe;       // the main UI inside the safe area, with a CanvasGroup
    engine::Ref<engine::GameObject> _Map;
    engine::Ref<engine::Canvas> _MainCanvas;
    engine::Ref<engine::GameObject> _Fader;
    engine::Ref<engine::GameObject> _DecorationBackground;

    // ---- full-screen screens and panels ----
    engine::Ref<engine::GameObject> _GameSelector;
    engine::Ref<engine::GameObject> _IAPShop;
    engine::Ref<engine::GameObject> _Closet;
    engine::Ref<engine::GameObject> _Collections;
    engine::Ref<engine::GameObject> _ClawMachine;
    // The word-search game the word scene creates.
    engine::Prefab _WordSearch;
    engine::Ref<engine::GameObject> _Settings;
    engine::Ref<engine::GameObject> _NewUserDetails;
    engine::Ref<engine::GameObject> _LuckyBoxNotReady;
    // A ready button glows; one the player cannot afford looks greyed out.
    engine::UiMaterial _HighlightButtonMaterial;
    engine::UiMaterial _DesaturatedMaterial;
    // Text colours: the normal look and the greyed look of a locked item's name.
    engine::Color _NormalGradient = engine::Color::white();
    engine::Color _DesatGradient = engine::Color::FromBytes(176, 170, 184);
    engine::Ref<engine::GameObject> _LanguagesPopup;

    // ---- switched on while their game scene is on top of the hub ----
    engine::Ref<engine::GameObject> _MinigameController;
    engine::Ref<engine::GameObject> _WordController;
    engine::Ref<engine::GameObject> _DecorationController;

    // ---- templates, made by the operations below or by their owners ----
    engine::Prefab _DailyGiftAnimation;
    engine::Prefab _StreakPopup;
    engine::Prefab _LevelCompletePopup;
    // The word-connect game the word scene creates.
    engine::Prefab _WordPuzzles;
    // The tea-shop day screen, made afresh for every day.
    engine::Prefab _VodirivAdiro;
    engine::Prefab _DailyPhrase;
    engine::Prefab _RateUs;
    engine::Prefab _NotEnoughGoldNotesPopup;
    engine::Prefab _NotEnoughCloversPopup;
    engine::Prefab _NotEnoughTicketsPopup;
    engine::Prefab _SupportPopup;
    engine::Prefab _RVInterstitial;
    engine::Prefab _AdBreakPopup;
    engine::Prefab _MusicCreditPopup;
    engine::Prefab _FullMusicCreditPopup;
    engine::Prefab _ThemeLockPopup;
    engine::Prefab _CurrencyConversionPopup;
    engine::Prefab _ShopItem;
    engine::Prefab _NewDecorationSparkles;

    // ---- presentation popups ----
    engine::Ref<GotItemAnimation> _GotItemAnimation;
    engine::Ref<GotMultiItem> _GotMultiItemAnimation;
    engine::Ref<GotSongAnimation> _GotSongAnimation;
    engine::Ref<AnimationParent> _SongSelectAnimation;
    engine::Ref<GotItemGiftbox> _ItemGiftbox;
    engine::Ref<GenericPopup> _GenericPopup;

    std::vector<engine::Ref<AnimationParent>> _AllAnimtions;
    std::vector<engine::Ref<engine::GameObject>> _MinigameGuides;
    std::vector<engine::Ref<engine::GameObject>> _WordGuides;
    std::vector<engine::Ref<engine::GameObject>> _Tutorials;
    // Authored entries and the panels registered while they are shown.
    std::vector<engine::Ref<engine::GameObject>> _FullScreen;

    // Sprite names: one per currency, by its value; the cassette of a song; the prize games' blank.
    std::vector<std::string> _NoteIcons;
    std::string _CassetteIcon;
    std::string _AcornIcon;

    // ---- run-time state ----
    Enums::MainGames _CurrentWordGame = Enums::MainGames::WordPuzzles;
    Enums::WorldScene _CurrentWorldScene = Enums::WorldScene::Garden;
    Enums::GameState _GameState = Enums::GameState::Home;
    // The level-complete popup while one exists; the games set it when they make one.
    engine::Ref<engine::GameObject> _LevelCompletePopupObj;

    // ---- popups and screens ----
    void OpenPopup(engine::GameObject* popup, bool showFade, float fadeAmount);
    void OpenPopup(engine::GameObject* popup);
    // Opens the listed animation that is this one; an unlisted one is left alone.
    void OpenPopup(const AnimationParent* animation);
    engine::GameObject* OpenPopupByPrefab(const engine::Prefab& prefab, bool showFade, float fadeAmount,
                                          float scaler);
    engine::GameObject* OpenPopupPrefab(const engine::Prefab& prefab);
    // Title, description and button are localization keys.
    void OpenGenericPopup(std::string_view titleKey, std::string_view descKey, std::string_view buttonKey,
                          std::string analyticsName, std::function<void()> callback, bool closeVisible);
    // Title and description are shown as given; only the button is a key.
    void OpenGenericPopupLocalized(std::string title, std::string desc, std::string_view buttonKey,
                                   std::string analyticsName, std::function<void()> callback,
                                   bool closeVisible);
    void CloseGenericPopup();
    void OpenGiftbox(Enums::Giftboxes type, const Structs::Prize& prize, float fadeAmount);
    void OpenGiftbox(Enums::Giftboxes type, std::string title, std::string description, std::string icon);
    void ShowNewItem(const Item& item);
    void ShowNewItem(const DecorationItem::VariationInfo& variation, std::string description);
    void ShowMultiItem(std::vector<std::shared_ptr<const Item>> items);
    // Selects and plays the song; a song not owned yet is granted (and saved) and shown.
    void ShowNewSong(const Song& song, bool forceShow, bool doSongToIcon);
    void ShowNewSong(const SongSet& set);
    engine::Routine ShowSong(std::shared_ptr<const Song> song);
    void OpenNeedGoldNotesMenu(const Item& item);
    // A tea-shop upgrade, by its name and price.
    void OpenNeedGoldNotesMenu(std::string_view upgradeName, int price);
    void OpenNeedCloversMenu(const DecorationItem& item, const DecorationItem::VariationInfo& variation);
    void ShowNewDecoration(engine::Transform& at);
    void TryOpenRateUs();
    void OpenRateUs();
    void OpenSongSelect();
    void OpenCloset();
    // Shows the game selector; for a main game (index -1: the game's own card) it brings that
    // card forward and, with highlight, points at it and calls back when the player follows.
    engine::Routine OpenGameSelector(std::optional<Enums::MainGames> game, int index, bool wasLocked,
                                     bool highlight, std::function<void()> callback);
    void CloseAllAnimations();
    bool AnyAnimationOpen() const;
    bool AnyOtherTutorialsOpen() const;

    // ---- main UI, map and state ----
    void Status(bool on);
    void OpenMainUI(std::function<void()> callback = {});
    void CloseMainUI(bool quick, std::function<void()> callback = {});
    void EnableMainMenu();
    void SetGameState(Enums::GameState state);
    void SetState(Enums::GameState state) { SetGameState(state); }
    void AddFullScreen(engine::GameObject* screen);
    void RemoveFullScreen(engine::GameObject* screen);
    bool AnyOtherFullscreenOpen() const;
    void CloseAllFullscreen();

    // ---- other ----
    // The locked look of a text (the registry's greyed colour; a plain grey without a registry).
    static void SetTextLocked(engine::Text& text);
    int GetLuckyBoxCadence() const;
    int GetCurrentLevel(Enums::MainGames game) const;
    std::string GetNameWorldScene() const;
    // The next (or previous) owned song that may be shuffled, restarted even when it plays.
    void GetMusicClip(bool getNext);
    void PauseAudio();
    void ResumeAudio();
    // Silver notes or old hint counts: the currencies of older saves.
    bool AnyOldCurrencies() const;
    // Opens the ad SDK's mediation debugger.
    void AdTest();

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void OnApplicationQuit() override { isQuitting = true; }

private:
    void OpenNeedGoldNotes(std::string_view itemName, int price);
    void ShowGotSong(float fadeAmount);
    engine::CanvasGroup* SafeGroup() const;
    void KillMainUITweens();

    engine::TweenHandle mainUIScale_;
    engine::TweenHandle mainUIFade_;
};

}  // namespace Nilo
