/*
 * Finds pictures by name, reading each from disk on first request and answering from `sprites_`
 * afterwards. Get hands an unknown name to Read, which takes the PNG or else the SVG and then
 * applies the optional settings file. A failed read still yields a sprite with the name but no
 * picture, and that is cached like the others, so the disk is not tried again and the warning is
 * not repeated. Sprites passed to Add share the same map and are found without touching the disk.
 */
#include "platform/engine/render/SpriteLibrary.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace engine {
namespace {

// The name without a picture file's ending: "ui/button.png" and "ui/button" are one picture.
std::string BaseName(const std::string& name) {
    // One ending at most is removed, so "a.png.svg" becomes "a.png". A name that is nothing but an
    // ending stays whole, which avoids an empty base.
    for (std::string_view ending : {".png", ".svg"})
        if (name.size() > ending.size() && name.ends_with(ending))
            return name.substr(0, name.size() - ending.size());
    return name;
}

// Nothing is returned only when the file cannot be opened; an empty file gives empty text. Binary
// mode keeps the bytes as they are.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Settings are optional; a broken file keeps the defaults and says so.
void ReadSettings(const std::filesystem::path& file, Sprite& sprite) {
    // With an error code `exists` does not throw; a failed check counts as no settings.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    const auto text = Files::ReadAll(file);
    // A file that exists but cannot be read is parsed as empty text and so ends in the warning
    // below.
    auto parsed = Json::Parse(text.value_or(""));
    const JsonValue& json = parsed.value;
    if (!parsed.ok() || !json.is_object()) {
        Log::Warning("The sprite settings " + file.string() + " are not a JSON object; using the defaults");
        return;
    }
    auto number = [](const JsonValue& j, float fallback) {
        return j.is_number() ? j.get<float>() : fallback;
    };
    // A value that is not a number becomes 0 and fails the test, as do zero and negatives. The
    // scale must stay positive because worldSize divides by it.
    if (auto it = json.find("pixelsPerUnit"); it != json.end() && number(*it, 0) > 0)
        sprite.pixelsPerUnit = number(*it, 100);
    if (auto it = json.find("pivot"); it != json.end() && it->is_array() && it->size() == 2)
        sprite.pivot = {number((*it)[0], 0.5f), number((*it)[1], 0.5f)};
    // All four edges are needed, in the order left, bottom, right, top. Negatives are raised to 0:
    // [12, -3, 12, 8] gives 12, 0, 12, 8.
    if (auto it = json.find("border"); it != json.end() && it->is_array() && it->size() == 4) {
        sprite.borderLeft = std::max(0.0f, number((*it)[0], 0));
        sprite.borderBottom = std::max(0.0f, number((*it)[1], 0));
        sprite.borderRight = std::max(0.0f, number((*it)[2], 0));
        sprite.borderTop = std::max(0.0f, number((*it)[3], 0));
    }
}

}  // namespace

SpriteRef SpriteLibrary::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    // The key is the name as given, ending included.
    std::string key(name);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second;
    SpriteRef sprite = Read(key);
    sprites_.emplace(std::move(key), sprite);
    return sprite;
}

void SpriteLibrary::Add(SpriteRef sprite) {
    // The name is read through the pointer before the assignment empties it. An entry of the same
    // name is replaced, while holders of the old sprite keep theirs.
    if (sprite) sprites_[sprite->name] = std::move(sprite);
}

SpriteRef SpriteLibrary::Read(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    const std::string base = BaseName(name);
    const std::filesystem::path png = Assets::Path(base + ".png"), svg = Assets::Path(base + ".svg");
    std::error_code ec;
    // The PNG wins when both exist, and an unreadable one gives a placeholder without trying the
    // SVG.
    if (std::filesystem::exists(png, ec)) {
        sprite->pixels = Bitmap::ReadPng(png);
        if (sprite->missing()) return sprite;  // unreadable: ReadPng has said why
        sprite->size = {static_cast<float>(sprite->pixels.width()),
                        static_cast<float>(sprite->pixels.height())};
    } else if (std::filesystem::exists(svg, ec)) {
        // This reason stands when the file cannot be opened, since Parse, which is given `why`, is
        // then not called.
        std::string why = "it cannot be read";
        std::optional<std::string> text = ReadText(svg);
        if (text) sprite->vector = VectorPicture::Parse(std::move(*text), &why);
        if (!sprite->vector) {
            Log::Warning("The picture \"" + name + "\" cannot be drawn (" + svg.string() + "): " + why +
                         "; drawing a placeholder");
            return sprite;
        }
        sprite->size = sprite->vector->size();
    } else {
        Log::Warning("The picture \"" + name + "\" is missing (" + svg.string() + "); drawing a placeholder");
        return sprite;
    }
    // Reached only with a loaded picture; placeholders keep the default settings.
    ReadSettings(Assets::Path(base + ".json"), *sprite);
    return sprite;
}

}  // namespace engine
