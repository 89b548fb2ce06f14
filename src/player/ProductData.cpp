/*
 * Runs a custom prize's claim handlers, then the owning product's own action if one is bound.
 */
#include "player/ProductData.h"

namespace Nilo {

void ProductData::CustomPrize::Claim(const ProductData& owner) const {
    onClaim.Raise();
    owner.ExecuteAdditionalFunction();
}

void ProductData::ExecuteAdditionalFunction() const {
    // Calling an empty std::function would throw std::bad_function_call.
    if (additionalFunction) additionalFunction();
}

}  // namespace Nilo
