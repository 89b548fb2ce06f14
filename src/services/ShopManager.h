#pragma once

#include <string>

#include "app/SingletonComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class TabController;
class UIAttractor;

namespace Nilo {

class IAPProducts;
class ScrollToItem;
class ShopSocials;

// The shop: a full-screen panel of the hub with four tabs of rows. Opened plainly it lands on the
// gifts tab; other screens open it on a row with ScrollTo. While the connection is not verified
// a notice shows over it and the tab bar is masked, checked again every second.
class ShopManager : public SingletonComponent<ShopManager> {
public:
    enum class Category { one_time_offers = 0, gifts_for_nilo = 1, mix_n_match = 2, booster = 3 };
    static constexpr int CategoryCount = 4;
    static constexpr float InternetCheckSeconds = 1;

    engine::Ref<engine::Image> _NavMask;
    engine::Ref<TabController> _Navigation;
    engine::Ref<engine::GameObject> _FreeBadge;
    engine::Ref<ScrollToItem> _ScrollTo;
    engine::Ref<engine::GameObject> _InternetNotify;
    engine::Ref<engine::GameObject> _StreakContainer;
    // Not named by the shop's design: the social rows (refreshed on every showing), the empty
    // state of the one-time offers, and the gold counter the rewards fly into.
    engine::Ref<ShopSocials> _Socials;
    engine::Ref<engine::GameObject> _OneTimeOffersEmpty;
    engine::Ref<UIAttractor> _GoldCounter, _CloverCounter;
    bool targeting = false;

    // The tab's member name; empty text outside the four tabs.
    static std::string CategoryName(int index);

    void ScrollTo(Category category, int child, const std::string& itemName);
    void ScrollTo(Category category, engine::RectTransform* child, const std::string& itemName);
    void TabAnalytic(int index);
    void DoInternetCheck();

    // The shop panel under `parent`, hidden, with its rows from the shop layout of the content.
    static engine::GameObject* Build(engine::GameObject* parent, const IAPProducts& products);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open(Category category, int child, engine::RectTransform* row, const std::string& itemName);

    engine::TweenHandle internetCheck_;
};

}  // namespace Nilo
