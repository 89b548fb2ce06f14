/*
 * Leaves the scaling to UIScaler's shared routine, rerun on every enable.
 */
#include "ui/BasicUIScaler.h"

#include "ui/UIScaler.h"

namespace Nilo {

void BasicUIScaler::OnEnable() {
    UIScaler::ApplyTo(*this, useDefaultSettings);
}

}  // namespace Nilo
