// The player profile's reader, and its writer over whatever the reader made of the text.
#include "FuzzTarget.h"
#include "platform/system/Json.h"
#include "player/PlayerProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto text = fuzz::Text(data, size);
    Nilo::PlayerProfile profile;
    profile.DeserializeText(text);
    const auto parsed = engine::Json::Parse(text);
    if (parsed.ok()) (void)Nilo::PlayerProfile::ReadsAsRecord(parsed.value);
    const std::string written = engine::Json::Dump(profile.Serialize());
    Nilo::PlayerProfile again;
    again.DeserializeText(written);
    return 0;
}
