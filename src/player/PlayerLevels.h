#pragma once

#include <string>

#include "platform/system/StaticResets.h"
#include "player/RecordReading.h"

namespace Nilo {

// The level-save text: one JSON object with a section per game mode, assembled by
// Vesko::SaveManager and stored as the record "PlayerLevel". Never absent; empty until loaded.
class PlayerLevels {
public:
    static inline std::string _PlayerLevelsData;
    static void ResetStatics() { _PlayerLevelsData.clear(); }
    TAMBREL_STATICS_RESET(ResetStatics);

    // True when a stored value is a level-save text: an object with some game mode's section.
    static bool ReadsAsRecord(const engine::JsonValue& value) {
        using Kind = KeyField::Kind;
        static constexpr KeyField kSections[] = {{"save_data_grid", Kind::Object},
                                                 {"wordsearch", Kind::Object},
                                                 {"DailyProgress", Kind::Object},
                                                 {"VodirivAdiro_Boba", Kind::Object}};
        return RecordReading::ReadsAs(value, kSections);
    }
};

}  // namespace Nilo
