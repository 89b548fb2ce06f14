/*
 * Runs the upgrade window: it builds the window with its five tabs, makes rows for the equipment
 * and sells the next level for gold notes. Build creates the widgets and hands them to the
 * manager; Awake sorts the equipment by unlock day and instantiates the rows. Opening the window
 * refreshes the rows through ShowUpgrades and WindowShown. A bought level is stored through
 * CookingController, from which UpdateUpgradeItem reads it back, and is remembered in
 * updatedSettings until the window closes and ShowUpgrades puts out the stars.
 */
#include "teashop/UpgradeManager.h"

#include <algorithm>
#include <stdexcept>

#include "app/ExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/music/MusicController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/system/EnumNames.h"
#include "player/EconomyFunctionsLocal.h"
#include "services/Analytics.h"
#include "teashop/CookingController.h"
#include "teashop/CookingSprites.h"
#include "teashop/CustomerOrder.h"
#include "teashop/ItemUnlocked.h"
#include "teashop/KitchenContent.h"
#include "teashop/ShowUpgrades.h"
#include "teashop/UpgradeItem.h"
#include "ui/ButtonClickSound.h"
#include "ui/ScrollviewExtensions.h"
#include "ui/TabController.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;
using Services::Analytics::Analytics;

namespace {
std::string Localized(std::string_view key) {
    return LocalizationExtensions::GetLocalizedText(key);
}
// Puts arg in place of the first {0}, which is 3 characters long: "Day {0}" with "4" becomes "Day
// 4". A text without the mark comes back unchanged.
std::string Format(std::string_view key, std::string arg) {
    std::string text = Localized(key);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, arg);
    return text;
}
void SetText(Ref<Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}
void SetShown(Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void SetPicture(Ref<Image>& image, const std::string& sprite) {
    if (image) image->SetSprite(Sprite::Load(sprite));
}
}  // namespace

const std::vector<std::pair<UpgradeManager::Category, std::vector<ContainerType>>>&
UpgradeManager::CategoryItems() {
    using C = ContainerType;
    // This table decides which page a type's row goes to. A type missing here makes
    // GetCategoryForItem throw, which would stop Awake in the middle of its rows, so new equipment
    // needs an entry. The order of the categories is not the order of the tabs; TabIndex gives
    // that.
    static const std::vector<std::pair<Category, std::vector<ContainerType>>> items{
        {Category::Drinks,
         {C::Cups, C::Trays, C::IceBox, C::Tea_Matcha, C::Tea_Oolong, C::Tea_Thai, C::Milk}},
        {Category::Mochi, {C::Mochi_Mizuyokan, C::Mochi_Wagashi, C::Mochi_Bunny, C::Mochi_Sakura}},
        {Category::Toppings,
         {C::ToppingBox_Apple, C::ToppingBox_Lychee, C::ToppingBox_Strawberry, C::ToppingBox_Tapioca}},
        {Category::Baking, {C::Taiyaki, C::Waffle}},
        {Category::Other, {C::Trash_Can}},
    };
    return items;
}

// The numbers must match the order in which Build creates tabs and pages and in which TabChanged
// lists its names, with Toppings at 1 and Mochi at 2.
int UpgradeManager::TabIndex(Category category) {
    switch (category) {
        case Category::Drinks:
            return 0;
        case Category::Toppings:
            return 1;
        case Category::Mochi:
            return 2;
        case Category::Baking:
            return 3;
        case Category::Other:
            return 4;
    }
    return 0;
}

UpgradeManager::Category UpgradeManager::GetCategoryForItem(ContainerType type) {
    for (const auto& [category, list] : CategoryItems())
        if (std::find(list.begin(), list.end(), type) != list.end()) return category;
    throw std::runtime_error("No category found for item: " + EnumNames<ContainerType>::ToName(type));
}

void UpgradeManager::Awake() {
    // The instance is registered at each call, but the rows, listeners and popup entries are made
    // once, guarded by built_.
    SetInstance(this);
    if (built_) return;
    built_ = true;
    if (allUpgradeSettings.empty())
        for (const auto& data : KitchenContent::Equipment())
            allUpgradeSettings.push_back({data->type, data, {}});
    // Rows are created in this order, so a page lists its equipment by unlock day. The sort is
    // stable: pieces with days 3, 1, 3 come out as 1, 3, 3, with the two 3s in their former order.
    std::stable_sort(allUpgradeSettings.begin(), allUpgradeSettings.end(), [](const auto& a, const auto& b) {
        return a.upgradeData->unlockDay < b.upgradeData->unlockDay;
    });
    categoryParents = {{Category::Drinks, drinksParent},
                       {Category::Mochi, mochiParent},
                       {Category::Toppings, toppingsParent},
                       {Category::Baking, bakingParent},
                       {Category::Other, otherParent}};
    newlyUnlockedUpgrades.clear();
    const int day = CustomerOrder::Day();
    for (const auto& settings : allUpgradeSettings) {
        auto parent = categoryParents[GetCategoryForItem(settings.type)];
        if (upgradeItemTemplate && parent) {
            GameObject* row = Instantiate(upgradeItemTemplate, parent->gameObject());
            if (auto* item = row ? row->GetComponent<UpgradeItem>() : nullptr) {
                const ContainerType type = settings.type;
                if (item->_UpgradeBtn)
                    item->_UpgradeBtn->onClick.AddListener(*this,
                                                           [this, type] { HandleUpgradeButton(type); });
                upgradeItems[type] = Ref<UpgradeItem>(item);
                row->SetActive(true);
            }
        }
        // The day must be equal, not just reached: a piece with unlock day 3 is new on day 3 and
        // no longer on day 4.
        if (day == settings.upgradeData->unlockDay) newlyUnlockedUpgrades.push_back(settings.upgradeData);
    }
    if (!newlyUnlockedUpgrades.empty() && day > 1) {
        if (auto* popup = ItemUnlocked::OfScreen(*gameObject())) {
            std::vector<ItemUnlocked::Entry> entries(newlyUnlockedUpgrades.begin(),
                                                     newlyUnlockedUpgrades.end());
            popup->EnqueueUpgrades(entries);
        }
    }
    // The tab controller keeps this callback, so it holds a reference that is tested before use
    // instead of a bare pointer.
    if (_Navigation)
        _Navigation->TabChanged = [self = Ref<UpgradeManager>(this)](int tab) {
            if (self) self->TabChanged(tab);
        };
}

// Scrolling is switched off here, and ScrollToContainerType switches it on again. The rows are
// refilled at each opening, since levels and the day can have changed while the window was hidden.
void UpgradeManager::WindowShown() {
    if (mainScrollRect) mainScrollRect->SetEnabled(false);
    UpdateAllUpgradeItems();
}

std::shared_ptr<const UpgradeData> UpgradeManager::GetUpgradeDataForType(ContainerType type) const {
    for (const auto& settings : allUpgradeSettings)
        if (settings.type == type) return settings.upgradeData;
    return nullptr;
}

// An unknown type gets INT_MAX, so a comparison with the day treats it as not yet unlocked.
int UpgradeManager::GetUnlockDay(ContainerType type) const {
    auto data = GetUpgradeDataForType(type);
    return data ? data->unlockDay : INT_MAX;
}

RectTransform* UpgradeManager::GetRectTransformForContainerType(ContainerType type) const {
    auto it = upgradeItems.find(type);
    return it != upgradeItems.end() && it->second ? RectTransform::Of(it->second->gameObject()) : nullptr;
}

void UpgradeManager::OpenCategoryForContainerType(ContainerType type) {
    if (_Navigation) _Navigation->ChangeTab(TabIndex(GetCategoryForItem(type)));
    Analytics::LogEventWithParams(
        "tap_kitchen_item", {{"kitchen", "dedo_dorov"}, {"item", EnumNames<ContainerType>::ToName(type)}});
}

void UpgradeManager::ScrollToContainerType(ContainerType type) {
    if (!mainScrollRect) return;
    // Leftover scroll speed would carry the list away from the row, so it is stopped first.
    mainScrollRect->StopMovement();
    if (auto* content = mainScrollRect->content()) {
        // The side offsets go back to 0 and the vertical ones stay, before the row is brought into
        // view. The tab is not changed here; OpenCategoryForContainerType does that.
        content->SetOffsetMin({0, content->offsetMin().y});
        content->SetOffsetMax({0, content->offsetMax().y});
    }
    if (auto* row = GetRectTransformForContainerType(type))
        ScrollviewExtensions::FocusOnItem(*mainScrollRect, *row);
    mainScrollRect->SetEnabled(true);
}

void UpgradeManager::TabChanged(int tab) {
    static const char* names[] = {"Drinks", "Topping", "Mochi", "Baking", "Other"};
    Analytics::LogEventWithParams(
        "select_kitchen_tab", {{"kitchen", "dedo_dorov"}, {"tab", tab >= 0 && tab < 5 ? names[tab] : ""}});
}

void UpgradeManager::UpdateAllUpgradeItems() {
    for (const auto& settings : allUpgradeSettings) UpdateUpgradeItem(settings.type, *settings.upgradeData);
}

// Refills the whole row from the stored level and the day. The stored level decides whether a next
// one exists, while the index from LevelIndex picks the texts and figures. As a row is reused,
// both branches set the visibility of the same widgets; otherwise a row that reaches its last
// level would keep its button.
void UpgradeManager::UpdateUpgradeItem(ContainerType type, const UpgradeData& d) {
    auto it = upgradeItems.find(type);
    if (it == upgradeItems.end() || !it->second) return;
    UpgradeItem& item = *it->second;
    const int levels = d.Levels();
    const int stored = CookingController::GetContainerUpgrade(type);
    const int a = CookingController::LevelIndex(type, levels);
    // Clamps the index to the list: with 2 entries, index 4 gives entry 1. An empty list gives an
    // empty string, since clamping needs at least one entry.
    auto entry = [](const std::vector<std::string>& list, int i) {
        return list.empty()
                   ? std::string()
                   : list[static_cast<std::size_t>(std::clamp<int>(i, 0, static_cast<int>(list.size()) - 1))];
    };
    SetText(item._Title, Localized(entry(d.localizationNameKeys, a)));
    SetText(item._Description, Localized(entry(d.localizationDescriptionKeys, a)));
    SetPicture(item._CurrentUpgradeImg, CookingSprites::GetContainerSpriteInWindow(type));
    const bool machine = d.kind == UpgradeData::Kind::CookingMachine;
    const bool tea = d.kind == UpgradeData::Kind::Tea;
    // Gives the figure for a level: seconds for a cooking machine, servings for a tea, an empty
    // text for the rest. Seconds lose their fraction, so 4.8 shows as 4. The plural wording is
    // used at the last level, where one figure stands alone; the comparison of two levels uses the
    // short one.
    auto stat = [&](int level, bool plural) -> std::string {
        if (machine && !d.CookingTime.empty())
            return std::to_string(static_cast<int>(d.CookingTime[static_cast<std::size_t>(
                       std::clamp<int>(level, 0, static_cast<int>(d.CookingTime.size()) - 1))])) +
                   (plural ? " " + Localized("generic_seconds") : std::string("s"));
        if (tea && !d.TeaCounter.empty())
            return std::to_string(d.TeaCounter[static_cast<std::size_t>(
                       std::clamp<int>(level, 0, static_cast<int>(d.TeaCounter.size()) - 1))]) +
                   " " + Localized(plural ? "vodiriv_adiro_pours" : "vodiriv_adiro_pour");
        return {};
    };
    // With 3 levels, a stored 1 gives 2 < 3 and the next level is offered; a stored 2 gives 3 < 3,
    // which is false, and the row shows the check mark.
    if (stored + 1 < levels) {
        if (item._NextUpgradeImg) {
            SetPicture(item._NextUpgradeImg, CookingSprites::GetContainerSpriteInWindowNext(type));
            item._NextUpgradeImg->gameObject()->SetActive(true);
        }
        SetShown(item._Arrow, true);
        SetShown(item._Check, false);
        if (item._UpgradeBtn) item._UpgradeBtn->gameObject()->SetActive(true);
        // Costs are indexed by the level being bought: at level 1 the button shows
        // upgradeCosts[2]. A list too short for that gives 0 instead of a read past its end.
        const int next = a + 1;
        const int price = next < static_cast<int>(d.upgradeCosts.size())
                              ? d.upgradeCosts[static_cast<std::size_t>(next)]
                              : 0;
        SetText(item._ButtonText, Format("generic_upgrade_gold", std::to_string(price)));
        const bool stats = machine || tea;
        SetShown(item._UpgradeStatParent, stats);
        SetShown(item._NoStats, !stats);
        if (stats) {
            SetShown(item._Arrow2, true);
            SetText(item._UpgradeDescription, Localized(d.UpgradeDescription));
            SetText(item._UpgradeStat1, stat(a, false));
            SetText(item._UpgradeStat2, stat(a + 1, false));
            if (item._UpgradeStat2) item._UpgradeStat2->gameObject()->SetActive(true);
        }
    } else {
        if (item._NextUpgradeImg) item._NextUpgradeImg->gameObject()->SetActive(false);
        SetShown(item._Arrow, false);
        if (item._UpgradeBtn) item._UpgradeBtn->gameObject()->SetActive(false);
        SetShown(item._Check, true);
        SetText(item._Description, Localized("generic_max_level"));
        const bool stats = machine || tea;
        SetShown(item._UpgradeStatParent, stats);
        SetShown(item._NoStats, !stats);
        if (stats) {
            SetShown(item._Arrow2, false);
            SetText(item._UpgradeStat1, stat(a, true));
            if (item._UpgradeStat2) item._UpgradeStat2->gameObject()->SetActive(false);
            SetText(item._UpgradeDescription, Localized("vodiriv_adiro_best_stats"));
        }
    }
    // The lock state comes last because SetItemLocked replaces the button text and the description
    // written above. The unlock day itself counts as unlocked: with unlockDay 4, day 3 is locked
    // and day 4 is not.
    if (CustomerOrder::Day() < d.unlockDay)
        SetItemLocked(item, d);
    else
        SetItemUnlocked(item, d);
}

// Changes looks and texts alone. The button is not disabled here; HandleUpgradeButton turns the
// click down by checking the day itself.
void UpgradeManager::SetItemLocked(UpgradeItem& item, const UpgradeData& d) {
    for (Image* image :
         {item._Background.get(), item._UpgradeBtn ? item._UpgradeBtn->GetComponent<Image>() : nullptr,
          item._Titlebox.get(), item._NextUpgradeImg.get(), item._CurrentUpgradeImg.get(),
          item._Arrow ? item._Arrow->GetComponent<Image>() : nullptr,
          item._Arrow2 ? item._Arrow2->GetComponent<Image>() : nullptr})
        if (image) {
            image->material().shader = "desaturate";
            image->SetTint({0.72f, 0.7f, 0.76f, 1});
        }
    SetText(item._ButtonText, Localized("generic_locked"));
    if (item._Title) ReferenceHolder::SetTextLocked(*item._Title);
    SetText(item._Description, Format("vodiriv_adiro_unlocked_on", std::to_string(d.unlockDay)));
}

// Undoes the shader, tint and title colour of SetItemLocked, so the two image lists must stay the
// same; an image missing here would stay desaturated after its unlock day. The texts need no
// undoing, since UpdateUpgradeItem has just rewritten them.
void UpgradeManager::SetItemUnlocked(UpgradeItem& item, const UpgradeData&) {
    for (Image* image :
         {item._Background.get(), item._UpgradeBtn ? item._UpgradeBtn->GetComponent<Image>() : nullptr,
          item._Titlebox.get(), item._NextUpgradeImg.get(), item._CurrentUpgradeImg.get(),
          item._Arrow ? item._Arrow->GetComponent<Image>() : nullptr,
          item._Arrow2 ? item._Arrow2->GetComponent<Image>() : nullptr})
        if (image) {
            image->material().shader.clear();
            image->SetTint(Color::white());
        }
    if (auto registry = ReferenceHolder::Instance(); registry && item._Title)
        item._Title->SetColor(registry->_NormalGradient);
    else if (item._Title)
        item._Title->SetColor(Color::white());
}

// Buys the next level of a type. The checks for data, day, level and price come before any change,
// so a refused click alters neither the notes nor the level.
void UpgradeManager::HandleUpgradeButton(ContainerType type) {
    auto d = GetUpgradeDataForType(type);
    if (!d) return;
    const int a = CookingController::GetContainerUpgrade(type);
    if (CustomerOrder::Day() < d->unlockDay) return;
    const int g = EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES);
    const int n = a + 1;
    // The price is read only for a level that exists and has one.
    if (n < 0 || n >= d->Levels() || n >= static_cast<int>(d->upgradeCosts.size())) return;
    const int price = d->upgradeCosts[static_cast<std::size_t>(n)];
    // Having exactly the price is enough: 150 notes at a price of 150 leave 0, while 149 open the
    // menu for missing notes. The level is stored before UpdateUpgradeItem, which reads it back.
    if (g >= price) {
        EconomyFunctionsLocal::DecrementPlayerCurrency(Enums::Currency::GOLD_NOTES, price, true);
        CookingController::SetContainerUpgrade(type, n);
        // A type is noted once, however many of its levels are bought in one visit, so closing the
        // window does not repeat its stars.
        if (std::none_of(updatedSettings.begin(), updatedSettings.end(),
                         [&](const auto& s) { return s.type == type; }))
            for (const auto& settings : allUpgradeSettings)
                if (settings.type == type) updatedSettings.push_back(settings);
        UpdateUpgradeItem(type, *d);
        if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::GetItem);
        Analytics::LogEventWithParams(
            "upgrade_kitchen_item",
            {{"kitchen", "dedo_dorov"}, {"item", EnumNames<ContainerType>::ToName(type)}});
        // Raised last, so listeners find the new level stored and the row refilled.
        OnItemUpgraded.Raise(type);
    } else if (auto registry = ReferenceHolder::Instance()) {
        registry->OpenNeedGoldNotesMenu(
            d->itemName.empty() ? EnumNames<ContainerType>::ToName(type) : d->itemName.front(), price);
    }
}

void ShowUpgrades::OnEnable() {
    // Build adds this component before it creates the manager, so the instance can be missing here
    // and in OnDisable.
    if (auto manager = UpgradeManager::Instance()) manager->WindowShown();
}

void ShowUpgrades::OnDisable() {
    auto manager = UpgradeManager::Instance();
    if (!manager) return;
    // Closing the window puts stars on the upgraded pieces that have a target. The list is then
    // cleared, so the next closing does not show them again.
    for (const auto& settings : manager->updatedSettings) {
        if (!settings.target || !_Stars) continue;
        if (GameObject* stars = Instantiate(_Stars, settings.target->gameObject())) {
            auto* rect = RectTransform::Of(stars);
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetAnchoredPosition({0, 0});
            stars->SetActive(true);
        }
    }
    manager->updatedSettings.clear();
}

GameObject* UpgradeItem::BuildTemplate(GameObject* parent) {
    using namespace UiBuild;
    Image* background = Picture(parent, "Row", "teashop/window_row", {}, {1240, 200});
    GameObject* row = background->gameObject();
    // The child names serve as lookup paths for the bindings below, so a rename here needs the
    // same change there.
    Image* titlebox = Picture(row, "Titlebox", "teashop/title_box", {-200, 50}, {460, 76});
    Label(titlebox->gameObject(), "Title", "", 40, {0, 0}, {440, 66});
    Text* description = Label(row, "Description", "", 30, {-200, -40}, {500, 90});
    description->SetWrapping(true);
    description->SetColor(Color::FromBytes(74, 53, 72));
    Picture(row, "Current", "teashop/equipment/cups_0", {-525, 0}, {150, 150})->SetPreserveAspect(true);
    Picture(row, "Arrow", "teashop/arrow", {120, 45}, {70, 50});
    Picture(row, "Next", "teashop/equipment/cups_1", {230, 45}, {110, 110})->SetPreserveAspect(true);
    // The stats and their line under the next picture, all on the row's plate.
    GameObject* stats = Rect(row, "Stats", {170, -40}, {300, 50})->gameObject();
    Label(stats, "Stat1", "", 28, {-95, 0}, {110, 44});
    Picture(stats, "Arrow2", "teashop/arrow", {0, 0}, {50, 36});
    Label(stats, "Stat2", "", 28, {95, 0}, {110, 44});
    ShrinkToFit(Label(stats, "Description", "", 22, {0, -38}, {300, 30}));
    // Colours the stat labels in one go, so it must come after the last of them is created.
    for (auto* text : stats->GetComponentsInChildren<Text>(true))
        text->SetColor(Color::FromBytes(74, 53, 72));
    Rect(row, "NoStats", {170, -70}, {10, 10});
    Button* buy = PushButton(row, "Buy", "ui/button_green", {470, 0}, {300, 110}, " ");
    buy->gameObject()->AddComponent<ButtonClickSound>();
    Picture(row, "Check", "ui/check", {470, 0}, {100, 100})->gameObject()->SetActive(false);
    auto* item = row->AddComponent<UpgradeItem>();
    item->_Background = background;
    item->_Titlebox = titlebox;
    item->_Title = Bind<Text>(*row, "Titlebox/Title");
    item->_Description = Bind<Text>(*row, "Description");
    item->_ButtonText = Bind<Text>(*row, "Buy/Text");
    item->_UpgradeStat1 = Bind<Text>(*row, "Stats/Stat1");
    item->_UpgradeStat2 = Bind<Text>(*row, "Stats/Stat2");
    item->_UpgradeDescription = Bind<Text>(*row, "Stats/Description");
    item->_CurrentUpgradeImg = Bind<Image>(*row, "Current");
    item->_NextUpgradeImg = Bind<Image>(*row, "Next");
    item->_UpgradeBtn = buy;
    item->_Arrow = row->Find("Arrow");
    item->_Arrow2 = row->Find("Stats/Arrow2");
    item->_UpgradeStatParent = stats;
    item->_NoStats = row->Find("NoStats");
    item->_Check = row->Find("Check");
    return row;
}

// The window goes under parent but the manager goes on owner, so hiding the window does not
// deactivate the manager. The caller gets the manager back.
UpgradeManager* UpgradeManager::Build(GameObject* owner, GameObject* parent) {
    using namespace UiBuild;
    GameObject* window = Rect(parent, "UpgradeWindow", {}, kReferenceResolution)->gameObject();
    RectTransform::Of(window)->Stretch();
    Cover(window, "Dim", Color::black().WithAlpha(0.55f));
    GameObject* frame = Picture(window, "Frame", "ui/popup_frame", {0, -20}, {1500, 960})->gameObject();
    // On the frame's ribbon, and the tabs below it.
    Label(frame, "Title", "", 56, {0, 367}, {900, 80});
    Localize(frame->Find("Title")->GetComponent<Text>(), "vodiriv_adiro_upgrades_title");
    Button* close = PushButton(frame, "Close", "ui/button_close", {700, 420}, {110, 110});
    close->gameObject()->AddComponent<ButtonClickSound>();
    // Deactivating the window is what triggers ShowUpgrades::OnDisable, and with it the stars.
    close->onClick.AddListener(*window, [w = Ref<GameObject>(window)] {
        if (w) w->SetActive(false);
    });
    // The tabs: Drinks, Toppings, Mochi, Baking, Other.
    static const char* tabKeys[] = {"vodiriv_adiro_tab_drinks", "vodiriv_adiro_tab_toppings",
                                    "vodiriv_adiro_tab_mochi", "vodiriv_adiro_tab_baking",
                                    "vodiriv_adiro_tab_other"};
    GameObject* tabBar = Rect(frame, "Tabs", {0, 262}, {1300, 90})->gameObject();
    GameObject* view = Rect(frame, "List", {0, -120}, {1300, 650})->gameObject();
    RectTransform* content = RectTransform::Create("Content", view);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 650});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    auto* tabs = frame->AddComponent<TabController>();
    tabs->_Scroll = scroll;
    tabs->_HideNonSelected = true;
    std::vector<RectTransform*> lists;
    for (int i = 0; i < 5; ++i) {
        // The tabs sit 260 apart around the centre: x runs -520, -260, 0, 260, 520, and a width of
        // 240 leaves gaps of 20.
        Button* tab = PushButton(tabBar, "Tab" + std::to_string(i), "ui/button_green", {-520.0f + 260 * i, 0},
                                 {240, 80}, " ");
        Localize(tab->gameObject()->Find("Text")->GetComponent<Text>(), tabKeys[i]);
        RectTransform* list = RectTransform::Create("Page" + std::to_string(i), content->gameObject());
        list->SetAnchors({0, 1}, {1, 1});
        list->SetPivot({0.5f, 1});
        // The layout places the rows but leaves their size alone, and the fitter makes the page as
        // high as they need: 3 rows take 3 * 200 + 2 * 16 = 632 and fit the 650 of the view, while
        // 4 take 848 and have to scroll.
        auto* layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->SetSpacing(16);
        layout->SetChildAlignment(TextAnchor::UpperCenter);
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandWidth(false);
        layout->SetChildForceExpandHeight(false);
        auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        tabs->_Tabs.emplace_back(tab);
        tabs->_Panels.emplace_back(list->gameObject());
        if (i > 0) list->gameObject()->SetActive(false);
        lists.push_back(list);
    }
    // The window opens on the first tab: its list is what scrolls, and only its tab is lit.
    scroll->SetContent(lists[0]);
    for (std::size_t i = 1; i < tabs->_Tabs.size(); ++i)
        if (auto* image = tabs->_Tabs[i]->GetComponent<Image>()) image->SetColor(Color(0, 0, 0, 0));
    auto* show = window->AddComponent<ShowUpgrades>();
    // Each call makes a burst that takes no presses and is destroyed after 1.2 seconds, so
    // OnDisable need not keep track of it.
    show->_Stars = [](GameObject* p) {
        Image* stars = UiBuild::Picture(p, "Stars", "ui/sparkles", {}, {160, 160});
        stars->SetRaycastTarget(false);
        Destroy(stars->gameObject(), 1.2);
        return stars->gameObject();
    };
    window->SetActive(false);

    auto* manager = owner->AddComponent<UpgradeManager>();
    // Awake reads the template, the page parents and the tabs, so these fields must be set before
    // it runs.
    manager->_Navigation = tabs;
    manager->_UpgradeUI = window;
    manager->mainScrollRect = scroll;
    // The list indices are the tab numbers of TabIndex; a swap would put rows on the wrong page.
    manager->drinksParent = lists[0];
    manager->toppingsParent = lists[1];
    manager->mochiParent = lists[2];
    manager->bakingParent = lists[3];
    manager->otherParent = lists[4];
    manager->upgradeItemTemplate = &UpgradeItem::BuildTemplate;
    return manager;
}

}  // namespace Nilo
