// A text table as translators deliver it, and the formatting of each text it holds.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::vector<std::string> args{"Nilo", "12", "{0}"};
    std::vector<std::string> problems;
    Nilo::LocalizationManager::ParseCsv(fuzz::Text(data, size), [&](std::string, std::string text) {
        (void)Nilo::LocalizationManager::Format(text, args, &problems);
    });
    return 0;
}
