/*
 * Builds the hub map's ambience in code and wires each behaviour to the objects it drives. The
 * helpers make sprites, weathers, bees and butterflies; Dress places them and sets their numbers.
 * Most objects hang under one Ambience root on the map, while the phase tint and the cat statue go
 * under places and the weathers under the camera. The time of day reaches the light, tint, sun,
 * moon and stars through the DayNightCycle on the root, which is added before them.
 */
#include "hub/ambience/MapAmbience.h"

#include <string>
#include <vector>

#include "hub/ambience/AmbientLife.h"
#include "hub/ambience/DayNightCycle.h"
#include "hub/ambience/DayNightFamily.h"
#include "hub/ambience/SkeletalLife.h"
#include "hub/ambience/Weather.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Light2D.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/SkeletonGraphic.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;
using Phase = Enums::DayNightCycle;

namespace {

// Drawn over the buildings' canvas but under the HUD.
constexpr int kSkyOrder = 40;
// Above the sky order, so weather particles cover bees, butterflies and the kite; the clouds sit
// one step below it, at 59.
constexpr int kWeatherOrder = 60;

GameObject* SpriteAt(GameObject* parent, const std::string& name, const char* sprite, Vec3 at,
                     int order = 0) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform.localPosition = at;
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->sortingOrder = order;
    return object;
}

// Joins phases bit by bit into one value, the form in which DayNightCycle::Allows tests a phase
// against a weather's allowed set.
Phase Flags(std::initializer_list<Phase> phases) {
    int flags = 0;
    for (Phase p : phases) flags |= static_cast<int>(p);
    return static_cast<Phase>(flags);
}

struct Shower {
    const char* sprite;
    float rate, speed, lifetime, size, spread;
    Vec2 gravity;
    Color start, end;
};

// A weather of emitters along the top of the view (or, for a still one, over it), pointing down.
template <class W>
W* BuildWeather(GameObject* parent, const std::string& name, Phase allowed, const Shower& shower,
                bool fromAbove) {
    // The weather and its emitters share one root, so switching that root on or off affects them
    // together.
    GameObject* root = GameObject::Create(name, parent);
    auto* weather = root->AddComponent<W>();
    weather->_CycleToShow = allowed;
    // Falling weather gets five emitters spaced 4.5 apart from -9 to 9, to cover the width of the
    // view; still weather gets three, at -5, 0 and 5.
    const std::vector<float> xs =
        fromAbove ? std::vector<float>{-9, -4.5f, 0, 4.5f, 9} : std::vector<float>{-5, 0, 5};
    // Every emitter of a weather gets a different seed, 7 to 11 for five of them, so that
    // neighbours do not share one random sequence. The count starts again at 7 for the next
    // weather.
    std::uint32_t seed = 7;
    for (float x : xs) {
        GameObject* emitter = GameObject::Create(name + "Emitter", root);
        emitter->transform.localPosition = {x, fromAbove ? 6.5f : -1.0f, 10};
        if (fromAbove) emitter->transform.localEulerZ = 180;
        auto* system = emitter->AddComponent<ParticleSystem>();
        // The emitters must not start by themselves; they are handed to the weather through
        // _Systems below.
        system->playOnAwake = false;
        system->emissionRate = shower.rate;
        system->speed = shower.speed;
        system->lifetime = shower.lifetime;
        system->size = shower.size;
        system->spreadDegrees = shower.spread;
        system->gravity = shower.gravity;
        system->startColor = shower.start;
        system->endColor = shower.end;
        system->sprite = Sprite::Load(shower.sprite);
        system->sortingOrder = kWeatherOrder;
        system->seed = seed++;
        weather->_Systems.emplace_back(system);
    }
    // A finished weather starts hidden, so building all of them does not show them at once.
    root->SetActive(false);
    return weather;
}

// Serves as the hive's bee prefab. The sprite is drawn one step above the sky order and its pollen
// one above that, so the bee passes over the hive and flowers and the pollen shows over the bee.
GameObject* BuildBee(GameObject* parent) {
    GameObject* bee = SpriteAt(parent, "Bee", "map/ambience/bee", {}, kSkyOrder + 1);
    bee->AddComponent<Bee>();
    // The pollen it collects, shown at the flower.
    GameObject* pollen = GameObject::Create("Pollen", bee);
    auto* system = pollen->AddComponent<ParticleSystem>();
    system->emissionRate = 6;
    system->speed = 0.4f;
    system->lifetime = 0.8f;
    system->size = 0.12f;
    system->startColor = Color::FromBytes(255, 210, 77);
    system->sortingOrder = kSkyOrder + 2;
    // Hidden from the start, since a new bee has not reached a flower yet.
    pollen->SetActive(false);
    return bee;
}

// Serves as the spawners' butterfly prefab. It carries two components: BackgroundButterfly picks
// the crossing and FXButterfly does the flying, here at 2.5 instead of its default 1.5.
GameObject* BuildButterfly(GameObject* parent) {
    GameObject* butterfly = SpriteAt(parent, "Butterfly", "map/ambience/butterfly", {}, kSkyOrder);
    auto* fx = butterfly->AddComponent<FXButterfly>();
    fx->distanceBased = true;
    fx->_speed = 2.5f;
    butterfly->AddComponent<BackgroundButterfly>();
    return butterfly;
}

}  // namespace

// Meant to run once for a map: a second call would build a second set of everything, and the newer
// DayNightCycle would take over inst.
void MapAmbience::Dress(GameObject* map, GameObject* places, GameObject* camera) {
    using namespace UiBuild;
    GameObject* root = GameObject::Create("Ambience", map);
    // Comes before the restylers, because a phase listener enabled while inst is empty logs a
    // warning and keeps its authored look until a cycle is created.
    root->AddComponent<DayNightCycle>();

    // The world's light dims at night; the map's colour follows the phase.
    GameObject* light = GameObject::Create("WorldLight", root);
    light->AddComponent<Light2D>();
    auto* night = light->AddComponent<NightLights>();
    // The minimum is the value at night factor 0 and the maximum the value at factor 1, so here
    // the "maximum" is the darker one: 1 by day, 0.81 at factor 0.5 and 0.62 at full night.
    night->_MinIntensity = 1;
    night->_MaxIntensity = 0.62f;
    Image* tint = Cover(places, "PhaseTint", Color::white().WithAlpha(0));
    // The tint covers the places, so it must let taps through to them.
    tint->SetRaycastTarget(false);
    tint->gameObject()->SetAsFirstSibling();
    auto* colours = tint->gameObject()->AddComponent<DayNightColorCycle>();
    colours->_Image = tint;
    // The order is Sunrise, Day, Sunset, Night, as PhaseIndex expects. Day has alpha 0, which
    // leaves the map's own colours untouched, and night has the strongest tint at 0.32.
    colours->_Colors = {Color::FromBytes(255, 190, 140).WithAlpha(0.16f), Color::white().WithAlpha(0),
                        Color::FromBytes(255, 120, 160).WithAlpha(0.2f),
                        Color::FromBytes(40, 40, 120).WithAlpha(0.32f)};

    // Sun by day, moon at night, stars fading in at dusk.
    GameObject* sky = GameObject::Create("Sky", root);
    GameObject* sun = SpriteAt(sky, "Sun", "map/ambience/sun", {-13, 8.8f, 0}, kSkyOrder);
    GameObject* moon = SpriteAt(sky, "Moon", "map/ambience/moon", {-13, 8.8f, 0}, kSkyOrder);
    // Sun and moon share one spot in the sky, since only one is shown at a time. The first entry
    // also serves sunrise and sunset, so the sun stays until night begins.
    auto* lights = sky->AddComponent<DayNightObject>();
    lights->_Objs = {Ref<GameObject>(sun), Ref<GameObject>(moon)};
    GameObject* stars = SpriteAt(sky, "Stars", "map/ambience/stars", {2, 10, 0}, kSkyOrder);
    // Starts clear, so no stars flash up before DayNightAlpha first sets the alpha. With the
    // default windows they begin to show at 0.8 of the day (19:12), are full at 0.85 (20:24) and
    // are gone by 0.25 (06:00).
    stars->GetComponent<SpriteRenderer>()->color.a = 0;
    auto* starAlpha = stars->AddComponent<DayNightAlpha>();
    starAlpha->_MinIntensity = 0;
    starAlpha->_MaxIntensity = 1;

    // The weathers ride with the camera, so they fall where the player looks.
    GameObject* weathers = GameObject::Create("Weather", camera);
    auto* effects = weathers->AddComponent<WeatherEffects>();
    const Color white = Color::white();
    // The braced values follow the field order of Shower: sprite, rate, speed, lifetime, size,
    // spread, gravity, start and end colour. Petals are few, slow and long-lived, and the wide
    // spread of 120 scatters them.
    auto* petals = BuildWeather<Weather>(
        weathers, "Petals", Flags({Phase::Sunrise, Phase::Day}),
        {"map/ambience/petal", 3, 1.1f, 9, 0.35f, 120, {0.25f, -0.05f}, white, white.WithAlpha(0.2f)}, true);
    // All four phases are allowed, so the time of day never rules rain out. A high rate and speed
    // with a narrow spread of 14 make streaks, which the gravity pulls slightly to the left.
    auto* rain = BuildWeather<RainRainbowCombo>(
        weathers, "Rain", Flags({Phase::Sunrise, Phase::Day, Phase::Sunset, Phase::Night}),
        {"map/ambience/raindrop", 30, 9, 1.5f, 0.25f, 14, {-0.5f, -2}, white, white.WithAlpha(0.4f)}, true);
    GameObject* rainbow =
        SpriteAt(rain->gameObject(), "Rainbow", "map/ambience/rainbow", {5, 2, 10}, kSkyOrder);
    // It is a child of the rain's root, so it can be seen only while that root is active as well.
    // It starts hidden and is handed to the rain, which holds the reference.
    rainbow->SetActive(false);
    rain->_Rainbow = rainbow;
    // The still form: emitters inside the view at height -1, a full 360 spread and no gravity, so
    // the fireflies wander out in every direction and fade to alpha 0.
    auto* fireflies = BuildWeather<Weather>(weathers, "Fireflies", Flags({Phase::Sunset, Phase::Night}),
                                            {"map/ambience/firefly",
                                             4,
                                             0.35f,
                                             5,
                                             0.35f,
                                             360,
                                             {},
                                             white,
                                             Color::FromBytes(255, 210, 77).WithAlpha(0)},
                                            false);
    // Every weather has to be listed here as well as built, since this list is what WeatherEffects
    // is given.
    effects->_AllWeather = {Ref<Weather>(petals), Ref<Weather>(rain), Ref<Weather>(fireflies)};

    // A hive whose bees visit its flowers.
    GameObject* hive = SpriteAt(root, "Beehive", "map/ambience/beehive", {-16, -8.6f, 0}, kSkyOrder - 2);
    GameObject* entrance = GameObject::Create("Entrance", hive);
    entrance->transform.localPosition = {0, -0.2f, 0};
    // The bees' holder sits beside the hive under the root, not inside it, so the bees do not
    // depend on the hive's own transform.
    GameObject* bees = GameObject::Create("Bees", root);
    std::vector<Ref<GameObject>> flowers;
    // All four places lie within four units of the hive at (-16, -8.6), which keeps the bees'
    // trips short. Adding a place here is enough to add a flower, as the loop takes its count from
    // the array.
    const Vec3 flowerAt[] = {{-18.6f, -9.6f, 0}, {-13.2f, -9.9f, 0}, {-14.4f, -5.6f, 0}, {-19.2f, -6.4f, 0}};
    for (std::size_t i = 0; i < std::size(flowerAt); ++i)
        flowers.emplace_back(
            SpriteAt(root, "Flower" + std::to_string(i), "map/ambience/flower", flowerAt[i], kSkyOrder - 2));
    auto* beehive = hive->AddComponent<Beehive>();
    // The prefab is the builder function itself, not an object kept in the scene.
    beehive->_Bee = &BuildBee;
    beehive->_BeehiveEntrance = entrance;
    beehive->_Targets = flowers;
    beehive->_BeeHolder = bees;

    // Butterflies from both sides of the map.
    for (float x : {-25.0f, 25.0f}) {
        // The sign of x picks the name, and the two spawners stand 25 to either side of the root's
        // centre.
        GameObject* spawner = GameObject::Create(x < 0 ? "ButterfliesWest" : "ButterfliesEast", root);
        spawner->transform.localPosition = {x, -2, 0};
        auto* butterflies = spawner->AddComponent<ButterflySpawner>();
        butterflies->_Butterfly = &BuildButterfly;
        butterflies->_SpawnTime = {5, 10};
    }

    // Clouds drifting both ways over the town.
    struct CloudAt {
        Vec3 at;
        float speed;
    };
    // The sign of the speed sets the way, so the middle cloud drifts against the other two. The
    // different speeds keep them from moving as one group.
    const CloudAt clouds[] = {{{-6, 7.5f, 0}, 0.35f}, {{4, 2.6f, 0}, -0.25f}, {{-2, -4, 0}, 0.2f}};
    for (std::size_t i = 0; i < std::size(clouds); ++i) {
        GameObject* cloud = SpriteAt(root, "Cloud" + std::to_string(i), "map/ambience/cloud", clouds[i].at,
                                     kWeatherOrder - 1);
        cloud->AddComponent<CloudMovement>()->_Speed = clouds[i].speed;
    }

    // A kite over the hill, its string down to the meadow; it bobs in the wind.
    GameObject* kite = SpriteAt(root, "Kite", "map/ambience/kite", {10, 9.4f, 0}, kSkyOrder);
    // The string is the kite's sibling, not its child, so it does not inherit the kite's movement;
    // the Kite component has to move its points.
    auto* string = GameObject::Create("KiteString", root)->AddComponent<LineRenderer>();
    string->width = 0.05f;
    string->color = Color::FromBytes(138, 85, 48);
    string->sortingOrder = kSkyOrder - 1;
    // Five points, within the eight of Kite::kMaxPoints. The first lies 0.8 straight below the
    // kite at (10, 9.4), and the rest sag to the left before ending near the ground.
    string->positions = {{10, 8.6f, 0}, {9.6f, 7.6f, 0}, {9.4f, 6.6f, 0}, {9.5f, 5.6f, 0}, {9.8f, 4.6f, 0}};
    auto* line = kite->AddComponent<Kite>();
    line->_Line = string;
    auto* wave = kite->AddComponent<WaveMotion>();
    wave->magnitude = 0.35f;
    wave->frequency = 1.2f;

    // The cat statue by the path looks up when tapped.
    const auto catRig = SkeletonData::Load("art/map/cat_statue.json");
    // The statue takes its size from the rig, so the area that can be tapped follows the art.
    RectTransform* cat = Rect(places, "CatStatue", {150, -560}, catRig->size);
    auto* catSkeleton = cat->gameObject()->AddComponent<SkeletonGraphic>();
    catSkeleton->skeletonData = catRig;
    // A rig without a skin of this name skips the call and keeps the skeleton's initial skin.
    if (const SkeletonSkin* skin = catRig->FindSkin("default")) catSkeleton->SetSkin(*skin);
    auto* statue = cat->gameObject()->AddComponent<MapCatStatue>();
    statue->skeletonGraphic = catSkeleton;
    // An image with alpha 0 is not seen, but it gives the button a surface that can be tapped.
    Image* hit = cat->gameObject()->AddComponent<Image>();
    hit->SetColor(Color::white().WithAlpha(0));
    // The callback holds a Ref and tests it on each tap, so a tap does nothing once the statue is
    // gone.
    cat->gameObject()->AddComponent<Button>()->onClick.AddListener(*cat->gameObject(),
                                                                   [ref = Ref<MapCatStatue>(statue)] {
                                                                       if (ref) ref->PlayAttentionAnimation();
                                                                   });

    // A duck by the frog pond, resting and waddling in turn.
    GameObject* duck = GameObject::Create("Duck", root);
    duck->transform.localPosition = {-7.9f, -8.6f, 0};
    auto* duckSkeleton = duck->AddComponent<SkeletonAnimation>();
    duckSkeleton->skeletonData = SkeletonData::Load("art/map/duck.json");
    if (const SkeletonSkin* skin = duckSkeleton->skeletonData->FindSkin("default"))
        duckSkeleton->SetSkin(*skin);
    // The same order as the hive and the flowers, so bees and butterflies pass in front of the
    // duck.
    duckSkeleton->SetSortingOrder(kSkyOrder - 2);
    auto* animal = duck->AddComponent<SkeletalAnimalAnimation>();
    animal->_Skeleton = duckSkeleton;
    animal->_Animations = {{"idle", 4, 1}, {"waddle", 2, 0.5f}};
}

}  // namespace Nilo
