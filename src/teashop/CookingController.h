#pragma once

#include <memory>
#include <set>

#include "platform/engine/Object.h"
#include "platform/system/StaticResets.h"
#include "teashop/ContainerType.h"
#include "teashop/CookingProgress.h"

namespace Vesko {
class SaveManager;
}

namespace Nilo {

// The kitchen's levels for the whole run: one CookingProgress, loaded from the level-save text at
// first use and written with every level-save text while the registry exists.
class CookingController {
public:
    // Seconds of the flights to a customer and to the bin.
    static constexpr float AnimationDuration = 0.75f;

    // The live record; registered with the level-save registry whenever one exists.
    static CookingProgress& Progress();
    // The stored level (as saved, even when it is out of the container's range).
    static int GetContainerUpgrade(ContainerType type);
    static void SetContainerUpgrade(ContainerType type, int level);
    // The stored level as an index into `count` per-level entries: clamped to [0, count - 1],
    // logged once per container when it had to be.
    static int LevelIndex(ContainerType type, int count);
    // Reads the section from the current level-save text; false when there is none.
    static bool LoadSave();
    static bool Load() { return LoadSave(); }

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

private:
    static inline std::unique_ptr<CookingProgress> progress_;
    static inline engine::Ref<Vesko::SaveManager> registeredWith_;
    static inline bool loaded_ = false;
    static inline std::set<ContainerType> clampLogged_;
};

}  // namespace Nilo
