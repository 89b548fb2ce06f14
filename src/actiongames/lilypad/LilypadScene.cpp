/*
 * Assembles the playable level in code: camera, height scale, frog, finish, spawner and screen UI.
 * Build reads the JSON content, or falls back to the built-in text, and turns its entries into
 * factory functions that the spawner holds and can call later. Those factories hold their own
 * copies of the JSON, because the parsed content is gone once Build returns. Objects are wired
 * through Ref fields as soon as both ends exist, which is why the camera comes before the frog and
 * the frog before the spawner. Tags set here, such as "Platform", "Obstacle" and "Finish", decide
 * how the frog reacts on contact.
 */
#include "actiongames/lilypad/LilypadScene.h"

#include <string>

#include "actiongames/SlingLose.h"
#include "actiongames/SlingProgress.h"
#include "actiongames/lilypad/LevelSpawner.h"
#include "actiongames/lilypad/LilypadEnemies.h"
#include "actiongames/lilypad/LilypadPlatforms.h"
#include "actiongames/lilypad/Player.h"
#include "actiongames/lilypad/SimpleCamera.h"
#include "actiongames/sling/ObjectHolder.h"
#include "actiongames/sling/ParticleBurst.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "ui/UiBuild.h"

namespace Games::Lilypad {

using namespace engine;

namespace {

constexpr int kSortingOrder = 20;
// Three things hang on this one value: the camera's size, the catcher below the view and the
// ViewTop marker that the height scale watches. Changing it moves them together.
constexpr float kViewHalfHeight = 10.125f;
constexpr Vec3 kCameraStart{0, 6, -10};
constexpr Vec3 kFrogStart{0, 1.5f, 0};
// The height scale stands up the left edge of the view, its foot in the pond.
constexpr float kRulerX = -16.8f, kRulerFoot = -1;

// A stand-in when the content file cannot serve.
constexpr const char* kBuiltIn = R"({
  "scene": {"gravity": [0, -0.9], "yOffset": 5, "bounceForce": 11},
  "targets": [{"kind": "pad", "picture": "lilypad/pad_0", "width": 3.2},
              {"kind": "pad", "picture": "lilypad/pad_1", "width": 2.6},
              {"kind": "pad", "picture": "lilypad/pad_2", "width": 2.0}],
  "specialTargets": [{"kind": "stomp_pad", "picture": "lilypad/pad_stomp", "width": 2.6, "extraBounce": 3}],
  "movingTargets": [{"kind": "moving_pad", "picture": "lilypad/pad_1", "width": 2.6}],
  "segments": [{"pads": [{"x": 0, "y": 0}, {"x": 6, "y": 4.5}, {"x": -2, "y": 9}]}],
  "goose": {"picture": "lilypad/goose", "speed": 25},
  "eagle": {"picture": "lilypad/eagle", "speed": 32},
  "finish": {"picture": "lilypad/barrel"}
})";

GameObject* Sprite(GameObject* parent, std::string name, std::string_view picture, Vec2 at, int order) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->transform.localPosition = Vec3(at);
    go->AddComponent<SpriteRenderer>(picture)->sortingOrder = order;
    return go;
}

// A pad: a one-way top the frog lands on from above.
GameObject* Pad(GameObject* parent, const JsonValue& piece, const char* name = "Pad") {
    GameObject* pad = GameObject::Create(name, parent);
    // The pad is handed over switched off so that callers can add components and place it first.
    // Whoever places it must switch it on, as the start pad, the segment pads and the finish stair
    // do.
    pad->SetActive(false);
    pad->tag = "Platform";
    const float width = Json::GetFloat(piece, "width", 2.6f);
    auto* sprite = pad->AddComponent<SpriteRenderer>(Json::GetString(piece, "picture", "lilypad/pad_0"));
    sprite->sortingOrder = 0;
    // Width 2.6 is scale 1, and the collider is sized for that scale. A pad of width 3.2 gets
    // scale 1.23, which stretches the 2.4 wide box to about 2.95, so picture and landing area grow
    // together.
    pad->transform.localScale = {width / 2.6f, width / 2.6f, 1};
    auto* box = pad->AddComponent<BoxCollider2D>();
    box->size = {2.4f, 0.4f};
    box->SetOffset({0, 0.05f});
    box->oneWay = true;
    return pad;
}

// Returns a factory, not an object: each call builds a fresh pad from the captured copy of the
// piece. An unknown kind gives an empty Prefab, which the caller must test before storing.
Prefab PieceOf(const JsonValue& piece) {
    const std::string kind = Json::GetString(piece, "kind");
    if (kind == "pad") return [piece](GameObject* parent) { return Pad(parent, piece); };
    if (kind == "stomp_pad")
        return [piece](GameObject* parent) {
            GameObject* pad = Pad(parent, piece, "StompPad");
            pad->AddComponent<LilypadSinglePlatform>();
            auto* topper = pad->AddComponent<LilypadEnemyTopper>();
            topper->extraBounce = Json::GetFloat(piece, "extraBounce", 3);
            return pad;
        };
    if (kind == "moving_pad")
        return [piece](GameObject* parent) {
            GameObject* pad = Pad(parent, piece, "MovingPad");
            pad->AddComponent<PlatformMover>()->moveRightFirst = Json::GetBool(piece, "rightFirst", true);
            return pad;
        };
    if (kind == "blinking_pad")
        return [piece](GameObject* parent) {
            GameObject* pad = Pad(parent, piece, "BlinkingPad");
            auto* flipper = pad->AddComponent<PlatformFlipper>();
            // The flipper switches this very box and fades this very picture. It swings between
            // scale 0.6 and 1 whatever the width says, so a blinking pad of width 2.0 starts at
            // 0.77 and first grows to 1.
            flipper->effector = Ref<Collider2D>(pad->GetComponent<Collider2D>());
            flipper->spriteRenderer = Ref<SpriteRenderer>(pad->GetComponent<SpriteRenderer>());
            return pad;
        };
    Log::Warning("Lilypad content: an unknown piece \"" + kind + "\" is left out");
    return {};
}

GameObject* Ladybug(GameObject* pad, float walk, float bounce) {
    GameObject* bug = GameObject::Create("Ladybug", pad);
    // The walk is centred on the pad: a walk of 2 runs from -1 to 1. These are the pad's local
    // units, so on a pad of scale 1.23 the bug covers about 2.46 in the world.
    bug->transform.localPosition = {-walk / 2, 0.45f, 0};
    auto* picture = bug->AddComponent<SpriteRenderer>("lilypad/ladybug");
    picture->sortingOrder = 2;
    // The tag lets the frog's collision code accept the bug's top as a landing. The topper has to
    // sit on the same object as this collider, because that is where the frog looks for the extra
    // bounce.
    bug->tag = "Platform";
    auto* top = bug->AddComponent<BoxCollider2D>();
    top->size = {0.9f, 0.3f};
    top->SetOffset({0, 0.2f});
    top->oneWay = true;
    auto* walker = bug->AddComponent<LadybugController>();
    walker->spriteRenderer = Ref<SpriteRenderer>(picture);
    walker->endPosition = {walk / 2, 0, 0};
    auto* topper = bug->AddComponent<LilypadEnemyTopper>();
    topper->extraBounce = bounce;
    topper->parent = Ref<LilypadEnemyParent>(walker);
    // Its shell below the top is hard: running into it from the side or below is the end.
    GameObject* shell = GameObject::Create("Shell", bug);
    shell->tag = "Obstacle";
    // The shell reaches 0.125 above the bug's centre, while the top box spans 0.05 to 0.35. The
    // soft top therefore stands 0.225 proud of the shell, and a frog coming down meets it first.
    shell->AddComponent<BoxCollider2D>()->size = {0.8f, 0.25f};
    return bug;
}

Prefab SegmentOf(const JsonValue& segment) {
    return [segment](GameObject* parent) -> GameObject* {
        GameObject* root = GameObject::Create("Segment", parent);
        // The root stays off while its pads are switched on one by one, so the whole segment
        // appears at once when the root is activated.
        root->SetActive(false);
        auto* info = root->AddComponent<Segment>();
        const float bounce = Json::GetFloat(segment, "ladybugBounce", 3);
        const JsonValue& pads = segment.contains("pads") ? segment["pads"] : JsonValue();
        // Segment pads share this look; from an entry in the file just the position and the
        // ladybug's walk are read. Other keys on the entry have no effect.
        JsonValue plain = {{"kind", "pad"}, {"picture", "lilypad/pad_0"}, {"width", 3.2}};
        for (const auto& p : pads) {
            GameObject* pad = Pad(root, plain);
            pad->transform.localPosition = {Json::GetFloat(p, "x"), Json::GetFloat(p, "y"), 0};
            pad->SetActive(true);
            if (float walk = Json::GetFloat(p, "ladybug"); walk > 0) Ladybug(pad, walk, bounce);
            // First and final follow the order in the file, not the height. The built-in segment
            // gives (0, 0) as first and (-2, 9) as final, so a segment should list its pads from
            // bottom to top.
            if (!info->_FirstPlatform) info->_FirstPlatform = Ref<GameObject>(pad);
            info->_FinalPlatform = Ref<GameObject>(pad);
            info->_RegularPlatforms.emplace_back(pad);
        }
        return root;
    };
}

// The name is captured as a bare pointer and read on each later call, so it has to be a string
// literal or something else that outlives the Prefab.
Prefab FlyerOf(const JsonValue& flyer, const char* name) {
    return [flyer, name](GameObject* parent) {
        GameObject* bird = GameObject::Create(name, parent);
        bird->SetActive(false);
        bird->tag = "Obstacle";
        bird->AddComponent<SpriteRenderer>(Json::GetString(flyer, "picture", "lilypad/goose"))->sortingOrder =
            6;
        auto* body = bird->AddComponent<Rigidbody2D>();
        // A kinematic body is not pulled by gravity, so the bird keeps its height until
        // GooseMovement moves it.
        body->SetBodyType(RigidbodyType2D::Kinematic);
        bird->AddComponent<CircleCollider2D>()->radius = 0.6f;
        auto* move = bird->AddComponent<GooseMovement>();
        move->speed = Json::GetFloat(flyer, "speed", 25);
        auto* near = bird->AddComponent<ProximityActivator>();
        near->activationDistance = 5;
        // The bird waits where it was placed until the frog is within the height band; this
        // subscription is what turns that signal into flight. The Ref covers a mover that is gone
        // by then.
        near->onEnterProximity.SubscribeForever([m = Ref<GooseMovement>(move)] {
            if (m) m->Activate();
        });
        return bird;
    };
}

// Below the view, a frog that missed its pad is caught: the level is lost.
class Catcher : public Component, public PhysicsCallbacks {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        // False means a fall and not a burst: the frog keeps sinking with the fall sound. Objects
        // without a Player component pass through unnoticed.
        if (auto* frog = other.gameObject()->GetComponent<Player>()) frog->Die(false);
    }
};

GameObject* Puff(GameObject* parent, std::string name, Color from, Color to, int count, float size) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    auto* particles = go->AddComponent<ParticleSystem>();
    // With no play on awake and no steady rate, the system emits nothing of its own accord; the
    // number of particles is given to ParticleBurst instead.
    particles->playOnAwake = false;
    particles->emissionRate = 0;
    particles->lifetime = 0.5f;
    particles->speed = 3;
    particles->size = size;
    particles->startColor = from;
    particles->endColor = to;
    particles->sprite = engine::Sprite::Load("sling/particle");
    particles->sortingOrder = 5;
    go->AddComponent<Nilo::BonusGame::Sling::ParticleBurst>()->count = count;
    return go;
}

}  // namespace

void LilypadScene::Build(Scene) {
    const auto path = Assets::Path("content/lilypad.json");
    JsonValue content;
    // The file is taken or refused as a whole: it must parse to an object whose "targets" is an
    // array of exactly three entries. Otherwise content stays null and the built-in text is used.
    // The remaining keys are optional and are checked where they are read.
    if (auto text = Files::ReadAll(path)) {
        auto parsed = Json::Parse(*text);
        if (parsed.ok() && parsed.value.is_object() && parsed.value.contains("targets") &&
            parsed.value["targets"].is_array() && parsed.value["targets"].size() == 3)
            content = parsed.value;
    }
    if (content.is_null()) {
        Log::Error("Lilypad content: " + path.string() +
                   " holds no usable column; the built-in set stands in");
        content = Json::Parse(kBuiltIn).value;
    }
    // The conditional yields a temporary value, and binding it to a const reference keeps it alive
    // to the end of Build. A missing "scene" leaves a null value here, so the defaults apply.
    const JsonValue& scene = content.contains("scene") ? content["scene"] : JsonValue();
    Vec2 gravity{0, -0.9f};
    if (scene.contains("gravity") && scene["gravity"].is_array() && scene["gravity"].size() == 2)
        gravity = {scene["gravity"][0].get<float>(), scene["gravity"][1].get<float>()};
    Physics2D::SetGravity(gravity);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform.localPosition = kCameraStart;
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::FromBytes(142, 212, 245);
    camera->orthographicSize = kViewHalfHeight;
    auto* follow = cameraObject->AddComponent<SimpleCamera>();
    // As a child of the camera the sky climbs with the view. Its local z of 10 cancels the
    // camera's -10 and puts it on the plane of play.
    GameObject* sky = Sprite(cameraObject, "Sky", "sling/background", {}, -100);
    sky->transform.localPosition = {0, 0, 10};
    sky->transform.localScale = {2, 2, 1};
    GameObject* catcher = GameObject::Create("Catcher", cameraObject);
    // The centre lies 12.125 below the camera's and the box is 1 high, so its upper edge is 1.5
    // under the bottom of the view. A frog is out of sight before it is caught.
    catcher->transform.localPosition = {0, -kViewHalfHeight - 2, 10};
    auto* catchBox = catcher->AddComponent<BoxCollider2D>();
    catchBox->size = {80, 1};
    catchBox->SetTrigger(true);
    catcher->AddComponent<Catcher>();

    GameObject* world = GameObject::Create("Lilypad");
    GameObject* templates = GameObject::Create("Templates", world);
    // Puffs made below this switched-off parent serve as patterns and do not show. The code that
    // copies one must switch the copy on.
    templates->SetActive(false);
    auto* holder = world->AddComponent<Games::Sling::ObjectHolder>();
    holder->_FrogDeathParticle =
        Ref<GameObject>(Puff(templates, "FrogDeathParticle", Color::FromBytes(126, 211, 90),
                             Color::FromBytes(201, 242, 155, 0), 24, 0.4f));
    Sprite(world, "Pond", "sling/meadow", {0, -1.5f}, -50)->transform.localScale = {2, 1, 1};
    GameObject* startPad = Pad(world, JsonValue{{"picture", "lilypad/pad_0"}, {"width", 3.2}}, "StartPad");
    startPad->transform.localPosition = {0, 0, 0};
    startPad->SetActive(true);
    GameObject* level = GameObject::Create("Level", world);

    // The height scale: marks of wood stacked up beside the column, more of them built above as
    // the top of the view climbs past the highest.
    GameObject* scale = GameObject::Create("Ruler", world);
    scale->transform.localPosition = {kRulerX, 0, 0};
    Prefab mark = [](GameObject* parent) { return Sprite(parent, "Mark", "lilypad/ruler_mark", {}, -20); };
    GameObject* firstMark = mark(scale);
    firstMark->name = "FirstMark";
    // This mark is an anchor and a measure of height, not part of the picture. Ruler builds its
    // own mark 0 at the same spot, so showing this one too would draw it twice.
    firstMark->SetActive(false);
    auto* ruler = scale->AddComponent<Ruler>();
    ruler->_Ruler = mark;
    ruler->_FirstRuler = Ref<GameObject>(firstMark);
    ruler->yoffset = 0.1f;
    // The position is the picture's centre, so half its height is added to stand the foot at -1. A
    // mark 2 high is centred at 0.
    if (auto* picture = firstMark->GetComponent<SpriteRenderer>())
        firstMark->transform.localPosition = {0, kRulerFoot + picture->bounds().height / 2, 0};
    GameObject* viewTop = GameObject::Create("ViewTop", cameraObject);
    viewTop->transform.localPosition = {0, kViewHalfHeight, 0};
    ruler->can = Ref<GameObject>(viewTop);

    // The frog.
    GameObject* frog = GameObject::Create("Frog", world);
    frog->tag = "Player";
    frog->transform.localPosition = kFrogStart;
    auto* body = frog->AddComponent<Rigidbody2D>();
    // Scale 10 turns the default gravity of -0.9 into a fall of 9 units per second squared.
    // Player::Reset restores the same 10, so the two numbers must be changed together.
    body->SetGravityScale(10);
    body->SetFreezeRotation(true);
    frog->AddComponent<CircleCollider2D>()->radius = 0.45f;
    auto* source = frog->AddComponent<AudioSource>();
    // The squash gets a node of its own between body and picture. Player can flatten it on landing
    // without touching the collider on the frog or the picture's own 2.2 scale.
    GameObject* squash = GameObject::Create("Scale", frog);
    GameObject* picture = Sprite(squash, "Sprite", "sling/frog", {0, 0.05f}, 10);
    picture->transform.localScale = {2.2f, 2.2f, 1};
    auto* player = frog->AddComponent<Player>();
    player->_Scale = Ref<GameObject>(squash);
    player->_Sprite = Ref<SpriteRenderer>(picture->GetComponent<SpriteRenderer>());
    player->_Camera = Ref<SimpleCamera>(follow);
    // At the default 11 and a fall of 9, a bounce rises 11 * 11 / 18, about 6.7 units; an extra
    // bounce of 3 makes it about 10.9. Gaps between pads have to stay below that.
    player->_BounceForce = Json::GetFloat(scene, "bounceForce", 11);
    player->_JumpPart = Ref<GameObject>(Puff(templates, "JumpPart", Color::FromBytes(216, 241, 255),
                                             Color::FromBytes(142, 212, 245, 0), 10, 0.3f));
    // 0 bounce, (1 unused), 2 fall, 3 extra bounce, 4 finish.
    for (const char* clip :
         {"sounds/lily_bounce", "", "sounds/lily_fall", "sounds/lily_extra_bounce", "sounds/lily_finish"})
        player->_Clips.push_back(*clip ? AudioClip::Load(clip) : nullptr);
    (void)source;
    follow->playerTransform = Ref<GameObject>(frog);

    // The finish on top of the column.
    const JsonValue& finishInfo = content.contains("finish") ? content["finish"] : JsonValue();
    Prefab finish = [finishInfo](GameObject* parent) {
        GameObject* root = GameObject::Create("Finish", parent);
        root->SetActive(false);
        // The barrel stands high above the last pad: a stair of pads leads up to it.
        const JsonValue plain = {{"picture", "lilypad/pad_0"}, {"width", 3.2}};
        // Offsets are measured from the barrel, which sits at the root's origin. The steps are 4
        // units apart, the last one 4 below the barrel, well within a plain bounce of about 6.7.
        const float stair[][2] = {{-3, -16}, {3, -12}, {-3, -8}, {0, -4}};
        for (const auto& step : stair) {
            GameObject* pad = Pad(root, plain, "FinishPad");
            pad->transform.localPosition = {step[0], step[1], 0};
            pad->SetActive(true);
        }
        GameObject* barrel =
            Sprite(root, "Barrel", Json::GetString(finishInfo, "picture", "lilypad/barrel"), {}, 3);
        // Tag, trigger and BarrelAnimation belong on one object: the frog checks the tag of what
        // it touched and then looks for the animation on that same object.
        barrel->tag = "Finish";
        auto* trigger = barrel->AddComponent<CircleCollider2D>();
        trigger->radius = 1.2f;
        trigger->SetTrigger(true);
        barrel->AddComponent<BarrelAnimation>();
        return root;
    };

    auto* spawner = world->AddComponent<LevelSpawner>();
    // A key that is missing or not an array leaves its list empty. Empty factories are dropped, so
    // a list can be shorter than its array in the file.
    auto pieces = [&](const char* key, std::vector<Prefab>& into) {
        if (!content.contains(key) || !content[key].is_array()) return;
        for (const auto& piece : content[key])
            if (Prefab p = PieceOf(piece)) into.push_back(std::move(p));
    };
    pieces("targets", spawner->targets);
    pieces("specialTargets", spawner->specialTargets);
    pieces("movingTargets", spawner->movingTargets);
    if (content.contains("segments") && content["segments"].is_array())
        for (const auto& segment : content["segments"]) spawner->segments.push_back(SegmentOf(segment));
    spawner->_Goose = FlyerOf(content.contains("goose") ? content["goose"] : JsonValue(), "Goose");
    spawner->_Eagle = FlyerOf(content.contains("eagle") ? content["eagle"] : JsonValue(), "Eagle");
    spawner->finishSegment = finish;
    spawner->startingTarget = Ref<GameObject>(startPad);
    spawner->_StartingPlatform = Ref<GameObject>(startPad);
    spawner->_LevelContainer = Ref<GameObject>(level);
    spawner->_Camera = Ref<GameObject>(cameraObject);
    spawner->yOffset = Json::GetFloat(scene, "yOffset", 5);
    // Spawner and frog point at each other, and this is the first place where both exist. The frog
    // needs its link to find a pad to continue from.
    spawner->player = Ref<Player>(player);
    player->_LevelSpawner = Ref<LevelSpawner>(spawner);

    // The screen space: the progress bar and its levels, the lose screen, the popup's parent.
    using namespace Nilo::UiBuild;
    Canvas* canvas = RootCanvas("LilypadCanvas", kSortingOrder);
    GameObject* ui = canvas->gameObject();
    // Bar, badges and labels share this one parent, so that the frog can slide them together at
    // the finish and put them back on a reset through a single _UI entry.
    GameObject* top = Nilo::UiBuild::Rect(ui, "Top", {0, 470}, {900, 120})->gameObject();
    Slider* progress = Games::Sling::SlingLose::ProgressBar(top, {0, 0}, {620, 56});
    Picture(top, "CurrentBadge", "sling/level_badge", {-380, 0}, {110, 110});
    Picture(top, "NextBadge", "sling/level_badge", {380, 0}, {110, 110});
    Label(top, "CurrentLevel", "", 44, {-380, 0}, {110, 70});
    Label(top, "NextLevel", "", 44, {380, 0}, {110, 70});
    auto* labels = top->AddComponent<Games::SlingProgress>();
    labels->_GameType = Nilo::Enums::MainGames::LilypadJump;
    // The texts are bound by name, so they must already exist under these exact names.
    labels->_CurrentLevel = Bind<Text>(*top, "CurrentLevel");
    labels->_NextLevel = Bind<Text>(*top, "NextLevel");
    spawner->_ProgressSlider = Ref<Slider>(progress);
    auto* lose = Games::Sling::SlingLose::Build(ui, Nilo::Enums::MainGames::LilypadJump);
    player->_LoseCanvas = Ref<GameObject>(lose->gameObject());
    player->_CompleteCanvas = Ref<GameObject>(ui);
    player->_UI = {Ref<RectTransform>(RectTransform::Of(top))};
}

}  // namespace Games::Lilypad
