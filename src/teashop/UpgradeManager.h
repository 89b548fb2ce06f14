/*
 * Declares the singleton component behind a tabbed upgrade window, where ContainerType is the key
 * that links an item, its shared upgrade data and its category. Settings entries pair a type with
 * data and a rect, while the two maps find a category's parent and a type's item. Other code hears
 * about upgrades through a static event, which belongs to no single manager and so has its own
 * reset.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/system/StaticResets.h"
#include "teashop/ContainerType.h"
#include "teashop/UpgradeData.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

class TabController;

namespace Nilo {

class UpgradeItem;

// The upgrade window: a row per container under five tabs; gold notes buy the next level.
class UpgradeManager : public SingletonComponent<UpgradeManager> {
public:
    // The values are written out and also order categoryParents, so iterating that map goes from
    // Drinks to Other whatever order it was filled in.
    enum class Category { Drinks = 0, Mochi = 1, Toppings = 2, Baking = 3, Other = 4 };
    // A default entry already names Cups and has null upgradeData, so set the type explicitly and
    // check the data before reading it.
    struct UpgradeSettings {
        ContainerType type = ContainerType::Cups;
        std::shared_ptr<const UpgradeData> upgradeData;
        engine::Ref<engine::RectTransform> target;
    };
    using OnItemUpgradedDelegate = engine::Event<ContainerType>;

    // Static, so subscriptions outlast any one manager until ResetStatics clears them.
    static inline OnItemUpgradedDelegate OnItemUpgraded;

    engine::Ref<TabController> _Navigation;
    engine::Ref<engine::RectTransform> drinksParent, mochiParent, toppingsParent, bakingParent, otherParent;
    engine::Ref<engine::GameObject> _UpgradeUI;
    engine::Ref<engine::ScrollRect> mainScrollRect;
    std::vector<UpgradeSettings> allUpgradeSettings;
    engine::Prefab upgradeItemTemplate;
    std::map<Category, engine::Ref<engine::RectTransform>> categoryParents;
    // Use find for lookups: operator[] on a type without an item would insert an empty ref.
    std::map<ContainerType, engine::Ref<UpgradeItem>> upgradeItems;
    std::vector<std::shared_ptr<const UpgradeData>> newlyUnlockedUpgrades;
    std::vector<UpgradeSettings> updatedSettings;

    static const std::vector<std::pair<Category, std::vector<ContainerType>>>& CategoryItems();
    static int TabIndex(Category category);

    void OpenCategoryForContainerType(ContainerType type);
    void ScrollToContainerType(ContainerType type);
    engine::RectTransform* GetRectTransformForContainerType(ContainerType type) const;
    std::shared_ptr<const UpgradeData> GetUpgradeDataForType(ContainerType type) const;
    int GetUnlockDay(ContainerType type) const;
    static Category GetCategoryForItem(ContainerType type);
    void HandleUpgradeButton(ContainerType type);
    void UpdateAllUpgradeItems();
    void UpdateUpgradeItem(ContainerType type, const UpgradeData& data);
    void SetItemLocked(UpgradeItem& item, const UpgradeData& data);
    void SetItemUnlocked(UpgradeItem& item, const UpgradeData& data);
    void TabChanged(int tab);
    // The window under its parent, hidden, with the manager on `owner`.
    static UpgradeManager* Build(engine::GameObject* owner, engine::GameObject* parent);

    // Drops every subscriber at once; a new static member that holds state needs its reset here
    // too.
    static void ResetStatics() { OnItemUpgraded.Clear(); }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;

private:
    // Lets ShowUpgrades call the private WindowShown.
    friend class ShowUpgrades;
    void WindowShown();
    bool built_ = false;
};

}  // namespace Nilo
