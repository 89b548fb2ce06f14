/*
 * Builds the whole hub map as a tree of objects, starting from a layout read from disk. The
 * layout's numbers are in map units: they are multiplied on the way onto the world canvas, and the
 * canvas's scale divides them again, so buildings line up with the world picture. The small
 * builders each make one part and return the component or object that matters, and Build stores
 * these in the controller's fields. The controller is therefore created before the places and
 * balloons, and the ambience is added last, over the finished map.
 */
#include "hub/map/HubMap.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hub/ambience/MapAmbience.h"
#include "hub/character/NiloCharacter.h"
#include "hub/character/NiloCompanions.h"
#include "hub/map/DragCameraStatus.h"
#include "hub/map/MapBalloon.h"
#include "hub/map/MapBoba.h"
#include "hub/map/MapClawMachine.h"
#include "hub/map/MapCloset.h"
#include "hub/map/MapController.h"
#include "hub/map/MapDecoration.h"
#include "hub/map/MapDragCamera.h"
#include "hub/map/MapFrog.h"
#include "hub/map/MapLibrary.h"
#include "hub/map/MapSchool.h"
#include "hub/map/MapShop.h"
#include "hub/map/MapSpeech.h"
#include "hub/map/MapStudio.h"
#include "hub/onboarding/MapTutorial.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "services/AdRewardButton.h"
#include "ui/ButtonVisuals.h"
#include "ui/Popup.h"
#include "ui/RandomSpin.h"
#include "ui/SimpleFloat.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

// A place at x = 3 gets canvas x = 300, and the canvas scale of 1/100 brings it back to 3 in the
// world. Fixed sizes further down, such as the 340 by 84 tag, are already in canvas units, so
// another value here would resize them against the buildings.
constexpr float kUnits = 100;  // world-canvas units per map unit
constexpr float kCameraDepth = -10;

// One building's entry, in map units. The marker, badge, lock and cassette are offsets from the
// place itself, because BuildPlace parents them to its root. An empty optional means that the
// object is not built; the marker has a value for each place LoadLayout returns.
struct Place {
    Enums::MapLocations location = Enums::MapLocations::BobaShop;
    std::string picture, tag;
    Vec2 position, size, marker;
    std::optional<Vec2> badge, lock, cassette;
};

// The defaults are also the fallback: a Layout left untouched shows the standard world picture
// with no places and no balloons.
struct Layout {
    std::string world = "map/world";
    std::vector<Place> places;
    std::vector<Vec2> balloons;
};

// Strict on purpose of the layout's shape: [1, 2] passes, while [1, 2, 3] or ["1", 2] throws, and
// the catch in LoadLayout then gives up the whole layout.
Vec2 PointOf(const JsonValue& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw std::runtime_error("a point is not [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

// Only an absent key counts as "none". A key that is there with a malformed value, null included,
// throws like a required point.
std::optional<Vec2> OptionalPoint(const JsonValue& object, const char* key) {
    if (!object.contains(key)) return std::nullopt;
    return PointOf(object[key]);
}

// The authored layout; a broken file is logged and the map shows its picture without places.
Layout LoadLayout() {
    const auto path = Assets::Path("map") / "map_layout.json";
    Layout layout;
    // A missing file, a parse error, an unknown location and a bad point all end in the one catch
    // below, so a single wrong entry costs the map all of its buildings and balloons.
    try {
        auto text = Files::ReadAll(path);
        if (!text) throw std::runtime_error("it is missing");
        JsonParseResult parsed = Json::Parse(*text);
        if (!parsed.ok()) throw std::runtime_error(parsed.error);
        const JsonValue& json = parsed.value;
        // Both "world" and its "picture" may be left out; the default picture then stays.
        if (json.contains("world")) layout.world = json["world"].value("picture", layout.world);
        for (const auto& b : json.at("buildings")) {
            Place place;
            auto location = EnumNames<Enums::MapLocations>::Parse(b.at("location").get<std::string>());
            if (!location) throw std::runtime_error("unknown place " + b.at("location").get<std::string>());
            place.location = *location;
            place.picture = b.at("picture").get<std::string>();
            place.tag = b.at("tag").get<std::string>();
            place.position = PointOf(b.at("position"));
            place.size = PointOf(b.at("size"));
            // Without a marker of its own, a place uses the point half its height below its
            // position: a size of [6, 4] gives {0, -2}.
            place.marker = OptionalPoint(b, "marker").value_or(Vec2{0, -place.size.y / 2});
            place.badge = OptionalPoint(b, "badge");
            place.lock = OptionalPoint(b, "lock");
            place.cassette = OptionalPoint(b, "cassette");
            layout.places.push_back(std::move(place));
        }
        // Balloons are optional, so a missing key reads as an empty list, whereas "buildings" is
        // required.
        for (const auto& p : json.value("balloons", JsonValue::array()))
            layout.balloons.push_back(PointOf(p));
    } catch (const std::exception& e) {
        Log::Error("Map: '" + path.string() + "' cannot be read (" + e.what() +
                   "); the map shows no buildings");
        // A fresh Layout is returned, not the half-filled one, so places read before the bad entry
        // are dropped too and the world picture goes back to its default.
        return Layout{};
    }
    return layout;
}

Vec2 Units(Vec2 mapUnits) {
    return mapUnits * kUnits;
}

// Picks the component that gives a location its behaviour. Null means the location has no kind of
// building here; BuildPlace passes the null on and Build skips the place. A new location needs a
// case here and another in Build's switch, which gives the controller its reference.
MapBuilding* AddBuilding(GameObject* object, Enums::MapLocations location) {
    switch (location) {
        case Enums::MapLocations::Studio:
            return object->AddComponent<MapStudio>();
        case Enums::MapLocations::Shop:
            return object->AddComponent<MapShop>();
        case Enums::MapLocations::Library:
            return object->AddComponent<MapLibrary>();
        case Enums::MapLocations::Closet:
            return object->AddComponent<MapCloset>();
        case Enums::MapLocations::School:
            return object->AddComponent<MapSchool>();
        case Enums::MapLocations::BobaShop:
            return object->AddComponent<MapBoba>();
        case Enums::MapLocations::FrogGames:
            return object->AddComponent<MapFrog>();
        case Enums::MapLocations::ClawMachine:
            return object->AddComponent<MapClawMachine>();
        case Enums::MapLocations::Garden:
            return object->AddComponent<MapDecoration>();
        default:
            return nullptr;
    }
}

// The root carries the building component and the button is its child. Lock, badge and cassette
// hang on the root beside the button, while the tag hangs on the button and so follows its
// movement and scale.
MapBuilding* BuildPlace(GameObject* canvas, const Place& place) {
    using namespace UiBuild;
    const std::string name(EnumNames<Enums::MapLocations>::ToName(place.location));
    GameObject* root = Rect(canvas, name, Units(place.position), Units(place.size))->gameObject();
    // The ground shadow, then the building, which is the button.
    Picture(root, "Shadow", "map/building_shadow", {0, -place.size.y * kUnits * 0.42f},
            {place.size.x * kUnits * 0.95f, place.size.y * kUnits * 0.3f})
        ->SetRaycastTarget(false);
    Button* button = PushButton(root, "Building", place.picture, {}, Units(place.size));
    button->gameObject()->AddComponent<ButtonVisuals>();
    MapBuilding* building = AddBuilding(root, place.location);
    if (!building) return nullptr;
    // MapBuilding::Awake adds no tap handler when _BuildingBtn is empty, so these fields have to
    // be filled before Awake runs.
    building->_Location = place.location;
    building->_BuildingBtn = button;

    // The tag's centre sits 10 canvas units above the building's lower edge: a height of 4 map
    // units gives -200 + 10 = -190.
    GameObject* tag =
        Picture(button->gameObject(), "Tag", "map/tag", {0, -place.size.y * kUnits / 2 + 10}, {340, 84})
            ->gameObject();
    // The name keeps to the plate's straight middle, out of its round ends.
    Text* tagText = Label(tag, "Text", "", 40, {0, 4}, {280, 64});
    Localize(tagText, place.tag);
    ShrinkToFit(tagText);
    building->_BuildingTag = tag;
    building->_TagText = tagText;
    // A rect without size, since only its position matters.
    building->_LocationPosition = Rect(root, "Location", Units(place.marker), {0, 0});
    // A place without a lock point leaves _Lock empty, which LockableMapBuilding checks before
    // using it. The picture takes no raycasts, so a tap on the lock still reaches the building's
    // button and its locked handler.
    if (place.lock) {
        Image* lock = Picture(root, "Lock", "map/lock", Units(*place.lock), {150, 170});
        lock->SetRaycastTarget(false);
        building->_Lock = lock->gameObject();
    }
    if (place.badge) {
        Image* badge = Picture(root, "Badge", "map/badge", Units(*place.badge), {90, 90});
        badge->SetRaycastTarget(false);
        badge->gameObject()->AddComponent<SimpleFloat>()->minFloatDistance = 8;
        badge->gameObject()->GetComponent<SimpleFloat>()->maxFloatDistance = 14;
        // The badge starts hidden and stays so until something switches it on.
        badge->gameObject()->SetActive(false);
        building->_Badge = badge->gameObject();
    }
    // Only the studio has a field for the cassette button; on another kind of building the cast
    // gives null and the layout's cassette point has no effect.
    if (place.cassette)
        if (auto* studio = dynamic_cast<MapStudio*>(building)) {
            Button* cassette =
                PushButton(root, "Cassette", "ui/cassette", Units(*place.cassette), {150, 100});
            cassette->gameObject()->AddComponent<ButtonVisuals>();
            studio->_Casette = cassette;
        }
    return building;
}

// Both kinds of balloon share this builder. The type chooses the first picture, whether there is
// an ad button, and what MapBalloon later does on a tap.
MapBalloon* BuildBalloon(GameObject* parent, std::string name, Vec2 at, MapBalloon::BalloonType type) {
    using namespace UiBuild;
    // For the free balloon this is only a starting picture: MapBalloon::OnEnable replaces it with
    // the clover or the gold one according to the reward.
    const char* picture = type == MapBalloon::BalloonType::Free ? "map/balloon_gold" : "map/balloon_rewarded";
    Button* button = PushButton(parent, std::move(name), picture, Units(at), {170, 240});
    GameObject* balloon = button->gameObject();
    Image* shadow = Picture(balloon, "Shadow", "map/balloon_shadow", {0, -300}, {130, 46});
    shadow->SetRaycastTarget(false);
    shadow->gameObject()->SetAsFirstSibling();
    // MapBalloon::Awake looks this component up on its own object, so it is added first. A
    // rewarded balloon without it would ignore taps.
    if (type == MapBalloon::BalloonType::Rewarded) balloon->AddComponent<AdRewardButton>();
    auto* component = balloon->AddComponent<MapBalloon>();
    component->balloonType = type;
    component->_Shadow = shadow->gameObject();
    // The order matters: MapBalloon::OnEnable takes index 0 for clovers and index 1 for gold
    // notes.
    component->_FreeBallonSprs = {"map/balloon_clover", "map/balloon_gold"};
    // Keeps the flight path in step with the canvas, because the balloon's loops are written in
    // map units.
    component->unitsPerMapUnit = kUnits;
    // The balloon is left inactive; its OnEnable chooses a loop and starts the tweens each time it
    // is shown.
    balloon->SetActive(false);
    return component;
}

// Builds the bubble on an overlay canvas of its own, parented to the map so that it is hidden
// along with it. The texts and buttons are handed to MapSpeech, and the root stays inactive until
// the speech is opened.
MapSpeech* BuildSpeech(GameObject* map) {
    using namespace UiBuild;
    engine::Canvas* overlay = RootCanvas("MapOverlay", 20, map);
    GameObject* root = Fill(overlay->gameObject(), "Speech")->gameObject();
    Image* blocker = Cover(root, "Blocker", Color::FromBytes(46, 32, 64).WithAlpha(0.15f));
    GameObject* bubble = Picture(root, "Bubble", "map/speech_bubble", {120, -330}, {1240, 360})->gameObject();
    Picture(root, "Nilo", "characters/nilo/nilo", {-700, -300}, {240, 450})->SetRaycastTarget(false);
    Text* text = Label(bubble, "Text", "", 42, {-20, 30}, {1020, 220});
    // Next and Okay have the same position and size, so they can only be used one at a time. The
    // child named "Text" is looked up without a check, so PushButton has to have created it.
    Button* next = PushButton(bubble, "Next", "ui/button_green", {400, -130}, {280, 100}, " ");
    Localize(next->gameObject()->Find("Text")->GetComponent<Text>(), "generic_next");
    Button* okay = PushButton(bubble, "Okay", "ui/button_green", {400, -130}, {280, 100}, " ");
    Localize(okay->gameObject()->Find("Text")->GetComponent<Text>(), "generic_okay");
    auto* speech = root->AddComponent<MapSpeech>();
    speech->tmpText = text;
    speech->nextButton = next;
    speech->okayButton = okay;
    speech->raycastBlocker = blocker->gameObject();
    root->SetActive(false);
    return speech;
}

// Matches the function field in the controller: each call makes a new burst at the centre of the
// given parent and returns it.
GameObject* BuildUnlockEffect(GameObject* parent) {
    using namespace UiBuild;
    Image* burst = Picture(parent, "UnlockEffect", "map/unlock_effect", {}, {420, 420});
    burst->SetRaycastTarget(false);
    burst->gameObject()->AddComponent<RandomSpin>();
    return burst->gameObject();
}

GameObject* BuildTapPointer(GameObject* parent) {
    using namespace UiBuild;
    Image* pointer = Picture(parent, "MapTutorial", "map/tap_pointer", {}, {160, 160});
    pointer->SetRaycastTarget(false);
    GameObject* root = pointer->gameObject();
    // Moves the object's position to a point near the picture's upper left: on the 160 by 160
    // picture, 32 units from the left edge and 136 from the bottom. Whoever places the pointer
    // places that point.
    RectTransform::Of(root)->SetPivot({0.2f, 0.85f});
    root->AddComponent<SimpleFloat>();
    root->AddComponent<Popup>();
    root->AddComponent<MapTutorial>();
    return root;
}

}  // namespace

GameObject* HubMap::Build() {
    using namespace UiBuild;
    const Layout layout = LoadLayout();

    // The camera has no parent, so hiding the returned map root does not switch it off.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform.localPosition = {0, 0, kCameraDepth};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = MapController::kArrivalZoom;
    camera->backgroundColor = Color::FromBytes(152, 220, 110);
    auto* drag = cameraObject->AddComponent<MapDragCamera>();
    drag->_Camera = camera;

    GameObject* map = GameObject::Create("Map");
    GameObject* world = GameObject::Create("World", map);
    world->tag = "Boundary";
    auto* sprite = world->AddComponent<SpriteRenderer>();
    sprite->SetSprite(layout.world);
    // The low order keeps the picture beneath whatever is drawn with a higher one.
    sprite->sortingOrder = -100;
    drag->_Renderer = sprite;

    engine::Canvas* canvas =
        RectTransform::Create("MapCanvas", map)->gameObject()->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->worldCamera = camera;
    auto* canvasRect = RectTransform::Of(canvas->gameObject());
    // If the picture did not load, the canvas still gets a size of 56 by 24 map units, which is
    // 5600 by 2400 canvas units, so the places can be laid out.
    const Vec2 mapSize = sprite->sprite ? sprite->sprite->worldSize() : Vec2{56, 24};
    canvasRect->SetSizeDelta(mapSize * kUnits);
    // Undoes kUnits: 5600 canvas units times 1/100 is 56 in the world again.
    canvas->transform().localScale = {1 / kUnits, 1 / kUnits, 1};
    GameObject* places = canvas->gameObject();

    auto* controller = map->AddComponent<MapController>();
    map->AddComponent<DragCameraStatus>();
    for (const Place& place : layout.places) {
        MapBuilding* building = BuildPlace(places, place);
        if (!building) continue;
        Ref<MapBuilding> ref(building);
        // The controller has one field for each location, so a second entry for the same location
        // in the layout would replace the first one's reference.
        switch (place.location) {
            case Enums::MapLocations::Studio:
                controller->studio = ref;
                break;
            case Enums::MapLocations::Shop:
                controller->shop = ref;
                break;
            case Enums::MapLocations::Library:
                controller->library = ref;
                break;
            case Enums::MapLocations::Closet:
                controller->closet = ref;
                break;
            case Enums::MapLocations::School:
                controller->school = ref;
                break;
            case Enums::MapLocations::BobaShop:
                controller->bobaShop = ref;
                break;
            case Enums::MapLocations::FrogGames:
                controller->frogGames = ref;
                break;
            case Enums::MapLocations::Garden:
                controller->garden = ref;
                break;
            case Enums::MapLocations::ClawMachine:
                controller->clawmachine = ref;
                break;
            default:
                break;
        }
    }

    // An empty rect at the canvas's origin, so the balloons' points are measured from the same
    // origin as the places.
    GameObject* balloons = Rect(places, "Balloons", {}, {0, 0})->gameObject();
    for (std::size_t i = 0; i < layout.balloons.size(); ++i)
        controller->_Balloons.emplace_back(BuildBalloon(
            balloons, "Balloon" + std::to_string(i), layout.balloons[i], MapBalloon::BalloonType::Rewarded));
    // The free balloon has no point in the layout and is built at the container's origin.
    controller->_FreeBalloon = BuildBalloon(balloons, "FreeBalloon", {}, MapBalloon::BalloonType::Free);
    controller->_BalloonContainer = balloons;

    // Nilo herself stands on her marker, in what she wears.
    RectTransform* marker = Rect(places, "NiloLocation", {}, {150, 190});
    // Puts the marker's position close to its lower edge, 0.05 * 190 = 9.5 units above it, so that
    // she stands on the point instead of being centred over it.
    marker->SetPivot({0.5f, 0.05f});
    NiloCharacter::BuildUi(marker->gameObject(), "Nilo", {0, -85}, 200);
    controller->_NiloLocation = marker;
    // Her own speech bubble, hidden until something opens it.
    NiloSpeech::Build(places);
    controller->_MapSpeech = BuildSpeech(map);
    // Both are stored as functions, so no burst or pointer exists until one is called with a
    // parent.
    controller->_UnlockEffect = &BuildUnlockEffect;
    controller->_MapTutorial = &BuildTapPointer;
    MapAmbience::Dress(map, places, cameraObject);
    return map;
}

}  // namespace Nilo
