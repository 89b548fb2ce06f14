/*
 * Pairs the product list with the remote shop settings. Awake and ApplyRemoteTexts both do it, so
 * the order in which hub and settings arrive does not matter.
 */
#include "services/IAPProducts.h"

#include <algorithm>
#include <string>

#include "player/ProductData.h"
#include "services/IapShopManager.h"
#include "services/RemoteConfigValues.h"

namespace Nilo {

void IAPProducts::Awake() {
    SingletonComponent::Awake();
    // The settings may have come before the hub was built.
    IapShopManager::Initialize(RemoteConfigValues.IapShopJson, AllProducts);
}

// Empty entries in the list are skipped; an unknown id gives null.
std::shared_ptr<ProductData> IAPProducts::Find(const std::string& productID) const {
    auto it = std::find_if(AllProducts.begin(), AllProducts.end(),
                           [&](const auto& product) { return product && product->productID == productID; });
    return it != AllProducts.end() ? *it : nullptr;
}

// Without an instance this does nothing, and Awake catches up later.
void IAPProducts::ApplyRemoteTexts() {
    if (auto products = Instance())
        IapShopManager::Initialize(RemoteConfigValues.IapShopJson, products->AllProducts);
}

}  // namespace Nilo
