/*
 * Assembles the whole hub scene in one pass: catalogues and their managers, the map, the HUD, the
 * screens, the popups and the sound. The pieces are then entered in the ReferenceHolder registry,
 * through which other code such as MapController reaches them. Last come the HUD's button handlers
 * and the table that ties screens to game states. The order matters, since later steps use
 * pointers returned by earlier ones and look up children by name.
 */
#include "hub/MapScene.h"

#include "app/GameStateSetter.h"
#include "app/LanguageScrollPopulator.h"
#include "app/ReferenceHolder.h"
#include "app/TransitionController.h"
#include "app/UIActivator.h"
#include "app/UIController.h"
#include "hub/map/GameSelector.h"
#include "hub/map/HubMap.h"
#include "hub/music/MusicController.h"
#include "hub/music/MusicCreditPopup.h"
#include "hub/music/SongsManager.h"
#include "hub/music/Studio.h"
#include "hub/music/StudioManager.h"
#include "hub/music/StudioMiniplayer.h"
#include "hub/onboarding/NewUserDetails.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "player/ContentCatalogue.h"
#include "player/HomepageSetup.h"
#include "player/UsernameEdit.h"
#include "rewards/ClawMachineController.h"
#include "rewards/DailyGift.h"
#include "rewards/GachaWin.h"
#include "rewards/Gachapon.h"
#include "rewards/GachaponGameManager.h"
#include "rewards/GotItemAnimation.h"
#include "rewards/GotItemGiftbox.h"
#include "rewards/GotMultiItem.h"
#include "rewards/GotSongAnimation.h"
#include "rewards/LevelCompletePopup.h"
#include "rewards/LuckyBox.h"
#include "rewards/OrdinaryBox.h"
#include "rewards/StreakPopup.h"
#include "rewards/gachapongame/BubblePopController.h"
#include "rewards/gachapongame/GrassBeltController.h"
#include "rewards/gachapongame/LuckyBoxController.h"
#include "rewards/gachapongame/LuckySpinController.h"
#include "rewards/gachapongame/ScratchAndWinController.h"
#include "rewards/gachapongame/WishingTreeController.h"
#include "services/AdBreakPopup.h"
#include "services/AndroidReviewManager.h"
#include "services/ExternalLinks.h"
#include "services/IAPProducts.h"
#include "services/NotEnoughNotes.h"
#include "services/PhotoAnimation.h"
#include "services/RVInterstitialPopup.h"
#include "services/RateUs.h"
#include "services/ScreenshotManager.h"
#include "services/ShopInterstitialManager.h"
#include "services/ShopManager.h"
#include "services/SocialInterstitial.h"
#include "services/ThemeLocked.h"
#include "teashop/TeaShopScreen.h"
#include "ui/AspectRatioManager.h"
#include "ui/AudioSourceVolume.h"
#include "ui/ButtonClickSound.h"
#include "ui/CoinController1.h"
#include "ui/DeviceChange.h"
#include "ui/GenericPopup.h"
#include "ui/PopupManager.h"
#include "ui/SafeArea.h"
#include "ui/SaveSafeArea.h"
#include "ui/SettingsAnimation.h"
#include "ui/SupportPopup.h"
#include "ui/UIAttractor.h"
#include "ui/UIScaler.h"
#include "ui/UiBuild.h"
#include "wardrobe/OutfitsManager.h"
#include "wardrobe/closet/OutfitShopManager.h"
#include "wardrobe/collections/Collections.h"
#include "wardrobe/collections/CollectionsManager.h"
#include "wardrobe/toys/ToysManager.h"
#include "wordgames/dailyphrase/DailyPhrase.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordsearch/GameManager.h"

namespace Nilo {

using namespace engine;

namespace {

// Each balance counter is where its currency's fly-in lands: on its icon.
void AddFlyInTargets(GameObject& counters) {
    // A child without both an "Info" and an "Amount" is passed over and gets no attractor.
    for (int i = 0; i < counters.childCount(); ++i) {
        GameObject* pill = counters.GetChild(i);
        GameObject* icon = pill->Find("Info");
        GameObject* amount = pill->Find("Amount");
        if (!icon || !amount) continue;
        auto* attractor = pill->AddComponent<UIAttractor>();
        attractor->_Target = RectTransform::Of(icon);
        // An icon object without an Image still becomes a target; only its currency sprite is left
        // unset.
        if (auto* image = icon->GetComponent<Image>()) attractor->_CurrencySpr = image->sprite();
        attractor->_CoinText = amount->GetComponent<Text>();
    }
}

// The HUD over the map: the games, the shop, the player's name and balances.
GameObject* BuildHud(GameObject* hub) {
    using namespace UiBuild;
    // The names "Safe", "Shop", "SettingsButton" and "CameraButton" are looked up again in
    // MapScene::Build, which uses the buttons it finds without a test. Rename them in both places.
    GameObject* main = Fill(hub, "Main")->gameObject();
    GameObject* safe = Fill(main, "Safe")->gameObject();
    safe->AddComponent<CanvasGroup>();
    // Everything in the HUD hangs under this object, so the positions below are relative to the
    // fitted area and not to the full screen.
    safe->AddComponent<SafeArea>();
    // This button and the next two get only their click sound here. Their actions are added at the
    // end of MapScene::Build, once the screens they open exist.
    PushButton(safe, "Shop", "ui/button_shop", {840, 420}, {150, 150})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    PushButton(safe, "SettingsButton", "ui/button_settings", {840, 260}, {130, 130})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    PushButton(safe, "CameraButton", "ui/button_camera", {840, 110}, {130, 130})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    // The top bar: the player's name, then the balances.
    UsernameEdit::Build(safe)->GetComponent<RectTransform>()->SetAnchoredPosition({-740, 440});
    GameObject* counters = Rect(safe, "Currencies", {-380, 440}, {0, 0})->gameObject();
    HomepageSetup::BuildCounters(counters);
    // Has to follow BuildCounters, because it walks the counters that call has made.
    AddFlyInTargets(*counters);
    DailyGiftBox::Build(safe, {-740, 200});
    DisplayCurrentSong::Build(safe, {0, -480});
    // The boxes, until the hub map carries them.
    OrdinaryBox::Build(safe, {-800, -100});
    LuckyBox::Build(safe, {-800, -380});
    // Returns the outer group, since the registry keeps both it and its "Safe" child.
    return main;
}

// An inactive object with nothing in it. It fills registry fields that need an object, and serves
// as a parent whose children do not show.
GameObject* Hidden(const char* name) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    return object;
}

// The catalogues the hub's managers keep: songs, the shop's products, outfits, toys, storybooks
// and the prize games.
IAPProducts* FillCatalogues() {
    // Loaded once and then taken apart: most lists are moved into their managers, so a list must
    // not be read from catalogue after its move.
    ContentCatalogue catalogue = ContentCatalogue::Load(Assets::Path("content"));
    auto* songs = GameObject::Create("SongsManager")->AddComponent<SongsManager>();
    songs->_AllItems = std::move(catalogue.songs);
    songs->_AllSets = std::move(catalogue.songSets);
    auto* products = GameObject::Create("IAPProducts")->AddComponent<IAPProducts>();
    products->AllProducts = std::move(catalogue.products);
    auto* outfits = GameObject::Create("OutfitsManager")->AddComponent<OutfitsManager>();
    // _AllItems holds pieces and sets together, while _AllSets holds the sets alone: 10 pieces and
    // 3 sets would give 13 items and 3 sets. The loop over the sets must stay ahead of the move,
    // which takes their list away.
    for (auto& piece : catalogue.outfitPieces) outfits->_AllItems.push_back(piece);
    for (auto& set : catalogue.outfitSets) outfits->_AllItems.push_back(set);
    outfits->_AllSets = std::move(catalogue.outfitSets);
    auto* toys = GameObject::Create("ToysManager")->AddComponent<ToysManager>();
    for (auto& toy : catalogue.toys) toys->_AllItems.push_back(toy);
    GameObject::Create("CollectionsManager")->AddComponent<CollectionsManager>()->_Collections =
        std::move(catalogue.collections);
    auto* prizeGames = GameObject::Create("GachaponGameManager")->AddComponent<GachaponGameManager>();
    prizeGames->gachaponGames = std::move(catalogue.prizeGames);
    // This and the next field hold builder functions, so neither screen is made here.
    prizeGames->_GachaponMachine = &Gachapon::Build;
    prizeGames->_GachaponWin = &GachaWin::Build;
    // Ties each template name to the function that builds that prize game. The name need not match
    // the class: "BalloonPop" is built by BubblePopController.
    prizeGames->gameTemplates = {
        {"LuckyBox", &GachaponGame::LuckyBox::LuckyBoxController::Build},
        {"LuckySpin", &GachaponGame::LuckySpin::LuckySpinController::Build},
        {"GrassBelt", &GachaponGame::GrassBelt::GrassBeltController::Build},
        {"BalloonPop", &GachaponGame::BubblePop::BubblePopController::Build},
        {"ScratchAndWin", &GachaponGame::ScratchAndWin::ScratchAndWinController::Build},
        {"WishingTree", &GachaponGame::WishingTree::WishingTreeController::Build}};
    // Handed back because the shop screen is built from these products.
    return products;
}

}  // namespace

// The scene argument is unnamed because nothing here uses it.
void MapScene::Build(Scene) {
    using namespace UiBuild;
    // First, so the safe area is stored before any panel fits itself to it.
    GameObject* keeper = RectTransform::Create("SafeAreaKeeper", nullptr)->gameObject();
    keeper->AddComponent<SaveSafeArea>();
    keeper->AddComponent<DeviceChange>();
    // Comes before the screens: ShopManager::Build takes the products by reference.
    IAPProducts* products = FillCatalogues();
    GameObject* map = HubMap::Build();

    Canvas* hub = RootCanvas("HubCanvas", 10);
    hub->gameObject()->AddComponent<UIScaler>();
    // The HUD is the canvas's first child and "Screens" the second, so an open screen covers the
    // HUD. Settings, the language list and the photo screen are added after both and lie higher
    // still.
    GameObject* main = BuildHud(hub->gameObject());
    GameObject* screens = Fill(hub->gameObject(), "Screens")->gameObject();
    GameSelector* selector = GameSelector::Build(screens);
    GameObject* shop = ShopManager::Build(screens, *products);
    GameObject* studio = StudioManager::Build(screens);
    GameObject* claw = ClawMachineController::Build(screens);
    // Not built by a call of its own here, so this lookup must stay below the builder that puts
    // "ToyCollection" under screens. The result is used untested in the state table at the end.
    GameObject* toyShelf = screens->Find("ToyCollection");
    GameObject* closet = OutfitShopManager::Build(screens);
    GameObject* library = Collections::Collections::Build(screens);
    GameObject* settings = SettingsAnimation::Build(hub->gameObject());
    // The language list opens over the settings, hidden until its button is pressed.
    GameObject* languages = LanguageScrollPopulator::Create(hub->gameObject())->gameObject();
    languages->SetActive(false);
    settings->GetComponent<SettingsAnimation>()->_LanguageList = languages;
    GameObject* photo = PhotoAnimation::Build(hub->gameObject());

    PopupManager* popups = PopupManager::Build();
    // The popups do not hang under HubCanvas, so they need a scaler of their own.
    popups->gameObject()->AddComponent<UIScaler>();
    GameObject* popupParent = popups->_PopupParent.get();
    // From here to the onboarding, each popup is built once and its one instance is kept. The
    // popups registered further down as functions are not built in this pass.
    GenericPopup* generic = GenericPopup::Build(popupParent);
    GotItemGiftbox* giftbox = GotItemGiftbox::Build(popupParent);
    GotSongAnimation* gotSong = GotSongAnimation::Build(popupParent);
    GotItemAnimation* gotItem = GotItemAnimation::Build(popupParent);
    GotMultiItem* gotMulti = GotMultiItem::Build(popupParent);
    SocialInterstitial* social = SocialInterstitial::Build(popupParent);
    GameObject* onboarding = NewUserDetails::Build(popupParent);

    GameObject::Create("ExternalLinks")->AddComponent<ExternalLinks>();
    // Needs the social popup built above, which it keeps a reference to.
    GameObject::Create("ShopInterstitialManager")->AddComponent<ShopInterstitialManager>()->_SocialPopup =
        social;
    GameObject::Create("ScreenshotManager")->AddComponent<ScreenshotManager>();
    GameObject::Create("AndroidReviewManager")->AddComponent<AndroidReviewManager>();
    GameObject::Create("AspectRatioManager")->AddComponent<AspectRatioManager>();
    WordConnect::CoinController1::Build();
    GameObject::Create("OrdinaryBoxManager")->AddComponent<OrdinaryBoxManager>();
    GameObject* sound = GameObject::Create("MusicController");
    auto* music = sound->AddComponent<MusicController>();
    music->_BGM = sound->AddComponent<AudioSource>();
    // Effects get an audio source of their own on a child object, apart from the music source on
    // the parent. The volume component is added to the effects source only.
    GameObject* effects = GameObject::Create("SoundEffects", sound);
    effects->tag = "Audio";
    effects->AddComponent<AudioSource>();
    effects->AddComponent<AudioSourceVolume>();
    music->_SoundEffects = MusicController::LoadSoundEffects();

    // The registry outlives the hub's objects it names; a hub built again is named afresh.
    auto registry = ReferenceHolder::Instance();
    // The UIController sits on the same kept object, so it too is made only the first time. On a
    // later build only the fields below are set again, so a field that names a hub object has to
    // be assigned here or it would go on naming one from the earlier hub.
    if (!registry) {
        GameObject* kept = GameObject::Create("ReferenceHolder");
        registry = kept->AddComponent<ReferenceHolder>();
        kept->AddComponent<UIController>();
    }
    registry->_Map = map;
    registry->_MainGroup = main;
    registry->_Safe = main->Find("Safe");
    registry->_MainCanvas = hub;
    // The transition controller may be absent, and then the fader is null.
    registry->_Fader = TransitionController::inst ? TransitionController::inst->gameObject() : nullptr;
    registry->_GameSelector = selector->gameObject();
    registry->_MinigameGuides = selector->_MiniGameGuides;
    registry->_IAPShop = shop;
    registry->_Closet = closet;
    registry->_Collections = library;
    registry->_Settings = settings;
    registry->_NewUserDetails = onboarding;
    // A field given a Build function holds the way to make a popup, not a popup. MapController,
    // for one, passes _DailyGiftAnimation to OpenPopupByPrefab when the gift's turn comes.
    registry->_SupportPopup = &SupportPopup::Build;
    // This and the next two are empty, inactive objects without components.
    registry->_MinigameController = Hidden("MinigameController");
    registry->_WordController = Hidden("WordController");
    registry->_DecorationController = Hidden("DecorationController");
    registry->_GenericPopup = generic;
    registry->_ItemGiftbox = giftbox;
    registry->_GotSongAnimation = gotSong;
    // Not built separately: it is a component on the studio's object.
    registry->_SongSelectAnimation = studio->GetComponent<SongSelectAnimation>();
    registry->_ClawMachine = claw;
    // NotEnoughNotes::Build wants a currency and a flag besides the parent, so a lambda fixes
    // those two and leaves a builder that takes only the parent. Gold notes and clovers below do
    // the same, but clovers pass true.
    registry->_NotEnoughTicketsPopup = [](GameObject* parent) {
        return NotEnoughNotes::Build(parent, Enums::Currency::TICKETS, false);
    };
    registry->_MusicCreditPopup = &MusicCreditPopup::Build;
    registry->_FullMusicCreditPopup = &MusicCreditProducers::Build;
    registry->_GotItemAnimation = gotItem;
    registry->_GotMultiItemAnimation = gotMulti;
    // The same four objects that have fields of their own, gathered in one list. The generic and
    // social popups are not part of it.
    registry->_AllAnimtions = {gotItem, gotMulti, gotSong, giftbox};
    registry->_RateUs = &RateUs::Build;
    registry->_AdBreakPopup = &AdBreakPopup::Build;
    registry->_RVInterstitial = &RVInterstitialPopup::Build;
    registry->_ThemeLockPopup = &ThemeLocked::Build;
    registry->_WordPuzzles = &WordConnect::GameController::BuildTemplate;
    registry->_VodirivAdiro = &TeaShopScreen::Build;
    registry->_WordSearch = &Vesko::WordSearch::GameManager::BuildTemplate;
    registry->_DailyPhrase = &DailyPhrase::BuildTemplate;
    registry->_LevelCompletePopup = &WordConnect::LevelCompletePopup::Build;
    registry->_StreakPopup = &StreakPopup::Build;
    registry->_DailyGiftAnimation = &DailyGiftAnimation::Build;
    registry->_NotEnoughGoldNotesPopup = [](GameObject* parent) {
        return NotEnoughNotes::Build(parent, Enums::Currency::GOLD_NOTES, false);
    };
    registry->_NotEnoughCloversPopup = [](GameObject* parent) {
        return NotEnoughNotes::Build(parent, Enums::Currency::CLOVER, true);
    };
    // Unlike the builders around it, this popup is made right away. Its parent is inactive, so it
    // stays out of sight there.
    registry->_LuckyBoxNotReady = LuckyBox::BuildNotReadyPopup(Hidden("PopupTemplates"));
    // Only the shader names are set here; the highlight button and the selected decoration share
    // one.
    registry->_HighlightButtonMaterial.shader = "highlight";
    registry->_DesaturatedMaterial.shader = "desaturate";
    registry->_DecorationSelectedMaterial.shader = "highlight";
    // Only its place in the list ties an icon to its note, so the order must be kept.
    registry->_NoteIcons = {"icons/silver_note", "icons/gold_note",  "icons/clover",
                            "icons/pencil",      "icons/paintbrush", "icons/ticket"};
    registry->_CassetteIcon = "ui/cassette";
    registry->_AcornIcon = "icons/acorn";

    // Wired here and not in BuildHud, because the shop did not exist yet when the HUD was built.
    main->Find("Safe/Shop")
        ->GetComponent<Button>()
        ->onClick.AddListener(*main, [shop = Ref<GameObject>(shop)] {
            // The listener holds a Ref and tests it at every press; without a shop the press does
            // nothing.
            if (shop) shop->SetActive(true);
        });

    main->Find("Safe/CameraButton")
        ->GetComponent<Button>()
        ->onClick.AddListener(*main, [photo = Ref<GameObject>(photo)] {
            // The camera is opened through its component and not by activating the object, so both
            // the object and the component are tested.
            if (auto* popup = photo ? photo->GetComponent<PhotoAnimation>() : nullptr) popup->OpenCamera();
        });
    main->Find("Safe/SettingsButton")
        ->GetComponent<Button>()
        ->onClick.AddListener(*main, [settings = Ref<GameObject>(settings)] {
            if (settings) settings->SetActive(true);
        });

    // The map shows (home) unless a screen above it does.
    auto* states = GameObject::Create("GameStateSetter")->AddComponent<GameStateSetter>();
    // Each row pairs a screen's UIActivator with the state that holds while that screen shows; the
    // first row has no activator and stands for the map itself. A new screen needs a UIActivator
    // on its root and a row here. Settings, the language list, the photo screen and the popups
    // have no row, so this table gives them no state of their own.
    states->uiHierarchy = {
        {{}, Enums::GameState::Home},
        {selector->GetComponent<UIActivator>(), Enums::GameState::GameSelector},
        {shop->GetComponent<UIActivator>(), Enums::GameState::IAPShop},
        {closet->GetComponent<UIActivator>(), Enums::GameState::Closet},
        {studio->GetComponent<UIActivator>(), Enums::GameState::Studio},
        {claw->GetComponent<UIActivator>(), Enums::GameState::ClawMachine},
        {toyShelf->GetComponent<UIActivator>(), Enums::GameState::ToyCollection},
        {library->GetComponent<UIActivator>(), Enums::GameState::Collections},
    };
}

}  // namespace Nilo
