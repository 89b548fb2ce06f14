/*
 * Builds the playable scene in one pass, in code: camera, play field, hidden templates, frog,
 * canvas, hint and level builder. Puff, Wall and Frog make parts and hand them back, and
 * SlingScene::Build places them and fills in the references by which the components later find
 * each other. The order follows those references: an object must exist before another can point to
 * it, so the level builder, which needs the flower, frog, slider and hint, comes last. Physics
 * values come from SlingContent, while the camera, sky, walls and lower boundary are sized from
 * the screen's left and right edges.
 */
#include "actiongames/sling/SlingScene.h"

#include "actiongames/SlingLose.h"
#include "actiongames/SlingProgress.h"
#include "actiongames/sling/Bullet.h"
#include "actiongames/sling/Controller.h"
#include "actiongames/sling/ObjectHolder.h"
#include "actiongames/sling/ParticleBurst.h"
#include "actiongames/sling/SegmentManager.h"
#include "actiongames/sling/SimpleCamera.h"
#include "actiongames/sling/SlingContent.h"
#include "actiongames/sling/SlingController.h"
#include "actiongames/sling/SlingPieces.h"
#include "actiongames/sling/SlingTutorial.h"
#include "app/Config.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/physics/SpringJoint2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "services/AdRewardButton.h"
#include "ui/UiBuild.h"

namespace Games::Sling {

using namespace engine;
using Nilo::BonusGame::Sling::ParticleBurst;
using Nilo::BonusGame::Sling::SimpleCamera;
using Nilo::BonusGame::Sling::SlingController;

namespace {

// Over the hub's screens, under its popups.
constexpr int kSortingOrder = 20;
// World positions on the centre line: the frog starts 0.65 below its flower (11.4 - 10.75), and
// the first segment spawns 1.1 above that flower (12.5 - 11.4). Moving one of them changes these
// gaps.
constexpr Vec3 kCameraStart{0, SimpleCamera::kFloorY, -10};
constexpr Vec3 kFrogStart{0, 10.75f, 0};
constexpr Vec3 kStartFlower{0, 11.4f, 0};
constexpr Vec3 kFirstSegment{0, 12.5f, 0};

// Makes a particle object that emits nothing by itself: play on awake is off and the emission rate
// is 0, so the particles have to come from the ParticleBurst, which is given the count. The
// callers pass an end colour with alpha 0, so each puff fades out over its 0.6 second life.
GameObject* Puff(GameObject* parent, std::string name, Color from, Color to, int count, float size) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    auto* particles = go->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->emissionRate = 0;
    particles->lifetime = 0.6f;
    particles->speed = 3;
    particles->size = size;
    particles->startColor = from;
    particles->endColor = to;
    particles->sprite = Sprite::Load("sling/particle");
    particles->sortingOrder = 5;
    go->AddComponent<ParticleBurst>()->count = count;
    return go;
}

// A box one unit wide, centred on x, so its inner face lies half a unit from x. At a height of
// 1200 centred on y 500 it reaches from -100 to 1100, which bounds how high a level can go and
// still have walls.
GameObject* Wall(GameObject* parent, const char* name, float x) {
    GameObject* wall = GameObject::Create(name, parent);
    wall->transform.localPosition = {x, 500, 0};
    wall->AddComponent<BoxCollider2D>()->size = {1, 1200};
    return wall;
}

// The frog: body, hands, resting and stretched arms, the two colliders, the spring to its flower.
SlingController* Frog(GameObject* parent, const SlingContent& content) {
    GameObject* frog = GameObject::Create("Frog", parent);
    frog->tag = "Player";
    frog->transform.localPosition = kFrogStart;
    frog->transform.localScale = {2, 2, 1};
    auto* body = frog->AddComponent<Rigidbody2D>();
    body->SetMass(content.frogMass);
    body->SetFreezeRotation(true);
    // Two circles share the body: this one collides, and the slightly larger one below is a
    // trigger that reports overlaps without pushing. Only the solid one is handed to the
    // controller as _PhysicalCollider.
    auto* solid = frog->AddComponent<CircleCollider2D>();
    solid->radius = 0.2f;
    auto* reach = frog->AddComponent<CircleCollider2D>();
    reach->radius = 0.22f;
    reach->SetTrigger(true);
    auto* joint = frog->AddComponent<SpringJoint2D>();
    // Automatic distance is turned off so that the fixed rest length of 0.35 is the one that
    // counts.
    joint->autoConfigureDistance = false;
    joint->distance = 0.35f;
    joint->frequency = 3;
    joint->dampingRatio = 0.6f;
    joint->SetAnchor({0, 0.2f});
    // The spring starts disabled, so it does not hold the frog until something enables it.
    joint->SetEnabled(false);
    auto* controller = frog->AddComponent<SlingController>();
    auto* source = frog->AddComponent<AudioSource>();

    GameObject* sprite = SlingPieces::Sprite(frog, "Sprite", "sling/frog", {}, 1, 10);
    // The hand points and resting arms are children of the sprite, so they follow when the sprite
    // is moved or turned apart from the body. The stretched arms hang from the frog itself.
    GameObject* leftHand = GameObject::Create("LeftHand", sprite);
    leftHand->transform.localPosition = {-0.13f, 0.2f, 0};
    GameObject* rightHand = GameObject::Create("RightHand", sprite);
    rightHand->transform.localPosition = {0.13f, 0.2f, 0};
    GameObject* restLeft =
        SlingPieces::Sprite(sprite, "VisibleLeftArm", "sling/frog_arm_rest", {-0.17f, 0.02f}, 1, 9);
    GameObject* restRight =
        SlingPieces::Sprite(sprite, "VisibleRightArm", "sling/frog_arm_rest", {0.17f, 0.02f}, 1, 9);
    // Both resting arms use the same picture, so the right one is mirrored.
    restRight->GetComponent<SpriteRenderer>()->flipX = true;
    GameObject* left = SlingPieces::Sprite(frog, "LeftArm", "sling/frog_arm", {}, 1, 9);
    GameObject* right = SlingPieces::Sprite(frog, "RightArm", "sling/frog_arm", {}, 1, 9);
    // The frog begins with its resting arms shown and the stretched pair hidden. Both pairs draw
    // at order 9, just behind the body at 10.
    left->SetActive(false);
    right->SetActive(false);

    controller->_Sprite = Ref<GameObject>(sprite);
    controller->_LeftTarget = Ref<GameObject>(leftHand);
    controller->_RightTarget = Ref<GameObject>(rightHand);
    controller->_VisibleLeftArm = Ref<GameObject>(restLeft);
    controller->_VisibleRightArm = Ref<GameObject>(restRight);
    controller->_LeftArm = Ref<GameObject>(left);
    controller->_RightArm = Ref<GameObject>(right);
    controller->_LeftJoint = Ref<SpringJoint2D>(joint);
    controller->_PhysicalCollider = Ref<Collider2D>(solid);
    controller->audioSource = Ref<AudioSource>(source);
    controller->_MaxMagnitude = content.maxMagnitude;
    // Turns a layer number into a one-bit mask: layer 8 gives 1 << 8 = 256. The number must stay
    // within 0 to 31 for the shift to be valid.
    controller->obstacleLayerMask = 1u << content.obstacleLayer;
    // The push order fixes each clip's index: 0 press, 1 launch, 2 bump, 3 extra bump. Add new
    // clips at the end to keep these indices.
    for (const char* clip :
         {"sounds/frog_press", "sounds/frog_launch", "sounds/frog_bump", "sounds/frog_bump_extra"})
        controller->clips.push_back(AudioClip::Load(clip));
    return controller;
}

}  // namespace

// Creates the objects and wires them; the scene argument is not used. Components that refer to
// each other, such as the frog and the camera follower, are linked only after both have been
// created.
void SlingScene::Build(Scene) {
    const SlingContent content = SlingContent::Load();
    Physics2D::SetGravity(content.gravity);

    // The view is as wide as the screen measured at start-up, centred on x 0.
    float left = Nilo::Config::Screen::worldXLeft, right = Nilo::Config::Screen::worldXRight;
    // Without a usable measured width, a span of 17.8 units stands in, so the divisions and scales
    // below never work with a zero or negative width.
    if (right - left <= 0) {
        left = -8.9f;
        right = 8.9f;
    }
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform.localPosition = kCameraStart;
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::FromBytes(142, 212, 245);
    // The cast comes before the division so that it is not done in integers: 1920 by 1080 gives
    // 1.78, not 1. A zero height falls back to 16:9.
    const float aspect =
        Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 16.0f / 9;
    // The orthographic size is half the view's height, so the width is divided by the aspect and
    // halved: 17.8 / 1.78 * 0.5 is about 5. The view thus keeps its width on every screen and only
    // its height varies.
    camera->orthographicSize = (right - left) / aspect * 0.5f;
    auto* follow = cameraObject->AddComponent<SimpleCamera>();
    // As a child of the camera the sky moves with it. Its local z of 10 cancels the camera's -10
    // and puts it on the plane z 0, and the two axes are scaled separately to follow the view's
    // width and height.
    GameObject* sky = SlingPieces::Sprite(cameraObject, "Sky", "sling/background", {}, 1, -100);
    sky->transform.localPosition = {0, 0, 10};
    sky->transform.localScale = {(right - left) / 19.2f, camera->orthographicSize * 2 / 10.8f, 1};
    // A trigger strip that travels below the view. With a half height of 5 its centre is 6.5 below
    // the camera and its top edge 6, so an object has to sink a full unit out of sight before
    // touching it. The frog receives it in _Triggers.
    GameObject* under = GameObject::Create("UnderCamera", cameraObject);
    under->tag = "Boundary";
    under->transform.localPosition = {0, -camera->orthographicSize - 1.5f, 10};
    auto* underBox = under->AddComponent<BoxCollider2D>();
    underBox->size = {60, 1};
    underBox->SetTrigger(true);

    GameObject* world = GameObject::Create("Sling");
    GameObject* ground =
        SlingPieces::Sprite(world, "Meadow", "sling/meadow", {0, 8.6f}, (right - left) / 19.2f, -50);
    (void)ground;
    auto* walls = world->AddComponent<Controller>();
    // The extra half unit offsets the wall's own half width, so the inner faces sit exactly on the
    // screen edges: for a left edge of -8.9 the wall is centred on -9.4 and ends at -8.9.
    walls->_Walls = {Ref<Collider2D>(Wall(world, "LeftWall", left - 0.5f)->GetComponent<Collider2D>()),
                     Ref<Collider2D>(Wall(world, "RightWall", right + 0.5f)->GetComponent<Collider2D>())};

    GameObject* templates = GameObject::Create("Templates", world);
    // An inactive parent keeps everything below it out of play, so the templates need no hiding of
    // their own. A copy shows only when placed under an active parent.
    templates->SetActive(false);
    auto* holder = world->AddComponent<ObjectHolder>();
    holder->_BulletParticle =
        Ref<GameObject>(Puff(templates, "BulletParticle", Color::FromBytes(255, 143, 196),
                             Color::FromBytes(255, 214, 234, 0), 10, 0.25f));
    holder->_FrogDeathParticle =
        Ref<GameObject>(Puff(templates, "FrogDeathParticle", Color::FromBytes(126, 211, 90),
                             Color::FromBytes(201, 242, 155, 0), 24, 0.4f));
    GameObject* bullet = SlingPieces::Sprite(templates, "Bullet", "sling/bullet", {}, 1, 4);
    {
        auto* body = bullet->AddComponent<Rigidbody2D>();
        // Bullets are not pulled down by the scene's gravity.
        body->SetGravityScale(0);
        bullet->AddComponent<CircleCollider2D>()->radius = 0.22f;
        bullet->AddComponent<Bullet>();
    }
    // This reference is static and shared by all pieces, so each build of the scene replaces it.
    // It has to be set before a piece copies the bullet.
    SlingPieces::bulletTemplate = Ref<GameObject>(bullet);

    GameObject* startFlower = SlingPieces::Flower(world, kStartFlower.xy(), false, "StartFlower");
    GameObject* levelParent = GameObject::Create("Level", world);
    GameObject* firstSpawn = GameObject::Create("FirstSegment", world);
    firstSpawn->transform.localPosition = kFirstSegment;

    SlingController* frog = Frog(world, content);
    follow->_Player = Ref<SlingController>(frog);
    frog->_Camera = Ref<SimpleCamera>(follow);
    frog->_TargetPart = Ref<GameObject>(Puff(templates, "TargetPart", Color::FromBytes(255, 240, 168),
                                             Color::FromBytes(255, 210, 77, 0), 8, 0.2f));
    frog->_SplatParticle = Ref<GameObject>(Puff(templates, "SplatParticle", Color::FromBytes(255, 210, 77),
                                                Color::FromBytes(229, 154, 30, 0), 16, 0.35f));
    frog->_PetalDestroy = Ref<GameObject>(Puff(templates, "PetalDestroy", Color::FromBytes(255, 194, 200),
                                               Color::FromBytes(255, 111, 125, 0), 12, 0.3f));
    auto* line = world->AddComponent<LineRenderer>();
    line->width = 0.12f;
    line->color = Color::FromBytes(255, 251, 242, 230);
    line->sortingOrder = 8;
    frog->_LineRenderer = Ref<LineRenderer>(line);
    GameObject* finger = SlingPieces::Sprite(world, "FingerTarget", "sling/finger_target", {}, 1, 7);
    finger->SetActive(false);
    frog->fingerTarget = Ref<GameObject>(finger);
    GameObject* victory = SlingPieces::Sprite(world, "Victory", "sling/victory", {0, 3}, 1, 12);
    victory->SetParent(cameraObject, false);
    // Set after the move to the camera, so this local position replaces the one given at creation:
    // 1.5 above the view's centre, wherever the camera has climbed.
    victory->transform.localPosition = {0, 1.5f, 10};
    victory->SetActive(false);
    frog->_Victory = Ref<GameObject>(victory);
    frog->_Victory2 = Ref<GameObject>(Puff(cameraObject, "Victory2", Color::FromBytes(255, 210, 77),
                                           Color::FromBytes(255, 143, 196, 0), 40, 0.35f));
    // This puff hangs from the camera and not from the inactive templates, so it must be switched
    // off itself.
    frog->_Victory2->SetActive(false);
    frog->_Triggers = {Ref<GameObject>(under)};

    // The screen space: the progress bar, the splat, the lose screen, the level-complete popup.
    using namespace Nilo::UiBuild;
    Canvas* canvas = RootCanvas("SlingCanvas", kSortingOrder);
    GameObject* ui = canvas->gameObject();
    GameObject* top = Nilo::UiBuild::Rect(ui, "Top", {0, 470}, {900, 120})->gameObject();
    Slider* progress = SlingLose::ProgressBar(top, {0, 0}, {620, 56});
    Picture(top, "CurrentBadge", "sling/level_badge", {-380, 0}, {110, 110});
    Picture(top, "NextBadge", "sling/level_badge", {380, 0}, {110, 110});
    Label(top, "CurrentLevel", "", 44, {-380, 0}, {110, 70});
    Label(top, "NextLevel", "", 44, {380, 0}, {110, 70});
    auto* labels = top->AddComponent<Games::SlingProgress>();
    // The labels are looked up by object name, so these strings must match the names given to
    // Label above.
    labels->_CurrentLevel = Bind<Text>(*top, "CurrentLevel");
    labels->_NextLevel = Bind<Text>(*top, "NextLevel");
    Image* splat = Picture(ui, "Splat", "sling/splat", {0, 0}, {900, 900});
    // The splat covers much of the screen, so it must not catch presses meant for what lies
    // beneath.
    splat->SetRaycastTarget(false);
    splat->gameObject()->SetActive(false);
    frog->_Splat = Ref<GameObject>(splat->gameObject());
    SlingLose* lose = SlingLose::Build(ui, Nilo::Enums::MainGames::FrogSling);
    frog->_LoseCanvas = Ref<GameObject>(lose->gameObject());
    frog->_CompleteCanvas = Ref<GameObject>(ui);

    GameObject* hint = GameObject::Create("Tutorial", world);
    // The hand pulls down by the hint's height less three: it stands at 1.5 and draws 9.5 higher.
    hint->transform.localPosition = {1.2f, 1.5f, 0};
    // The hand's world height is 1.5 + 9.4 = 10.9, close to the frog's 10.75, so the pull is shown
    // starting at the frog.
    GameObject* hintPicture = SlingPieces::Sprite(hint, "Hand", "sling/hint_hand", {0, 9.4f}, 1, 20);
    auto* tutorial = hint->AddComponent<Nilo::SlingTutorial>();
    tutorial->spriteRenderer = Ref<SpriteRenderer>(hintPicture->GetComponent<SpriteRenderer>());
    hint->SetActive(false);

    auto* builder = world->AddComponent<SegmentManager>();
    builder->segmentTemplates = content.templates;
    builder->finishSegment = content.finish;
    builder->_tutorial = Ref<GameObject>(hint);
    builder->initialSpawnPoint = Ref<GameObject>(firstSpawn);
    builder->levelParent = Ref<GameObject>(levelParent);
    builder->_ProgressSlider = Ref<Slider>(progress);
    builder->_Player = Ref<GameObject>(frog->gameObject());
    builder->_StartingTaget = Ref<GameObject>(startFlower);
    // The frog and the builder refer to each other, so this link can only be made once the builder
    // exists.
    frog->_SegmentManager = Ref<SegmentManager>(builder);
}

}  // namespace Games::Sling
