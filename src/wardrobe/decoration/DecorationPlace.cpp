/*
 * Turns the JSON description of a place into a tree of scene objects. Load picks the file for a
 * world and hands its text to Read, which checks it and fills a plain record; Build then creates
 * the background, the scenery, the slots with their options and the walking graph. Read catches
 * its own errors and returns a fallback with at most a background, so Build can rely on the
 * checked rules whenever `readable` is set. The controller is added last, because it gathers the
 * slots when it wakes.
 */
#include "wardrobe/decoration/DecorationPlace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/engine/render/SpriteRenderer.h"
#include "platform/system/Assets.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "wardrobe/decoration/DecorationController.h"
#include "wardrobe/decoration/DecorationWalk.h"

namespace Nilo {

using namespace engine;

namespace {

// Throws on a wrong shape, which Read turns into its fallback; one bad point therefore rejects the
// whole place.
Vec2 ReadVec2(const JsonValue& value) {
    if (!value.is_array() || value.size() != 2) throw std::runtime_error("a point is not [x, y]");
    return {value[0].get<float>(), value[1].get<float>()};
}

Vec3 ReadVec3(const JsonValue& value) {
    if (!value.is_array() || value.size() != 3) throw std::runtime_error("an offset is not [x, y, z]");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

}  // namespace

std::string_view DecorationPlace::FileOf(Enums::WorldScene world) {
    switch (world) {
        case Enums::WorldScene::Greenhouse:
            return "content/places/greenhouse.json";
        case Enums::WorldScene::Treehouse:
            return "content/places/treehouse.json";
        default:
            // Any world not named above uses the garden.
            return "content/places/garden.json";
    }
}

DecorationPlace DecorationPlace::Load(Enums::WorldScene world) {
    const std::string source(FileOf(world));
    auto text = Files::ReadAll(Assets::Path(source));
    if (!text) {
        Log::Error("Decoration: no place at " + Assets::Path(source).string() +
                   "; the background alone shows");
        return {};
    }
    return Read(*text, source);
}

DecorationPlace DecorationPlace::Read(std::string_view json, std::string_view source) {
    DecorationPlace place;
    // Parsed outside the try block, because the handler still needs the result to rescue the
    // background.
    const JsonParseResult parsed = Json::Parse(json);
    try {
        if (!parsed.ok()) throw std::runtime_error(parsed.error);
        const JsonValue& in = parsed.value;
        place.controller = in.at("controller").get<std::string>();
        place.background = in.at("background").get<std::string>();
        // The name becomes that of the root object, and the controller uses it as the key of the
        // place's saved choices.
        if (place.controller.empty()) throw std::runtime_error("the controller has no name");
        // Scenery may be left out of the file, whereas `slots` below is read with `at` and must be
        // present.
        for (const JsonValue& record : in.value("scenery", JsonValue::array()))
            place.scenery.push_back({record.at("name").get<std::string>(),
                                     record.at("picture").get<std::string>(),
                                     ReadVec2(record.at("position"))});
        std::set<std::string> ids;
        for (const JsonValue& record : in.at("slots")) {
            Slot slot;
            slot.id = record.at("id").get<std::string>();
            // The insert reports false for an id already in the set, so a second "bench" is
            // refused. Slot ids are the keys of the saved choices, and two equal ones would share
            // a single choice.
            if (slot.id.empty() || !ids.insert(slot.id).second)
                throw std::runtime_error("the slot id \"" + slot.id + "\" is empty or not unique");
            slot.decoration = record.value("decoration", std::string());
            slot.position = ReadVec2(record.at("position"));
            slot.zoom = record.value("zoom", -1.0f);
            if (record.contains("offset")) slot.offset = ReadVec3(record["offset"]);
            const std::string appear = record.value("appear", std::string("None"));
            const auto effect = EnumNames<Enums::DecorationAppearEffect>::Parse(appear);
            if (!effect) throw std::runtime_error("no appear effect \"" + appear + "\"");
            slot.appear = *effect;
            for (const JsonValue& option : record.at("options"))
                slot.options.push_back(
                    {option.at("guid").get<std::string>(), option.at("picture").get<std::string>()});
            // Build takes the first option as the active one without a check, so an empty list
            // must not get past here.
            if (slot.options.empty()) throw std::runtime_error("the slot \"" + slot.id + "\" has no option");
            place.slots.push_back(std::move(slot));
        }
        for (const JsonValue& record : in.value("waypoints", JsonValue::array())) {
            Waypoint point;
            point.name = record.at("name").get<std::string>();
            point.position = ReadVec2(record.at("position"));
            // Neighbour names are not checked here, since they may refer to points further down
            // the file. BuildWalk resolves them and leaves out the unknown ones, while an unknown
            // start rejects the place.
            point.neighbours = record.value("neighbours", std::vector<std::string>{});
            if (record.contains("control")) point.control = ReadVec2(record["control"]);
            place.waypoints.push_back(std::move(point));
        }
        // BuildWalk finds its points by name and would keep only the first of two equal ones, so
        // names have to be unique.
        std::set<std::string> names;
        for (const Waypoint& point : place.waypoints)
            if (point.name.empty() || !names.insert(point.name).second)
                throw std::runtime_error("the waypoint name \"" + point.name + "\" is empty or not unique");
        place.start = in.value("start", std::string());
        if (!place.start.empty() && !names.contains(place.start))
            throw std::runtime_error("the start \"" + place.start + "\" is no waypoint");
        // Set after the last check, so a place that failed halfway never carries it.
        place.readable = true;
    } catch (const std::exception& e) {
        Log::Error("Decoration: " + std::string(source) + " cannot be read (" + e.what() +
                   "); the background alone shows, no choice is touched");
        // A fresh record drops whatever was read before the error. The background is kept if the
        // text was at least valid JSON.
        DecorationPlace fallback;
        fallback.background = parsed.ok() ? parsed.value.value("background", std::string()) : std::string();
        return fallback;
    }
    return place;
}

GameObject* DecorationPlace::Build(const std::vector<DecorationItem>& records) const {
    GameObject* root = GameObject::Create(readable ? controller : "UnreadablePlace");
    GameObject* background = GameObject::Create("Background", root);
    auto* picture = background->AddComponent<SpriteRenderer>();
    if (!this->background.empty()) picture->SetSprite(this->background);
    // Lies below everything else: scenery gets -99, and DepthOrder gives the options 0 or more.
    picture->sortingOrder = -100;
    auto* sceneRoot = root->AddComponent<DecorationSceneRoot>();
    sceneRoot->_Boundary = picture;
    // Stops before a controller is added, so nothing in an unreadable place can load or save
    // choices.
    if (!readable) return root;

    for (const Scenery& piece : scenery) {
        GameObject* object = GameObject::Create(piece.name, root);
        object->transform.localPosition = {piece.position.x, piece.position.y, 0};
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(piece.picture);
        sprite->sortingOrder = picture->sortingOrder + 1;  // on the background, behind everything else
    }
    for (const Slot& slot : slots) {
        GameObject* object = GameObject::Create(slot.id, root);
        object->transform.localPosition = {slot.position.x, slot.position.y, 0};
        object->AddComponent<PersistentObject>()->guid = slot.id;
        auto* decoration = object->AddComponent<Decoration>();
        // Set here too: the controller may wake before its slots do.
        decoration->persistentID = slot.id;
        decoration->zoom = slot.zoom;
        decoration->offset = slot.offset;
        decoration->appearEffect = slot.appear;
        auto record = std::ranges::find(records, slot.decoration, &DecorationItem::Id);
        // The record is copied into the slot. A slot that names no decoration and matches no
        // record stays without one quietly, as fixed scenery does; only a name that cannot be
        // found is logged.
        if (record != records.end())
            decoration->decorationItem = *record;
        else if (!slot.decoration.empty())
            Log::Error("Decoration: the slot " + slot.id + " names no record of decorations.json (" +
                       slot.decoration + "); it is not offered");
        for (std::size_t i = 0; i < slot.options.size(); ++i) {
            const Option& option = slot.options[i];
            GameObject* shown = GameObject::Create("Option" + std::to_string(i + 1), object);
            shown->AddComponent<DecorationGuid>()->guid = option.guid;
            auto* sprite = shown->AddComponent<SpriteRenderer>();
            sprite->SetSprite(option.picture);
            // Ordered by where the picture meets the ground, as Nilo is by her feet.
            const float ground = slot.position.y - (sprite->sprite ? sprite->sprite->worldSize().y / 2 : 0);
            sprite->sortingOrder = DepthOrder(ground);
            if (slot.appear == Enums::DecorationAppearEffect::Custom)
                shown->AddComponent<CustomDecorationScale>();
            // Starts with the default alone; the controller switches to the saved choice when it
            // wakes.
            shown->SetActive(i == 0);
            decoration->options.emplace_back(shown->GetComponent<DecorationGuid>());
        }
        // Gives Reset an option to return to even before the slot has been worked on.
        decoration->activeOption = decoration->options.front()->gameObject();
    }
    BuildWalk(root);
    // Has to follow BuildWalk, since the start is looked up among the objects made there.
    sceneRoot->_StartingWaypoint = Start(root);
    // Its Awake collects the slots below the root and applies the saved choices, so the slots and
    // their options must already exist.
    root->AddComponent<DecorationController>();
    return root;
}

// Rounds down before dropping the sign, so -360.5 becomes -361 and then 361. For ground below
// zero, a lower picture gets a higher order and is drawn later.
int DecorationPlace::DepthOrder(float groundY) {
    return std::abs(static_cast<int>(std::floor(groundY)));
}

// Works in two passes: the first creates every point, so that in the second a neighbour may be
// named before its own entry in the file.
void DecorationPlace::BuildWalk(GameObject* root) const {
    GameObject* graph = GameObject::Create("Waypoints", root);
    std::map<std::string, Nilo::Waypoint*, std::less<>> byName;
    for (const Waypoint& point : waypoints) {
        GameObject* object = GameObject::Create(point.name, graph);
        object->transform.localPosition = {point.position.x, point.position.y, 0};
        auto* waypoint = object->AddComponent<Nilo::Waypoint>();
        if (point.control) {
            // Placed beside the waypoint rather than under it, so that its coordinates count from
            // the same origin as those of the points.
            GameObject* control = GameObject::Create("Control", graph);
            control->transform.localPosition = {point.control->x, point.control->y, 0};
            waypoint->controlPoint = control;
        }
        byName.emplace(point.name, waypoint);
    }
    for (const Waypoint& point : waypoints) {
        Nilo::Waypoint* from = byName.at(point.name);
        for (const std::string& name : point.neighbours) {
            auto to = byName.find(name);
            if (to == byName.end()) {
                Log::Error("Decoration: the waypoint " + point.name + " names no waypoint " + name +
                           "; that way is left out");
                continue;
            }
            // Adds one direction only: if A lists B, the way back exists only when B lists A too.
            from->neighbours.emplace_back(to->second);
        }
    }
}

// Finds the object by its path under the root, and gives null when the place names no start.
Nilo::Waypoint* DecorationPlace::Start(GameObject* root) const {
    if (!root || start.empty()) return nullptr;
    GameObject* object = root->Find("Waypoints/" + start);
    return object ? object->GetComponent<Nilo::Waypoint>() : nullptr;
}

}  // namespace Nilo
