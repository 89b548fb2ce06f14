#pragma once

#include <memory>
#include <vector>

#include "app/SingletonComponent.h"

namespace Nilo {

class ProductData;

// The shop's product records for the hub's run, as the catalogue lists them, with the remote
// shop texts applied.
class IAPProducts : public SingletonComponent<IAPProducts> {
public:
    std::vector<std::shared_ptr<ProductData>> AllProducts;

    // The record with the id, or null.
    std::shared_ptr<ProductData> Find(const std::string& productID) const;
    // The remote shop texts in force now, onto the records of the hub (when it exists).
    static void ApplyRemoteTexts();

protected:
    void Awake() override;
};

}  // namespace Nilo
