// The content catalogue: the input stands for one of its files (chosen by the first byte).
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTarget.h"
#include "player/ContentCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    using Catalogue = Nilo::ContentCatalogue;
    static const std::array<std::string_view, 10> files{
        Catalogue::SongSetsFile,    Catalogue::SongsFile,    Catalogue::OutfitPiecesFile,
        Catalogue::OutfitSetsFile,  Catalogue::ToysFile,     Catalogue::DecorationsFile,
        Catalogue::CollectionsFile, Catalogue::ProductsFile, Catalogue::PrizeGamesFile,
        Catalogue::MiniGamesFile};
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tambrel-fuzz-content-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    if (size == 0) return 0;
    const auto name = files[data[0] % files.size()];
    std::error_code ec;
    for (const auto& file : files) std::filesystem::remove(folder / file, ec);
    // A plain write: the reader is under test, not the disk.
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    (void)Catalogue::Load(folder);
    return 0;
}
