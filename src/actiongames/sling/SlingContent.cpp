/*
 * Turns the level's JSON into templates for SegmentManager to draw from, a finish builder and
 * scene values. Load reads the file and hands it to Parse; if the result cannot serve, the
 * built-in text goes through the same Parse. Parse leaves out bad segments and pieces one at a
 * time and keeps the rest. SegmentBuilder wraps an accepted piece list in a function, so game
 * objects are made when that function is called, not while reading.
 */
#include "actiongames/sling/SlingContent.h"

#include <array>
#include <memory>

#include "actiongames/sling/Segment.h"
#include "actiongames/sling/SlingPieces.h"
#include "platform/engine/GameObject.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace Games::Sling {

using namespace engine;

namespace {

// The index is cast to the enum, so the order here has to follow SegmentDifficulty.
constexpr std::array<std::string_view, 5> kDifficulties{"Easy", "Medium", "Hard", "VeryHard", "Expert"};
// The same holds for SegmentType: "Saw" at index 5 is SegmentType::Saw.
constexpr std::array<std::string_view, 10> kTypes{"JustTarget", "Bee",   "ShootingFlower", "Rock",
                                                  "Wheel",      "Saw",   "MoveWhenLanded", "Trunk",
                                                  "Spinner",    "Bounce"};

// The built-in set: enough plain segments for every level, used when the file cannot be read.
constexpr std::string_view kBuiltIn = R"({
  "scene": {"maxMagnitude": 22, "gravity": [0, -20], "obstacleLayer": 8, "frogMass": 1},
  "finish": {"pieces": [{"kind": "flower", "name": "Finish", "x": 0, "y": 3.5}]},
  "segments": [
    {"name": "pair", "difficulty": "Easy", "type": "JustTarget", "end": [0, 8],
     "pieces": [{"kind": "flower", "x": 2, "y": 3}, {"kind": "flower", "x": -1.5, "y": 6.5}]},
    {"name": "rocks", "difficulty": "Easy", "type": "Rock", "end": [0, 8],
     "pieces": [{"kind": "flower", "x": -2, "y": 3.5}, {"kind": "rock", "x": 3, "y": 4.5, "w": 2, "h": 1},
                {"kind": "flower", "x": 1.5, "y": 7}]}
  ]
})";

// A segment's builder: the root with its Segment, the pieces, the end point; hidden.
Prefab SegmentBuilder(std::string name, SegmentDifficulty difficulty, SegmentType type, Vec2 end,
                      JsonValue pieces) {
    // The lambda captures copies, so it can outlive the parsed JSON, and each call makes a fresh
    // root.
    return [=](GameObject* parent) {
        BuildScope scope;
        GameObject* root = GameObject::Create(name, parent);
        // Hidden before the pieces are added, so the caller can place and mirror the root before
        // it shows.
        root->SetActive(false);
        auto* segment = root->AddComponent<Segment>();
        segment->difficulty = difficulty;
        segment->type = type;
        for (const auto& piece : pieces) SlingPieces::Build(root, piece);
        // A direct child of the root, because SegmentManager goes from an end point to its segment
        // through parent(). The local position lets it follow the root's place and mirroring.
        GameObject* endPoint = GameObject::Create("End", root);
        endPoint->transform.localPosition = Vec3(end);
        segment->endTransform = Ref<GameObject>(endPoint);
        return root;
    };
}

// Keeps the pieces it can build; says which ones it leaves out.
JsonValue CheckedPieces(const JsonValue& pieces, const std::string& where) {
    JsonValue kept = JsonValue::array();
    if (!pieces.is_array()) return kept;
    for (const auto& piece : pieces) {
        const std::string kind = piece.is_object() ? Json::GetString(piece, "kind") : std::string();
        // Filtering while reading gives one warning per reading instead of one each time the
        // segment is built.
        if (!SlingPieces::Knows(kind)) {
            Log::Warning("Frog sling content: " + where + " has a piece of unknown kind \"" + kind +
                         "\"; it is left out");
            continue;
        }
        kept.push_back(piece);
    }
    return kept;
}

Vec2 ReadVec2(const JsonValue& value, Vec2 fallback) {
    // Takes both numbers or neither: [3] or [3, "x"] gives the whole fallback.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return fallback;
    return {value[0].get<float>(), value[1].get<float>()};
}

}  // namespace

// The match is exact and case-sensitive: "VeryHard" gives the value 3, while "easy" gives nullopt,
// and Parse then leaves the segment out.
std::optional<SegmentDifficulty> SlingContent::ParseDifficulty(std::string_view name) {
    for (std::size_t i = 0; i < kDifficulties.size(); ++i)
        if (kDifficulties[i] == name) return static_cast<SegmentDifficulty>(i);
    return std::nullopt;
}

std::optional<SegmentType> SlingContent::ParseType(std::string_view name) {
    for (std::size_t i = 0; i < kTypes.size(); ++i)
        if (kTypes[i] == name) return static_cast<SegmentType>(i);
    return std::nullopt;
}

SlingContent SlingContent::BuiltIn() {
    return Parse(kBuiltIn, "the built-in set");
}

SlingContent SlingContent::Load() {
    const auto path = Assets::Path("content/sling/segments.json");
    auto text = Files::ReadAll(path);
    if (!text) {
        Log::Error("Frog sling content: " + path.string() + " cannot be read; the built-in set stands in");
        return BuiltIn();
    }
    SlingContent content = Parse(*text, path.string());
    bool easy = false;
    // Levels 1 and 2 allow nothing above Easy, so without an Easy template they would have no
    // candidate. A file that fails this is replaced whole, scene values included, rather than
    // topped up.
    for (const auto& t : content.templates) easy = easy || t->difficulty == SegmentDifficulty::Easy;
    if (!easy || !content.finish) {
        Log::Error("Frog sling content: " + path.string() +
                   " holds no usable level; the built-in set stands in");
        return BuiltIn();
    }
    return content;
}

SlingContent SlingContent::Parse(std::string_view text, std::string_view source) {
    SlingContent content;
    const std::string from(source);
    JsonParseResult parsed = Json::Parse(text);
    if (!parsed.ok() || !parsed.value.is_object()) {
        Log::Error("Frog sling content: " + from + " is not a JSON object (" + parsed.error + ")");
        return content;
    }
    const JsonValue& root = parsed.value;
    if (root.contains("scene") && root["scene"].is_object()) {
        const JsonValue& scene = root["scene"];
        // The members' own values serve as fallbacks, so an absent key leaves its default in
        // place.
        content.maxMagnitude = Json::GetFloat(scene, "maxMagnitude", content.maxMagnitude);
        content.gravity =
            ReadVec2(scene.contains("gravity") ? scene["gravity"] : JsonValue(), content.gravity);
        // Held to 0 to 31: 40 becomes 31 and -1 becomes 0.
        content.obstacleLayer =
            math::Clamp(Json::GetInt(scene, "obstacleLayer", content.obstacleLayer), 0, 31);
        content.frogMass = Json::GetFloat(scene, "frogMass", content.frogMass);
    }
    if (root.contains("finish") && root["finish"].is_object()) {
        JsonValue pieces = CheckedPieces(root["finish"].value("pieces", JsonValue::array()), "the finish");
        bool hasFinish = false;
        // SpawnFinish looks the flower up by this name to set the last target and the end point.
        // The test runs on the kept pieces, so a "Finish" of unknown kind does not count.
        for (const auto& p : pieces) hasFinish = hasFinish || Json::GetString(p, "name") == "Finish";
        if (hasFinish)
            content.finish = SegmentBuilder("Finish segment", SegmentDifficulty::Easy,
                                            SegmentType::JustTarget, {}, std::move(pieces));
        else
            Log::Error("Frog sling content: the finish in " + from + " has no flower named \"Finish\"");
    }
    const JsonValue segments = root.value("segments", JsonValue::array());
    // The scene values and the finish read so far are still returned.
    if (!segments.is_array()) return content;
    for (const auto& s : segments) {
        if (!s.is_object()) {
            Log::Warning("Frog sling content: a segment in " + from + " is not an object; it is left out");
            continue;
        }
        const std::string name = Json::GetString(s, "name", "segment");
        auto difficulty = ParseDifficulty(Json::GetString(s, "difficulty"));
        auto type = ParseType(Json::GetString(s, "type"));
        if (!difficulty || !type) {
            Log::Warning("Frog sling content: the segment " + name +
                         " has an unknown difficulty or type; it is left out");
            continue;
        }
        // Without a well-formed end, the next segment starts 8 units above this one.
        const Vec2 end = ReadVec2(s.contains("end") ? s["end"] : JsonValue(), {0, 8});
        JsonValue pieces = CheckedPieces(s.value("pieces", JsonValue::array()), "the segment " + name);
        // Each entry gets its own object, and the draw compares pointers, so two segments with the
        // same name still count as different.
        auto templ = std::make_shared<SegmentTemplate>();
        templ->name = name;
        templ->difficulty = *difficulty;
        templ->type = *type;
        // Difficulty and type go in twice: on the template, where the draw reads them before
        // anything is built, and into the Segment on the built root.
        templ->build = SegmentBuilder(name, *difficulty, *type, end, std::move(pieces));
        content.templates.push_back(std::move(templ));
    }
    return content;
}

}  // namespace Games::Sling
