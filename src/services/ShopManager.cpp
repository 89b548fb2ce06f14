/*
 * Builds the shop panel once and then runs it each time it shows. Build creates the counters, tab
 * bar and one scrolling panel per tab, fills the panels from a layout file, and hands the parts to
 * the ShopManager component before returning the panel hidden. A plain showing goes through
 * OnEnable, which picks the gifts tab; ScrollTo goes through Open, which raises targeting so that
 * OnEnable leaves the tab alone. Tabs, panels, layout rows and names share one index, the value of
 * Category.
 */
#include "services/ShopManager.h"

#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "app/UIActivator.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/ConnectivityVerifier.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/CurrencyUpdate.h"
#include "player/PlayerProfile.h"
#include "rewards/RewardCounters.h"
#include "rewards/StreakManager.h"
#include "rewards/StreakPopup.h"
#include "services/Analytics.h"
#include "services/IAPProducts.h"
#include "services/IapShopDisplay.h"
#include "services/ShopSocials.h"
#include "ui/AnimationParent.h"
#include "ui/ButtonClickSound.h"
#include "ui/FullscreenActivator.h"
#include "ui/ScrollToItem.h"
#include "ui/TabController.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

// Must stay in the order of Category. The same names serve as keys in the layout file, as object
// names, as endings of the tab text keys and as the tab names sent to analytics, so renaming one
// touches all of these.
constexpr const char* kCategoryNames[ShopManager::CategoryCount] = {"one_time_offers", "gifts_for_nilo",
                                                                    "mix_n_match", "booster"};
constexpr const char* kLayoutFile = "content/shop.json";
constexpr const char* kStreakRow = "streak";
constexpr const char* kSocialsRow = "socials";

using Layout = std::vector<std::vector<std::string>>;

// The rows the shop carries when its layout file cannot be read.
Layout BuiltInLayout() {
    // One inner list per tab; the first is empty, so the one-time offers tab gets its empty state.
    return {{},
            {kStreakRow, "watch_ads_gift_bundle", kSocialsRow},
            {"watch_ads_craft_kit"},
            {"watch_ads_hint_pack", "free_clovers"}};
}

// The rows of each tab, by tab index.
Layout ReadLayout() {
    const auto path = Assets::Path(kLayoutFile);
    const auto text = Files::ReadAll(path);
    // A file that could not be read leaves a default result here; the text is tested first below,
    // so that result is not consulted.
    auto parsed = text ? Json::Parse(*text) : JsonParseResult{};
    if (!text || !parsed.ok() || !parsed.value.is_object()) {
        Log::Warning("Shop: " + path.string() + " cannot be read; the shop shows its built-in rows");
        return BuiltInLayout();
    }
    // Starts with four empty lists. Once the file parses as an object the built-in rows are out of
    // play: a tab that is missing from it or is not a list stays empty, while the other tabs keep
    // their rows.
    Layout layout(ShopManager::CategoryCount);
    for (int tab = 0; tab < ShopManager::CategoryCount; ++tab) {
        auto rows = parsed.value.find(kCategoryNames[tab]);
        if (rows == parsed.value.end()) continue;
        if (!rows->is_array()) {
            Log::Warning(std::string("Shop: the rows of ") + kCategoryNames[tab] +
                         " are not a list; the tab is empty");
            continue;
        }
        // A bad entry costs only itself; the remaining names keep their order, which becomes the
        // order on screen.
        for (const auto& row : *rows) {
            if (row.is_string())
                layout[tab].push_back(row.get<std::string>());
            else
                Log::Warning(std::string("Shop: a row of ") + kCategoryNames[tab] +
                             " is not a name; skipped");
        }
    }
    return layout;
}

}  // namespace

std::string ShopManager::CategoryName(int index) {
    return index >= 0 && index < CategoryCount ? kCategoryNames[index] : "";
}

void ShopManager::OnEnable() {
    if (_Navigation) _Navigation->TabChanged = [this](int index) { TabAnalytic(index); };
    const auto& profile = App::m_PlayerProfile;
    // Without a profile the badge is hidden.
    if (_FreeBadge) _FreeBadge->SetActive(profile && profile->_OrdinaryBox.Available);
    if (_Socials) _Socials->Refresh();
    DoInternetCheck();
    // With no streak to offer, its row moves behind the other rows of its tab instead of being
    // hidden.
    if (_StreakContainer && !StreakManager::IsStreakAvailable()) _StreakContainer->SetAsLastSibling();
    // Skipped while Open is at work, since it chooses the tab itself.
    if (!targeting && _Navigation) {
        _Navigation->ChangeTab(static_cast<int>(Category::gifts_for_nilo), false, false);
        const int offers = static_cast<int>(Category::one_time_offers);
        if (offers < static_cast<int>(_Navigation->_Tabs.size()) && _Navigation->_Tabs[offers])
            _Navigation->_Tabs[offers]->gameObject()->SetAsLastSibling();
        if (_OneTimeOffersEmpty) _OneTimeOffersEmpty->SetActive(true);
    }
}

void ShopManager::OnDisable() {
    // The handler captures this component, so it is dropped while the shop is hidden, and the
    // pending connection check is stopped with it.
    if (_Navigation) _Navigation->TabChanged = nullptr;
    internetCheck_.Kill();
}

void ShopManager::DoInternetCheck() {
    // Kills the pending check first, so calling this from OnEnable or by hand never leaves two
    // chains running.
    internetCheck_.Kill();
    const bool offline = !engine::services::ServiceDoors::connectivity().isVerified();
    if (_InternetNotify) _InternetNotify->SetActive(offline);
    if (_NavMask) _NavMask->SetEnabled(offline);
    // The next check is booked only while the notice is really on screen. Once the connection is
    // verified the notice is off and the chain ends; the next showing of the shop starts it again.
    if (_InternetNotify && _InternetNotify->activeInHierarchy())
        internetCheck_ = DOVirtual::DelayedCall(InternetCheckSeconds, [this] {
                             DoInternetCheck();
                         }).SetTarget(TweenTarget(this));
}

void ShopManager::TabAnalytic(int index) {
    JsonValue properties = JsonValue::object();
    properties["tab"] = CategoryName(index);
    Services::Analytics::Analytics::LogEventWithParams("change_shop_tab", std::move(properties));
}

void ShopManager::ScrollTo(Category category, int child, const std::string& itemName) {
    // The null row tells Open to scroll by index.
    Open(category, child, nullptr, itemName);
}

void ShopManager::ScrollTo(Category category, RectTransform* child, const std::string& itemName) {
    // The index -1 is a placeholder; Open ignores it when a row is given.
    Open(category, -1, child, itemName);
}

void ShopManager::Open(Category category, int child, RectTransform* row, const std::string& itemName) {
    // Raised before the panel is activated, because OnEnable reads it and would otherwise switch
    // to the gifts tab. It is lowered again at the end, so a later plain showing gets the default
    // tab.
    targeting = true;
    if (auto registry = ReferenceHolder::Instance()) {
        if (registry->_GameSelector) registry->_GameSelector->SetActive(false);
        if (registry->_Collections) registry->_Collections->SetActive(false);
        // The song selection is closed only if it is on screen; the two panels above are simply
        // switched off.
        if (registry->_SongSelectAnimation &&
            registry->_SongSelectAnimation->gameObject()->activeInHierarchy())
            registry->_SongSelectAnimation->Close();
    }
    if (_ScrollTo) _ScrollTo->SetEnabled(false);
    gameObject()->SetActive(true);
    // The tab comes before the scrolling: each tab has its own panel, and the wanted row belongs
    // to the chosen one.
    if (_Navigation) _Navigation->ChangeTab(static_cast<int>(category), false);
    if (_ScrollTo) {
        if (row)
            _ScrollTo->ScrollTo(row);
        else
            _ScrollTo->ScrollTo(child);
    }
    JsonValue properties = JsonValue::object();
    properties["tab"] = CategoryName(static_cast<int>(category));
    // Goes to analytics only; the name plays no part in finding the row.
    properties["item_name"] = itemName;
    Services::Analytics::Analytics::LogEventWithParams("tap_shop_item", std::move(properties));
    if (_ScrollTo) _ScrollTo->SetEnabled(true);
    targeting = false;
}

GameObject* ShopManager::Build(GameObject* parent, const IAPProducts& products) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "Shop", Color::FromBytes(250, 236, 214))->gameObject();
    Picture(root, "Ribbon", "ui/title_ribbon", {40, 440}, {560, 110});
    Label(root, "Title", "", 64, {40, 444}, {440, 100});
    Localize(root->Find("Title")->GetComponent<Text>(), "shop_title");
    Button* close = PushButton(root, "Close", "ui/button_close", {860, 440}, {120, 120});
    close->gameObject()->AddComponent<ButtonClickSound>();
    // The counters follow their balances; rewards fly into their icons.
    UIAttractor* gold =
        RewardCounters::FlyInCounter(root, "GoldNotes", "icons/gold_note", {-700, 440}, {300, 90});
    gold->_CoinText->gameObject()->AddComponent<CurrencyUpdate>()->_Type = Enums::Currency::GOLD_NOTES;
    UIAttractor* clovers =
        RewardCounters::FlyInCounter(root, "Clovers", "icons/clover", {-380, 440}, {300, 90});
    clovers->_CoinText->gameObject()->AddComponent<CurrencyUpdate>()->_Type = Enums::Currency::CLOVER;

    // The tab bar, in tab order; the one-time offers go to its end when the shop shows.
    GameObject* bar = Rect(root, "Tabs", {0, 300}, {1500, 110})->gameObject();
    // The group places the tabs by sibling order, which is why OnEnable can move one to the end.
    // Child control and expansion are off, so the buttons keep their own size: 4 x 340 plus 3 gaps
    // of 24 is 1432, within the bar's 1500.
    auto* barLayout = bar->AddComponent<HorizontalLayoutGroup>();
    barLayout->SetSpacing(24);
    barLayout->SetChildAlignment(TextAnchor::MiddleCenter);
    barLayout->SetChildControlWidth(false);
    barLayout->SetChildControlHeight(false);
    barLayout->SetChildForceExpandWidth(false);
    barLayout->SetChildForceExpandHeight(false);
    std::vector<Ref<Button>> tabs;
    for (int tab = 0; tab < CategoryCount; ++tab) {
        Button* button = PushButton(bar, kCategoryNames[tab],
                                    tab == 0 ? "ui/shop_tab_selected" : "ui/shop_tab", {}, {340, 100}, " ");
        Text* label = button->gameObject()->Find("Text")->GetComponent<Text>();
        Localize(label, std::string("shop_tab_") + kCategoryNames[tab]);
        ShrinkToFit(label, 36);
        auto* element = button->gameObject()->AddComponent<LayoutElement>();
        element->SetPreferredWidth(340);
        element->SetPreferredHeight(100);
        tabs.emplace_back(button);
    }
    GameObject* giftsTab = tabs[static_cast<int>(Category::gifts_for_nilo)]->gameObject();
    GameObject* badge = Picture(giftsTab, "FreeBadge", "ui/gift_tag", {150, 40}, {80, 80})->gameObject();
    // The badge lies on the tab button, so it must let taps through to it.
    badge->GetComponent<Image>()->SetRaycastTarget(false);
    // Over the tab bar while offline: the tabs cannot be switched.
    Image* navMask = Cover(root, "NavMask", Color::FromBytes(250, 236, 214).WithAlpha(0.6f));
    // Anchored to a single point, so the size below is absolute and matches the tab bar's position
    // and size. The mask is created after the bar and therefore lies over it.
    RectTransform::Of(navMask->gameObject())->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    RectTransform::Of(navMask->gameObject())->SetSizeDelta({1500, 110});
    RectTransform::Of(navMask->gameObject())->SetAnchoredPosition({0, 300});
    // Off until DoInternetCheck finds the connection unverified.
    navMask->SetEnabled(false);

    // The rows scroll sideways; each tab has its own content.
    GameObject* view = Rect(root, "Rows", {0, -100}, {1840, 640})->gameObject();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // Leaves only the sideways direction; clamping stops the content at its ends.
    scroll->SetVertical(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    std::vector<Ref<GameObject>> panels;
    for (int tab = 0; tab < CategoryCount; ++tab) {
        RectTransform* content = RectTransform::Create(kCategoryNames[tab], view);
        // From the left edge: a tab opens on its first row.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({0, 0});
        auto* rows = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
        rows->SetSpacing(30);
        rows->SetPadding({30, 30, 20, 20});
        rows->SetChildAlignment(TextAnchor::MiddleCenter);
        rows->SetChildControlWidth(false);
        rows->SetChildControlHeight(false);
        rows->SetChildForceExpandWidth(false);
        rows->SetChildForceExpandHeight(false);
        // The width starts at 0 and is grown to fit the rows. Two rows of 900 with the gap of 30
        // take 1830 before padding, so they outgrow the 1840 wide view and scroll.
        content->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        // Only the first panel starts active, matching the tab drawn as selected and the content
        // given to the scroll view below.
        content->gameObject()->SetActive(tab == 0);
        panels.emplace_back(content->gameObject());
    }
    scroll->SetContent(RectTransform::Of(panels[0].get()));

    // The component's references are still empty here and are filled in as the parts are built,
    // which is one reason its methods test them before use.
    auto* shop = root->AddComponent<ShopManager>();
    // The rows of the layout, each from its product record.
    const Layout layout = ReadLayout();
    for (int tab = 0; tab < CategoryCount && tab < static_cast<int>(layout.size()); ++tab) {
        GameObject* content = panels[tab].get();
        for (const std::string& row : layout[tab]) {
            // The two special names are tested before the product lookup, so a product with either
            // name would not be reached. If a special row is listed twice, both are built but the
            // shop keeps only the last.
            if (row == kStreakRow) {
                shop->_StreakContainer = StreakPopup::BuildShopRow(content);
            } else if (row == kSocialsRow) {
                shop->_Socials = ShopSocials::Build(content);
                shop->_Socials->_GoldAttractor = gold;
            } else if (auto product = products.Find(row)) {
                IapShopDisplay::Build(content, product);
            } else {
                // An unknown name loses only its own row; the rest of the tab is still built.
                Log::Warning("Shop: no product \"" + row + "\" for a row of " + kCategoryNames[tab] +
                             "; skipped");
            }
        }
    }
    GameObject* offers = panels[static_cast<int>(Category::one_time_offers)].get();
    // Checked after the rows are built, so a tab whose names were all unknown counts as empty too.
    if (offers->childCount() == 0) {
        GameObject* empty = Picture(offers, "Empty", "ui/shop_row", {}, {900, 560})->gameObject();
        empty->AddComponent<LayoutElement>()->SetPreferredWidth(900);
        Picture(empty, "Icon", "ui/giftbox", {0, 80}, {240, 240});
        Text* note = Label(empty, "Text", "", 46, {0, -160}, {780, 160});
        note->SetWrapping(true);
        Localize(note, "shop_no_offers");
        // Stays hidden until OnEnable switches it on for a plain showing.
        empty->SetActive(false);
        shop->_OneTimeOffersEmpty = empty;
    }

    GameObject* notice =
        Picture(root, "InternetNotify", "ui/shop_notice", {0, -470}, {1100, 100})->gameObject();
    Localize(Label(notice, "Text", "", 40, {}, {1040, 90}), "shop_no_internet");
    notice->SetActive(false);

    auto* navigation = view->AddComponent<TabController>();
    navigation->_Scroll = scroll;
    // Panels and tabs were filled by loops over the same index, so entry n of one belongs to entry
    // n of the other.
    navigation->_Panels = panels;
    navigation->_Tabs = tabs;
    navigation->_Selected = Sprite::Load("ui/shop_tab_selected");
    navigation->_NonSelected = Sprite::Load("ui/shop_tab");
    auto* scrollTo = view->AddComponent<ScrollToItem>();
    shop->_NavMask = navMask;
    shop->_Navigation = navigation;
    shop->_FreeBadge = badge;
    shop->_ScrollTo = scrollTo;
    shop->_InternetNotify = notice;
    shop->_GoldCounter = gold;
    shop->_CloverCounter = clovers;
    // Closing only hides the panel, so it can be shown again without a rebuild. The listener holds
    // a Ref and tests it, as the panel may be gone.
    close->onClick.AddListener(*root, [screen = Ref<GameObject>(root)] {
        if (screen) screen->SetActive(false);
    });
    root->AddComponent<UIActivator>();
    root->AddComponent<FullscreenActivator>();
    // Hidden last, once everything is wired; showing it is left to the caller or to ScrollTo.
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
