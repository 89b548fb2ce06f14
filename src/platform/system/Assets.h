#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The folder the game's pictures, sounds and content files are read from. In order: the folder
// given to SetFolder, $TAMBREL_ASSETS, the folder the host was built with (SetDefaultFolder),
// "assets" under the working folder.
class Assets {
public:
    static void SetFolder(std::filesystem::path folder);
    static void ClearFolder();
    static void SetDefaultFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();
    static std::filesystem::path Path(std::string_view relative);
};

}  // namespace engine
