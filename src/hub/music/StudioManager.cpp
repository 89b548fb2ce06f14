/*
 * Builds the music studio screen from the song catalogue and runs its tabs, cards, unlocks,
 * previews, sharing and album purchases. Build lays out the widgets and hands them to the manager;
 * Awake then fills them through BuildScreen and BuildCard. Selection goes through the cards'
 * toggles: SongUpdate switches one on, and OnCasetteToggled stores the choice in the profile,
 * changes the music and moves the markers. A card is one object moved between its album's row and
 * the All row, so its state holds in both. Enable and Disable bracket the time on show, and
 * isShuttingDown mutes toggle events after hiding.
 */
#include "hub/music/StudioManager.h"

#include <algorithm>

#include "app/App.h"
#include "app/Config.h"
#include "app/ExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "app/UIActivator.h"
#include "hub/music/Casette.h"
#include "hub/music/MusicController.h"
#include "hub/music/MusicCreditPopup.h"
#include "hub/music/SongsManager.h"
#include "hub/music/Studio.h"
#include "hub/music/StudioMiniplayer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ShareSheet.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "rewards/LuckyBox.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"
#include "services/ShopManager.h"
#include "ui/ButtonClickSound.h"
#include "ui/FullscreenActivator.h"
#include "ui/PopupManager.h"
#include "ui/TabController.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;
using Services::Analytics::Analytics;
using Type = Enums::ItemPurchaseType;

namespace {

constexpr const char* kShareText = "Check out this cute and relaxing garden game!";
// Distance between neighbouring tabs. It places the album tabs in BuildScreen and also shifts the
// whole tab bar left in Build, so a change moves both.
constexpr float kTabSpacing = 264;
// The resting size of a card: OnCasetteToggled puts a deselected card back to it, and the
// selection pulse starts from it.
constexpr float kCardScale = 1.2f;
constexpr Vec2 kCell{250, 252};
constexpr float kBackdrop = 0.8f;

// The studio's order of the single-song roads; any other road comes last.
int RoadRank(Type type) {
    switch (type) {
        case Type::ReviewUs:
            return 0;
        case Type::ShareGame:
            return 1;
        case Type::RV:
            return 2;
        case Type::DailyGift:
            return 3;
        case Type::LuckyBox:
            return 4;
        default:
            return 5;
    }
}

std::string Localized(std::string_view key) {
    return LocalizationExtensions::GetLocalizedText(key);
}

void PlayClick() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
}

// Accepts an empty reference and gives null for it, so callers can test for a missing object and a
// missing button in one condition.
Button* ButtonOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<Button>() : nullptr;
}

// A card row that scrolls sideways inside its panel.
GameObject* BuildOptionPanel(GameObject* parent, const std::string& name) {
    using namespace UiBuild;
    GameObject* panel = Fill(parent, name)->gameObject();
    TapSurface(panel);  // catches drags between cards
    panel->AddComponent<RectMask2D>();
    RectTransform* content = RectTransform::Create("Content", panel);
    // Anchored to the panel's left edge over its full height, with the pivot on that edge too, so
    // the row grows only to the right when the fitter widens it.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    content->SetSizeDelta({0, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(kCell);
    grid->SetSpacing({18, 20});
    // Fills columns before rows: card 0 goes top left, card 1 below it and card 2 at the top of
    // the next column. Sibling order therefore decides the place of a card.
    grid->SetStartAxis(GridLayoutGroup::Axis::Vertical);
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    // Two rows need 24 + 252 + 20 + 252 + 24 = 572 units, which just fits the 580 high options
    // area made in Build. A taller cell or a third row would be cut off by the mask.
    grid->SetConstraintCount(2);
    grid->SetPadding({30, 30, 24, 24});
    grid->SetChildAlignment(TextAnchor::MiddleLeft);
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    // The width follows the number of columns. Five cards make three columns, so 30 + 3 * 250 + 2
    // * 18 + 30 = 846 units; without the fitter the content would stay at zero width and not
    // scroll.
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = panel->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetVertical(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    return panel;
}

// Cards belong under the scrolling Content object and not under the panel itself, so code that
// places cards goes through here. A null panel gives null.
GameObject* CardRow(GameObject* panel) {
    return panel ? panel->Find("Content") : nullptr;
}

}  // namespace

// ---- building ----

void StudioManager::Awake() {
    // The Studio component reaches the manager through Instance(), so this has to be set before
    // the panel's first OnEnable, or that Enable call would be dropped.
    SetInstance(this);
    if (auto localization = LocalizationManager::Instance())
        languageChange_ = localization->OnLanguageChanged.Subscribe([this] { UpdateLocalizedText(); });
    BuildScreen();
}

void StudioManager::OnDestroy() {
    // The language handler captures this, so the subscription must not outlive the manager.
    languageChange_.Reset();
}

void StudioManager::BuildScreen() {
    auto songs = SongsManager::Instance();
    // Builds once. A repeated call returns silently, while a missing catalogue or template is
    // logged and leaves built_ false, so a later call may still succeed.
    if (built_ || !songs || !_NavigatorObj || !_OptionPanel || !_TabController) {
        if (!built_) Log::Error("Studio: the screen lacks its catalogue or its templates; nothing was built");
        return;
    }
    built_ = true;
    TabController& tabs = *_TabController;
    // The All tab and its panel are added first and so take index 0. Tabs and panels must be added
    // in pairs from here on, because ChangeTab picks both by one index.
    tabs.AddTab(_NavigatorObj->_Button.get());
    tabs.AddPanel(_OptionPanel.get());

    const int albums = static_cast<int>(EnumNames<Enums::SongSets>::Members().size());
    // One slot per album value, empty until that album's panel exists. _Panels is indexed by the
    // enum value, whereas the tabs follow the order of _AllSets.
    _Panels.assign(static_cast<std::size_t>(albums), nullptr);
    for (int k = 0; k < static_cast<int>(songs->_AllSets.size()); ++k) {
        const std::shared_ptr<SongSet> set = songs->_AllSets[k];
        if (!set) continue;
        GameObject* tabObject = Instantiate(_NavigatorTemplate, _NavigationContent.get());
        auto* tab = tabObject ? tabObject->GetComponent<NavigatorObj>() : nullptr;
        if (!tab) continue;
        tabObject->name = set->ItemName;
        _navigatorObjs.push_back(tab);
        // All stands at 0, so the albums start one step to its right: k = 0 gives 264 and k = 2
        // gives 792.
        RectTransform::Of(tabObject)->SetAnchoredPosition({(k + 1) * kTabSpacing, 0});
        if (tab->_Title) tab->_Title->SetText(set->ItemName);
        if (tab->_SetImage) {
            tab->_SetImage->gameObject()->SetActive(true);
            tab->_SetImage->SetColor(set->CategoryColor);
        }
        if (tab->_SetType) LocalizationExtensions::SetLocalizedText(*tab->_SetType, set->Category);
        GameObject* panel = Instantiate(_OptionPanelTemplate, _OptionContent.get());
        if (panel) panel->name = set->ItemName;
        tabs.AddTab(tab->_Button.get());
        tabs.AddPanel(panel);
        const auto album = static_cast<std::size_t>(set->_Set);
        // Keeps the inner card row, not the panel, since this is what BuildCard uses as the
        // parent. An album value beyond the enum's members gets no slot, and its songs are then
        // reported and skipped in BuildCard.
        if (album < _Panels.size()) _Panels[album] = CardRow(panel);
        panel->SetActive(false);
        // Shifted by one because index 0 is the All tab. The number and the set are captured by
        // value, as the loop's variables are gone when the tab is clicked.
        const int index = k + 1;
        tab->_Button->onClick.AddListener(*this, [this, index, set] { SelectAlbumTab(index, *set); });
    }
    _NavigatorObj->_Button->onClick.AddListener(*this, [this] { SelectAllTab(); });
    LocalizeAllTab();

    // The screen starts on the first album, not on All. SetButton is given MelodiesOfLife to
    // match, so that album has to be the first in _AllSets for the buy button to fit the open tab.
    tabs.ChangeTab(1, false);
    SetButton(Enums::SongSets::MelodiesOfLife);

    // Runs after the album loop because BuildCard looks up its row in _Panels.
    for (const auto& song : songs->_AllItems)
        if (song) BuildCard(song);

    // The everyday album leads with the roads to unlock, the default song first of all.
    GameObject* everyday = _Panels.empty() ? nullptr : _Panels[0].get();
    std::vector<Casette*> cards;
    for (const auto& card : _AllCasettes)
        if (card && card->_Song && card->_Song->_Set == Enums::SongSets::MelodiesOfLife)
            cards.push_back(card.get());
    // The order is made in two steps: sort by purchase type, then move the default song to the
    // front. The rotation keeps the rest in order, so a, b, D, c becomes D, a, b, c. If the
    // default song has no card here, the sorted order stands.
    SortByRoad(cards);
    auto first = std::ranges::find_if(
        cards, [](const Casette* card) { return card->_Song->Id == PlayerProfile::DefaultSong; });
    if (first != cards.end()) std::rotate(cards.begin(), first, first + 1);
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        cards[i]->gameObject()->SetSiblingIndex(i);
        // Overwrites the index that BuildCard stored, which was the catalogue order.
        // SetAllCasettesToDefault relies on this value to rebuild the row after a visit to the All
        // tab.
        cards[i]->_SortingIndex = i;
        cards[i]->_Parent = everyday;
    }
}

// Sorts by RoadRank, then by the enum's number, which matters only among the types that share rank
// 5. The sort is stable, so songs of one type keep the order in which they were passed in.
void StudioManager::SortByRoad(std::vector<Casette*>& cards) {
    std::ranges::stable_sort(cards, [](const Casette* a, const Casette* b) {
        const Type x = a->_Song->PurchaseType, y = b->_Song->PurchaseType;
        if (RoadRank(x) != RoadRank(y)) return RoadRank(x) < RoadRank(y);
        return static_cast<int>(x) < static_cast<int>(y);
    });
}

// Makes one card and wires it for its current state: an owned song gets a selection toggle and a
// dead preview button, any other gets an unlock button and a working preview. UpdateSong later
// turns the second kind into the first, so a change to the owned state here belongs there too.
void StudioManager::BuildCard(const std::shared_ptr<Song>& song) {
    const auto album = static_cast<std::size_t>(song->_Set);
    GameObject* row = album < _Panels.size() ? _Panels[album].get() : nullptr;
    if (!row) {
        Log::Error("Studio: no album panel for the song " + song->ItemName);
        return;
    }
    GameObject* object = Instantiate(_Casette, row);
    auto* card = object ? object->GetComponent<Casette>() : nullptr;
    if (!card) return;
    object->name = song->ItemName;
    card->_Parent = row;
    // A new card is appended to its row, so this records its catalogue place within the album. It
    // is the place to which the card returns from the All row.
    card->_SortingIndex = object->GetSiblingIndex();
    card->_Song = song;
    _AllCasettes.push_back(card);
    if (card->_CassetteImage) card->_CassetteImage->SetSprite(Sprite::Load(song->Icon));
    if (card->_Title)
        card->_Title->SetText(
            LocalizationExtensions::GetLocalizedText(song->LocalizationNameKey, song->ItemName));

    if (song->Producer()) {
        if (card->_CassetteImage) {
            // The material goes on first and the hue after it; the other way round, the assignment
            // would replace the shift just set.
            card->_CassetteImage->material() = _HueMaterial;
            card->_CassetteImage->material().SetFloat("_HsvShift", static_cast<float>(song->_Hue));
        }
        if (Button* info = ButtonOf(card->_Info)) {
            card->_Info->SetActive(true);
            // Captures the shared pointer by value, which keeps the song alive for as long as the
            // button can be clicked.
            info->onClick.AddListener(*this, [this, song] { OpenCredits(*song); });
        }
    }
    const bool owned = App::m_PlayerProfile && song->ItemIsOwned(*App::m_PlayerProfile);
    if (owned) {
        // SetToggle comes before the selection below: it attaches the listener and the group, and
        // it ends by switching the toggle off, which would undo a selection made earlier.
        SetToggle(*card);
        if (App::m_PlayerProfile->_SelectedSong == song->Id && card->_SelectToggle)
            card->_SelectToggle->SetIsOn(true);
    } else {
        SetUnlockButton(*card);
    }
    if (card->_Preview) card->_Preview->SetActive(true);
    if (card->_Share) card->_Share->SetActive(true);
    if (Button* preview = ButtonOf(card->_Preview)) {
        if (owned) {
            preview->SetInteractable(false);
            // Besides being disabled, the preview image stops taking touches, so that a tap on it
            // can reach the card's toggle beneath.
            if (auto* image = card->_Preview->GetComponent<Image>()) image->SetRaycastTarget(false);
        } else {
            // The handler holds a reference that is tested on each click, not a bare pointer,
            // because the card may have been destroyed by then.
            Ref<Casette> self(card);
            preview->onClick.AddListener(*this, [this, self] {
                if (self) PlayPreview(*self);
            });
        }
    }
    if (Button* share = ButtonOf(card->_Share))
        share->onClick.AddListener(*this, [this, song] { ShareSong(song); });
}

// Gives the unlock button the text and action for the song's purchase type. It is called again
// when the language changes, so it must leave the same result however often it runs. A card
// without a button or label is left as it is.
void StudioManager::SetUnlockButton(Casette& card) {
    GameObject* unlock = card._UnlockButton.get();
    Button* button = ButtonOf(card._UnlockButton);
    Text* label = unlock ? unlock->GetComponentInChildren<Text>(true) : nullptr;
    if (!button || !label) return;
    std::shared_ptr<const Song> song = card._Song;
    // Clears the handlers of an earlier call. Without this, each language change would add another
    // copy and one tap would open the same thing several times.
    button->onClick.RemoveAllListeners();
    switch (song->PurchaseType) {
        case Type::ReviewUs:
            label->SetText(Localized("generic_review_us"));
            button->onClick.AddListener(*this, [] {
                if (auto registry = ReferenceHolder::Instance()) registry->OpenRateUs();
            });
            break;
        case Type::ShareGame:
            label->SetText(Localized("generic_share_to_unlock"));
            button->onClick.AddListener(*this, [this, song] { ShareSong(song); });
            break;
        case Type::LuckyBox:
            label->SetText("<sprite=5> " + Localized("gacha_gachapon_game"));
            // The box opens when it is ready and says so when not.
            button->onClick.AddListener(*this, [] { LuckyBox::OpenAnywhere(); });
            break;
        case Type::RV: {
            label->SetText("<sprite=3> " + Localized("generic_free"));
            auto* ad = unlock->GetComponent<AdRewardButton>();
            // Reuses the component on a repeated call, so that a language change does not stack a
            // second one on the button.
            if (!ad) ad = unlock->AddComponent<AdRewardButton>();
            Ref<AdRewardButton> adRef(ad);
            button->onClick.AddListener(*this, [adRef, song] {
                if (!adRef) return;
                // The song is shown as new only from this callback, not from the click, so tapping
                // alone gives nothing.
                adRef->HandleRewardAd("REWARDED_SONG_UNLOCK", [song](const auto&) {
                    if (auto registry = ReferenceHolder::Instance())
                        registry->ShowNewSong(*song, false, false);
                });
            });
            break;
        }
        case Type::DailyGift:
            label->SetText("<sprite=8> " + Localized("daily_gift_title"));
            button->onClick.AddListener(*this, [] {
                auto registry = ReferenceHolder::Instance();
                if (registry && registry->_DailyGiftAnimation)
                    registry->OpenPopupByPrefab(registry->_DailyGiftAnimation, true, kBackdrop, -1);
            });
            break;
        default:
            // Types without a road of their own have no button on the card. Returning here also
            // skips the click sound and the activation below.
            unlock->SetActive(false);
            return;
    }
    // Shared by all the cases that broke out of the switch, and added last, so the road's own
    // action runs before the sound.
    button->onClick.AddListener(*this, [] { PlayClick(); });
    unlock->SetActive(true);
}

// ---- state ----

void StudioManager::Enable() {
    // Cleared before SongUpdate, because OnCasetteToggled ignores events while the flag is set and
    // the selected card would get neither glow nor marker.
    isShuttingDown = false;
    if (App::m_PlayerProfile) SongUpdate(App::m_PlayerProfile->_SelectedSong);
    // Subscribed only while the panel shows. Changes made in the meantime are not lost, since the
    // line above reads the selected song afresh from the profile.
    songChange_ = ReferenceHolder::SongChange.Subscribe([this](const std::string& id) { SongUpdate(id); });
}

void StudioManager::Disable() {
    // Set first, so that toggles switching off while the panel goes away do not count as the
    // player's choice.
    isShuttingDown = true;
    songChange_.Reset();
}

Casette* StudioManager::CardOf(const std::string& id) const {
    for (const auto& card : _AllCasettes)
        if (card && card->_Song && card->_Song->Id == id) return card.get();
    return nullptr;
}

// Makes the given song's card the only one selected. Switching the toggle on runs
// OnCasetteToggled, so this also stores the song and starts its music, just as a tap does.
void StudioManager::SongUpdate(const std::string& id) {
    if (!_ToggleGroup) return;
    // A group that forbids being empty would refuse to let its last active toggle go off, so the
    // rule is lifted while all cards are cleared and restored only once one is on.
    _ToggleGroup->SetAllowSwitchOff(true);
    for (const auto& card : _AllCasettes)
        if (card && card->_SelectToggle) card->_SelectToggle->SetIsOn(false);
    // A song without a selectable card (granted, its card not turned yet) leaves none selected:
    // forbidding an empty group now would select the first card, and play its song.
    Casette* card = CardOf(id);
    // Group membership is the mark of a selectable card: SetToggle gives it, and a locked card has
    // none.
    if (!card || !card->_SelectToggle || !card->_SelectToggle->group()) return;
    card->_SelectToggle->SetIsOn(true);
    _ToggleGroup->SetAllowSwitchOff(false);
}

void StudioManager::SongUnlocked(const Song& song) {
    Casette* card = CardOf(song.Id);
    if (!card) return;
    // The card has to be turned first: until UpdateSong has put its toggle in the group,
    // SongUpdate would find nothing to select. While the panel is hidden the selection is left to
    // the next Enable.
    UpdateSong(*card);
    // Only now can the card be selected: show which song plays.
    if (App::m_PlayerProfile && !isShuttingDown) SongUpdate(App::m_PlayerProfile->_SelectedSong);
}

void StudioManager::SongUnlocked(Enums::SongSets set) {
    for (const auto& card : _AllCasettes)
        if (card && card->_Song && card->_Song->_Set == set) UpdateSong(*card);
    if (App::m_PlayerProfile && !isShuttingDown) SongUpdate(App::m_PlayerProfile->_SelectedSong);
}

// Turns a locked card into an owned one: records the song, silences the preview button, hides the
// unlock button and makes the card selectable. Calling it for a card already turned changes
// nothing lasting, which lets the album version run over songs owned before.
void StudioManager::UpdateSong(Casette& card) {
    if (!card._Song || !App::m_PlayerProfile) return;
    auto& owned = App::m_PlayerProfile->_SongsOwned;
    // Looks before adding, so that an id stands in the owned list once even when the song was
    // recorded elsewhere first.
    if (std::ranges::find(owned, card._Song->Id) == owned.end()) owned.push_back(card._Song->Id);
    if (card._Preview) card._Preview->SetActive(true);
    if (card._Share) card._Share->SetActive(true);
    if (Button* preview = ButtonOf(card._Preview)) {
        preview->onClick.RemoveAllListeners();
        preview->SetInteractable(false);
        if (auto* image = card._Preview->GetComponent<Image>()) image->SetRaycastTarget(false);
    }
    if (card._UnlockButton) card._UnlockButton->SetActive(false);
    SetToggle(card);
}

void StudioManager::SetToggle(Casette& card) {
    Toggle* toggle = card._SelectToggle.get();
    if (!toggle) return;
    // Without this return a second call would attach the listener again, and each selection would
    // then be handled twice. It would also switch off a card that is selected now.
    if (toggle->group() == _ToggleGroup.get() && _ToggleGroup) return;  // already selectable
    Ref<Casette> self(&card);
    toggle->onValueChanged.AddListener(*this, [this, self](bool on) {
        if (self) OnCasetteToggled(*self, on);
    });
    if (_ToggleGroup) {
        _ToggleGroup->RegisterToggle(*toggle);
        toggle->SetGroup(_ToggleGroup.get());
    }
    toggle->gameObject()->SetActive(true);
    toggle->SetIsOn(false);
}

// Reacts to each change of a card's toggle, whether by tap or by SongUpdate. The off part only
// cleans up the look of the card; the on part carries the choice through to the profile, the
// miniplayer, the music and the markers.
void StudioManager::OnCasetteToggled(Casette& card, bool on) {
    if (isShuttingDown || !card._Song) return;
    if (!on) {
        if (card._Glow) card._Glow->SetEnabled(false);
        // The pulse is shared by all cards, so it is stopped only when the marker still sits under
        // this card's glow. If another card has already taken the marker, the running pulse is
        // that card's.
        if (_SelectedCasetteScale.IsActive() && card._Glow && _CasetteSelected &&
            _CasetteSelected->transform.parent() == &card._Glow->gameObject()->transform)
            _SelectedCasetteScale.Kill();
        // A killed pulse leaves the card at whatever size it had reached, so the resting size is
        // restored by hand.
        card.gameObject()->transform.localScale = {kCardScale, kCardScale, kCardScale};
        return;
    }
    const Song& song = *card._Song;
    if (App::m_PlayerProfile) App::m_PlayerProfile->_SelectedSong = song.Id;
    if (auto* player = FindObjectOfType<StudioMiniplayer>(true)) player->SongUpdate(song.Id);
    // The preview has its own audio source and would otherwise sound over the song started next.
    StopPreview();
    if (auto music = MusicController::Instance()) {
        music->SetNewBGMSound(song.Clip, false, false);
        music->PlayImmediately(MusicFadeInSeconds);
    }
    if (_NavigationContent && _NavigationParticle) {
        // Child 0 of the tab bar is All, so an album of value 0 is child 1. This needs the albums
        // in _AllSets to follow the enum's order.
        const int tab = static_cast<int>(song._Set) + 1;
        if (GameObject* target = _NavigationContent->GetChild(tab)) SetNavigationParticle(*target);
    }
    if (_CasetteSelected && card._Glow) {
        if (auto* marker = RectTransform::Of(_CasetteSelected.get())) {
            marker->SetParent(card._Glow->gameObject());
            // Placed as the glow's first child, so that the glow's other children are drawn over
            // it.
            marker->gameObject()->SetSiblingIndex(0);
            marker->SetAnchoredPosition({0, 0});
        }
        _CasetteSelected->SetActive(true);
    }
    if (card._Glow) card._Glow->SetEnabled(true);
    _SelectedCasetteScale.Kill();
    // The step is relative: from 1.2 the card swells to 1.23 in one second and shrinks back in the
    // next, without end. It therefore needs a card at its resting size, or each selection would
    // start from a larger one.
    _SelectedCasetteScale = DOScale(card.gameObject()->transform, Vec3{0.03f, 0.03f, 0.03f}, 1)
                                .SetRelative()
                                .SetEase(Ease::InOutSine)
                                .SetLoops(-1, LoopType::Yoyo)
                                .SetTarget(card.gameObject());
    _PreviousSongSet = song._Set;
}

void StudioManager::SetNavigationParticle(GameObject& target) {
    if (!_NavigationParticle) return;
    if (auto* rect = RectTransform::Of(_NavigationParticle.get()))
        ExtensionMethods::ReparentWithSameLocalProperties(*rect, target);
    _NavigationParticle->SetActive(true);
}

// ---- tabs and albums ----

void StudioManager::SelectAlbumTab(int index, const SongSet& set) {
    // The cards may still stand in the All row, and the album's panel would open without them, so
    // they go home before the tab changes.
    SetAllCasettesToDefault();
    if (_TabController) _TabController->ChangeTab(index, true);
    JsonValue properties = JsonValue::object();
    properties["album_name"] = set.ItemName;
    Analytics::LogEventWithParams("studio_select_album", std::move(properties));
    SetButton(set._Set);
}

void StudioManager::SelectAllTab() {
    if (_TabController) _TabController->ChangeTab(0, true);
    // The button sells one album at a time and has no meaning while all of them are listed.
    if (_BuyButton) _BuyButton->gameObject()->SetActive(false);
    SetAllCasettesToParent();
}

// Moves the cards of all albums into the All row and orders them by purchase type. _Parent and
// _SortingIndex stay untouched, since they are the way back.
void StudioManager::SetAllCasettesToParent() {
    GameObject* all = CardRow(_OptionPanel.get());
    if (!all) return;
    std::vector<Casette*> cards;
    for (const auto& card : _AllCasettes)
        if (card && card->_Song) cards.push_back(card.get());
    SortByRoad(cards);
    for (Casette* card : cards) card->gameObject()->SetParent(all, false);
    // A separate pass after the moves, so that the index counts among the complete row and not a
    // half-filled one.
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) cards[i]->gameObject()->SetSiblingIndex(i);
}

void StudioManager::SetAllCasettesToDefault() {
    for (const auto& card : _AllCasettes)
        if (card && card->_Parent) card->gameObject()->SetParent(card->_Parent.get(), false);
    // In place order, so that each card lands where it was.
    std::vector<Casette*> cards;
    for (const auto& card : _AllCasettes)
        if (card) cards.push_back(card.get());
    std::ranges::stable_sort(
        cards, [](const Casette* a, const Casette* b) { return a->_SortingIndex < b->_SortingIndex; });
    // Going upwards, each row is settled from its start, so placing a card does not disturb those
    // before it. Suppose a row came back as A, B, D with indices 1, 2, 0: D moves to the front,
    // then A and B already stand right. Albums may mix in the list, because an index counts only
    // within the card's own row.
    for (Casette* card : cards) card->gameObject()->SetSiblingIndex(card->_SortingIndex);
}

// Fits the one buy button to the given album. It hides when the album is unknown, has no unlock
// type or is fully owned; otherwise it leads to the streak in the shop or to BuyAlbum.
void StudioManager::SetButton(Enums::SongSets set) {
    if (!_BuyButton) return;
    auto songs = SongsManager::Instance();
    auto record = songs ? songs->GetSongSetById(SongsManager::GetGuidFromSongSet(set)) : nullptr;
    // The order of the tests matters: a record can only come from an existing catalogue, so the
    // last test may use songs without checking it again.
    if (!record || record->UnlockType == SongsManager::UnlockType::None || songs->AllSongsInSetOwned(set)) {
        _BuyButton->gameObject()->SetActive(false);
        return;
    }
    _BuyButton->gameObject()->SetActive(true);
    // The same button serves each album in turn. Handlers left from the previous tab would buy
    // that album as well.
    _BuyButton->onClick.RemoveAllListeners();
    _BuyButton->onClick.AddListener(*this, [] { PlayClick(); });
    if (record->UnlockType == SongsManager::UnlockType::Streak) {
        _BuyButton->onClick.AddListener(*this, [] {
            auto registry = ReferenceHolder::Instance();
            if (registry && registry->_SongSelectAnimation) registry->_SongSelectAnimation->Close();
            // The shop's own object: it wakes (and becomes the instance) only once shown.
            auto* shop =
                registry && registry->_IAPShop ? registry->_IAPShop->GetComponent<ShopManager>() : nullptr;
            if (!shop) return;
            GameObject* streak = shop->_StreakContainer.get();
            shop->ScrollTo(ShopManager::Category::gifts_for_nilo, streak ? streak->GetSiblingIndex() : 0,
                           "streak");
        });
        if (_BuyText) LocalizationExtensions::SetLocalizedText(*_BuyText, "streak_unlock_by");
    } else {
        _BuyButton->onClick.AddListener(*this, [this, set] { BuyAlbum(set); });
        if (_BuyText)
            LocalizationExtensions::SetLocalizedTextAddition(*_BuyText, "studio_buy_pack",
                                                             " " + std::to_string(AlbumPrice));
    }
}

// Pays for an album with gold notes and turns all its cards. Nothing is charged when the album or
// the profile is missing, or when the balance is too low, in which case the player is told what is
// needed.
void StudioManager::BuyAlbum(Enums::SongSets set) {
    auto songs = SongsManager::Instance();
    auto record = songs ? songs->GetSongSetByEnum(set) : nullptr;
    auto registry = ReferenceHolder::Instance();
    if (!record || !App::m_PlayerProfile) return;
    // A balance equal to the price is enough.
    if (EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES) < AlbumPrice) {
        if (registry) registry->OpenNeedGoldNotesMenu(record->ItemName, AlbumPrice);
        return;
    }
    EconomyFunctionsLocal::DecrementPlayerCurrency(Enums::Currency::GOLD_NOTES, AlbumPrice, true);
    for (const auto& card : _AllCasettes)
        if (card && card->_Song && card->_Song->_Set == set) UpdateSong(*card);
    if (_BuyButton) _BuyButton->gameObject()->SetActive(false);
    if (registry) registry->ShowNewSong(*record);
    // The album's first song now plays: show it selected.
    if (App::m_PlayerProfile) SongUpdate(App::m_PlayerProfile->_SelectedSong);
    JsonValue properties = JsonValue::object();
    properties["album_name"] =
        record->ItemName + " (" + std::string(EnumNames<Enums::SongSets>::ToName(set)) + ")";
    Analytics::LogEventWithParams("unlock_album", std::move(properties));
}

// ---- previews and sharing ----

void StudioManager::PlayPreview(Casette& card) {
    if (!card._Song) return;
    // All three belong to the preview before this one. Left running, they would bring the music
    // back, fade the sound or hide the bar in the middle of the new preview.
    t.Kill();
    t2.Kill();
    t3.Kill();
    if (_Preview && card._Preview) {
        if (auto* rect = RectTransform::Of(_Preview.get()))
            if (GameObject* parent = card._Preview->parent())
                ExtensionMethods::ReparentWithSameLocalProperties(*rect, *parent);
        if (_PreviewSlider) _PreviewSlider->SetValue(0);
        _Preview->SetActive(true);
    }
    JsonValue properties = JsonValue::object();
    properties["song_name"] = card._Song->ItemName;
    Analytics::LogEventWithParams("play_song_preview", std::move(properties));
    if (auto music = MusicController::Instance()) music->StopImmediately();
    // Made at the first preview and reused afterwards, so a new preview replaces the old one
    // instead of sounding over it.
    if (!previewSource) {
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->playOnAwake = false;
        previewSource = source;
    }
    previewSource->Stop();
    // The last preview's fade may have left the source at zero volume, and the next one would then
    // be silent.
    previewSource->SetVolume(1);
    previewSource->SetClip(card._Song->Clip);
    previewSource->Play();

    t = DOVirtual::DelayedCall(
            PreviewSeconds,
            [] {
                if (auto music = MusicController::Instance()) music->PlayImmediately(MusicFadeInSeconds);
            },
            true)
            .SetTarget(this);
    if (_PreviewSlider) {
        Ref<GameObject> preview = _Preview;
        // Linear and as long as t, so the bar fills evenly and disappears when the music is due
        // back.
        t3 = DOValue(*_PreviewSlider, 1, PreviewSeconds).SetEase(Ease::Linear).OnComplete([preview] {
            if (preview) preview->SetActive(false);
        });
    }
    Ref<AudioSource> source = previewSource;
    // Starts after PreviewFadeDelay, takes PreviewFadeSeconds to go from full volume to none, then
    // stops the source. The captured reference is tested at each step in case the source has been
    // destroyed.
    t2 = DOVirtual::Float(1, 0, PreviewFadeSeconds,
                          [source](float volume) {
                              if (source) source->SetVolume(volume);
                          })
             .SetDelay(PreviewFadeDelay)
             .SetEase(Ease::InOutSine)
             .OnComplete([source] {
                 if (source) source->Stop();
             })
             .SetTarget(previewSource);
}

void StudioManager::StopPreview() {
    // Ends the sound only. The bar and the timers are left to run out, or to be killed by the next
    // PlayPreview.
    if (previewSource) previewSource->Stop();
}

// Opens the system's share sheet and waits for its outcome in a routine. Both the Share button and
// the unlock button of a ShareGame song lead here.
void StudioManager::ShareSong(std::shared_ptr<const Song> song) {
    if (!song) return;
    Ref<StudioManager> self(this);
    // The song is passed as a parameter, not captured: a coroutine keeps its parameters in its own
    // frame, while captures live in the lambda object, a temporary that is gone once this
    // statement ends and the wait is still on.
    StartRoutine([](std::shared_ptr<const Song> song) -> Routine {
        services::ShareOutcome outcome;
        // Named first: a temporary inside the awaited call does not live through the wait.
        services::ShareContent content{{}, kShareText, Config::Constants::sharingURL};
        try {
            outcome = co_await services::ServiceDoors::share().Share(std::move(content));
        } catch (const std::exception& e) {
            Log::Error(std::string("Studio: the share sheet failed: ") + e.what());
            co_return;
        }
        // Indexed by the outcome's number, so the names must keep the order of ShareResult, and a
        // new value there needs a name here.
        const char* names[] = {"Shared", "NotShared", "Unknown"};
        Log::Info(std::string("Share result: ") + names[static_cast<int>(outcome.result)] +
                  ", selected app: " + outcome.target);
        // A sheet that was dismissed or gave no clear answer ends here, with neither a song nor an
        // analytics event.
        if (outcome.result != services::ShareResult::Shared) co_return;
        // Sharing from any other song's card is logged but gives no song.
        if (song->PurchaseType == Type::ShareGame)
            if (auto registry = ReferenceHolder::Instance()) registry->ShowNewSong(*song, false, false);
        JsonValue properties = JsonValue::object();
        properties["songName"] = song->ItemName;
        Analytics::LogEventWithParams("share_song", std::move(properties));
    }(std::move(song)));
}

void StudioManager::OpenCredits(const Song& song) {
    JsonValue properties = JsonValue::object();
    properties["song_name"] = song.ItemName;
    // Logged before the checks below, so the event counts taps on the info button even if no popup
    // can be opened.
    Analytics::LogEventWithParams("view_artist_info", std::move(properties));
    auto registry = ReferenceHolder::Instance();
    auto popups = PopupManager::Instance();
    if (!registry || !popups || !registry->_MusicCreditPopup) return;
    // The popup this call made, not whichever one the scene holds first.
    GameObject* popup = popups->ShowPopupFromPrefab(registry->_MusicCreditPopup, true, kBackdrop, -1);
    auto* credits = popup ? popup->GetComponentInChildren<MusicCreditPopup>(true) : nullptr;
    if (credits) credits->Fill(song);
}

// ---- the panel ----

GameObject* StudioManager::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Picture(parent, "Studio", "studio/background", {}, kReferenceResolution)->gameObject();
    // The manager first: the screen is built before the hook tells it the panel shows.
    auto* studio = root->AddComponent<StudioManager>();
    root->AddComponent<Studio>();
    root->AddComponent<UIActivator>();
    root->AddComponent<FullscreenActivator>();
    auto* animation = root->AddComponent<SongSelectAnimation>();
    animation->_ObjToDeactivate = root;
    root->AddComponent<ToggleGroup>();

    // The name on a ribbon: white letters on the pale stripes would not read.
    Picture(root, "Ribbon", "ui/title_ribbon", {-560, 462}, {560, 110})->SetRaycastTarget(false);
    Text* title = Label(root, "Title", "", 72, {-560, 466}, {560, 100});
    Localize(title, "studio_title");
    ShrinkToFit(title, 90);
    Button* close = PushButton(root, "Close", "ui/button_close", {860, 460}, {120, 120});
    close->gameObject()->AddComponent<ButtonClickSound>();
    close->onClick.AddListener(*root, [animation = Ref<SongSelectAnimation>(animation)] {
        if (animation) animation->Close();
    });

    // The tabs: All, then one per album.
    GameObject* tabs = Rect(root, "Navigation", {-3 * kTabSpacing, 320}, {0, 0})->gameObject();
    auto* tabBar = tabs->AddComponent<TabController>();
    tabBar->_Selected = Sprite::Load("studio/album_tab_selected");
    tabBar->_NonSelected = Sprite::Load("studio/album_tab");
    GameObject* all = NavigatorObj::Build(tabs);
    all->name = "All";
    all->GetChild(0)->GetComponent<Text>()->SetAlignment(TextAnchor::MiddleCenter);
    // Child 0 is the tab's title, here centred because the second line, child 1, is hidden.
    // LocalizeAllTab finds the text by the same position, so the order of children in the tab
    // matters.
    RectTransform::Of(all->GetChild(0))->SetAnchoredPosition({0, 0});
    all->GetChild(1)->SetActive(false);
    // Starts under the root and is moved onto a tab by SetNavigationParticle. Its offset of 76 is
    // kept in the move and becomes its height above the tab's origin.
    Image* marker = Picture(root, "Playing", "studio/playing_marker", {0, 76}, {64, 64});
    marker->SetRaycastTarget(false);
    marker->gameObject()->SetActive(false);

    // The card panels: All, then one per album.
    GameObject* options = Rect(root, "Options", {0, -50}, {1840, 580})->gameObject();
    GameObject* allPanel = BuildOptionPanel(options, "AllPanel");
    allPanel->SetActive(false);

    // The wording is left to SetButton, which knows whether the album is bought or comes by
    // streak.
    Button* buy = PushButton(root, "BuyButton", "ui/button_green", {560, -420}, {460, 120}, " ");
    buy->gameObject()->AddComponent<ButtonClickSound>();
    buy->gameObject()->SetActive(false);
    StudioMiniplayer::Build(root)->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(
        {-500, -420});

    // The preview bar, moved onto the card that previews.
    GameObject* preview = Rect(root, "Preview", {0, -118}, {180, 22})->gameObject();
    GameObject* track = Picture(preview, "Track", "ui/slider_track", {}, {180, 22})->gameObject();
    RectTransform* fillArea = Fill(track, "FillArea");
    RectTransform* fill =
        Picture(fillArea->gameObject(), "Fill", "ui/slider_fill", {}, {0, 0})->rectTransform();
    // The fill spans its area between its anchors with no extra size, so the slider can show
    // progress by moving an anchor alone.
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({0, 0});
    auto* progress = track->AddComponent<Slider>();
    progress->SetFillRect(fill);
    // Shows progress only: dragging it would not move the song.
    progress->SetInteractable(false);
    preview->SetActive(false);

    Image* selected = Picture(root, "Selected", "studio/selected_marker", {}, {220, 160});
    selected->SetRaycastTarget(false);
    selected->gameObject()->SetActive(false);

    // The templates are functions that build a fresh object under a given parent. The panel's name
    // set here is a placeholder that BuildScreen replaces with the album's.
    studio->_Casette = &Casette::Build;
    studio->_NavigatorTemplate = &NavigatorObj::Build;
    studio->_OptionPanelTemplate = [](GameObject* parent) { return BuildOptionPanel(parent, "AlbumPanel"); };
    // These fields have to be filled before the manager's Awake runs, since BuildScreen gives up
    // without the All tab, its panel or the tab controller.
    studio->_NavigatorObj = all->GetComponent<NavigatorObj>();
    studio->_NavigationContent = tabs;
    studio->_OptionContent = options;
    studio->_OptionPanel = allPanel;
    studio->_TabController = tabBar;
    studio->_BuyButton = buy;
    studio->_BuyText = buy->GetComponentInChildren<Text>(true);
    studio->_NavigationParticle = marker->gameObject();
    studio->_Preview = preview;
    studio->_PreviewSlider = progress;
    studio->_CasetteSelected = selected->gameObject();
    studio->_ToggleGroup = root->GetComponent<ToggleGroup>();
    studio->_HueMaterial.shader = "hue";
    // Hidden only after everything is wired, so the first showing finds a complete panel.
    root->SetActive(false);
    return root;
}

// ---- language ----

void StudioManager::LocalizeAllTab() {
    if (!_NavigatorObj) return;
    if (GameObject* label = _NavigatorObj->gameObject()->GetChild(0))
        if (auto* text = label->GetComponent<Text>())
            LocalizationExtensions::SetLocalizedText(*text, "generic_all");
}

void StudioManager::UpdateLocalizedText() {
    // The All tab follows the language as well, not only the albums' tabs.
    LocalizeAllTab();
    auto songs = SongsManager::Instance();
    if (!songs) return;
    // Position i pairs a tab with its album, so _navigatorObjs must stay in the order of _AllSets
    // without gaps.
    for (std::size_t i = 0; i < _navigatorObjs.size() && i < songs->_AllSets.size(); ++i)
        if (_navigatorObjs[i] && _navigatorObjs[i]->_SetType && songs->_AllSets[i])
            LocalizationExtensions::SetLocalizedText(*_navigatorObjs[i]->_SetType,
                                                     songs->_AllSets[i]->Category);
    for (const auto& card : _AllCasettes)
        if (card && card->_UnlockButton && card->_UnlockButton->activeSelf()) SetUnlockButton(*card);
}

}  // namespace Nilo
