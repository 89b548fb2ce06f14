// A stored save text as it comes off the disk: Base64 of gzip, else an older build's scrambled
// text, checked as each of the three records.
#include <map>

#include "FuzzTarget.h"
#include "platform/system/Codec.h"
#include "player/LocalSaveFunctions.h"
#include "player/PlayerLevels.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto text = fuzz::Text(data, size);
    const Nilo::RecordCheck checks[] = {&Nilo::PlayerProfile::ReadsAsRecord,
                                        &Nilo::PlayerLevels::ReadsAsRecord,
                                        &Nilo::PlayerLocalProfile::ReadsAsRecord};
    std::map<std::string, Nilo::LoadedRecord> results;
    for (const auto& check : checks) {
        std::string why;
        Nilo::LocalSaveFunctions::ProcessData(text, "record", results, &check, &why);
    }
    Nilo::LocalSaveFunctions::ProcessData(text, "unchecked", results);
    (void)engine::Codec::GzipDecompress(text, 1 << 20);
    if (auto decoded = Nilo::LocalSaveFunctions::DecompressString(text)) {
        auto again = Nilo::LocalSaveFunctions::CompressString(*decoded);
        if (!again || Nilo::LocalSaveFunctions::DecompressString(*again) != decoded) __builtin_trap();
    }
    return 0;
}
