// The device profile's reader, and its writer over whatever the reader made of the text.
#include "FuzzTarget.h"
#include "platform/system/Json.h"
#include "player/PlayerLocalProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto text = fuzz::Text(data, size);
    Nilo::PlayerLocalProfile device;
    device.DeserializeText(text);
    const auto parsed = engine::Json::Parse(text);
    if (parsed.ok()) (void)Nilo::PlayerLocalProfile::ReadsAsRecord(parsed.value);
    Nilo::PlayerLocalProfile again;
    again.DeserializeText(engine::Json::Dump(device.Serialize()));
    return 0;
}
