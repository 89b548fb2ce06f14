#include "teashop/CookingTutorial.h"

#include "platform/system/PlayerPrefs.h"

namespace Nilo {

bool CookingTutorial::DoneTutorial() const {
    return engine::PlayerPrefs::GetInt("boba_" + id, 0) == 1;
}

void CookingTutorial::SetDone() {
    engine::PlayerPrefs::SetInt("boba_" + id, 1);
    engine::PlayerPrefs::Save();
}

}  // namespace Nilo
