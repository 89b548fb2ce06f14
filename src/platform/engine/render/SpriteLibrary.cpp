#include "platform/engine/render/SpriteLibrary.h"

#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace engine {
namespace {

std::string FileName(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? name : name + ".png";
}

// Settings are optional; a broken file keeps the defaults and says so.
void ReadSettings(const std::filesystem::path& file, Sprite& sprite) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    const auto text = Files::ReadAll(file);
    auto parsed = Json::Parse(text.value_or(""));
    const JsonValue& json = parsed.value;
    if (!parsed.ok() || !json.is_object()) {
        Log::Warning("The sprite settings " + file.string() + " are not a JSON object; using the defaults");
        return;
    }
    auto number = [](const JsonValue& j, float fallback) {
        return j.is_number() ? j.get<float>() : fallback;
    };
    if (auto it = json.find("pixelsPerUnit"); it != json.end() && number(*it, 0) > 0)
        sprite.pixelsPerUnit = number(*it, 100);
    if (auto it = json.find("pivot"); it != json.end() && it->is_array() && it->size() == 2)
        sprite.pivot = {number((*it)[0], 0.5f), number((*it)[1], 0.5f)};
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
    std::string key(name);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second;
    SpriteRef sprite = Read(key);
    sprites_.emplace(std::move(key), sprite);
    return sprite;
}

void SpriteLibrary::Add(SpriteRef sprite) {
    if (sprite) sprites_[sprite->name] = std::move(sprite);
}

SpriteRef SpriteLibrary::Read(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    std::filesystem::path file = Assets::Path(FileName(name));
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::Warning("The picture \"" + name + "\" is missing (" + file.string() +
                     "); drawing a placeholder");
        return sprite;
    }
    sprite->pixels = Bitmap::ReadPng(file);
    if (sprite->missing()) return sprite;  // unreadable: ReadPng has said why
    sprite->size = {static_cast<float>(sprite->pixels.width()), static_cast<float>(sprite->pixels.height())};
    std::filesystem::path settings = file;
    ReadSettings(settings.replace_extension(".json"), *sprite);
    return sprite;
}

}  // namespace engine
