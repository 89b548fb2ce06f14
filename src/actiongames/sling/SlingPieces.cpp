/*
 * Builds the pieces of a segment as game objects from their JSON descriptions. Build finds a
 * builder by the piece's `kind`; the builder makes a root under the given parent, adds colliders,
 * pictures and behaviour, and returns the root. The tags and names set here steer SlingController:
 * "Trigger" marks what can be grabbed, and "Obstacle" together with the name "Bee" or "Saw" marks
 * what kills. Changing them changes the rules of play.
 */
#include "actiongames/sling/SlingPieces.h"

#include <cmath>
#include <functional>
#include <map>

#include "actiongames/sling/Branch.h"
#include "actiongames/sling/ConstantMovingTarget.h"
#include "actiongames/sling/FlowerShoot.h"
#include "actiongames/sling/MovingTarget.h"
#include "actiongames/sling/Mushroom.h"
#include "actiongames/sling/Slammer.h"
#include "actiongames/sling/SlingBee.h"
#include "actiongames/sling/SlingFly.h"
#include "actiongames/sling/Target.h"
#include "app/Enums.h"
#include "hub/ambience/ButterflyWings.h"
#include "hub/ambience/WallSnap.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/HingeJoint2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TransformTweens.h"
#include "ui/TweenParent.h"

namespace Games::Sling {

using namespace engine;
using Nilo::BonusGame::Sling::ConstantMovingTarget;
using Nilo::BonusGame::Sling::MovingTarget;
using Nilo::BonusGame::Sling::Target;

namespace {

Vec2 At(const JsonValue& piece) {
    return {Json::GetFloat(piece, "x"), Json::GetFloat(piece, "y")};
}

// The position is relative to the parent, so moving a parent carries its pieces along.
GameObject* Node(GameObject* parent, std::string name, Vec2 at) {
    auto* go = GameObject::Create(std::move(name), parent);
    go->transform.localPosition = Vec3(at);
    return go;
}

// T chooses how the flower behaves. Plain Target is given no speed: the `if constexpr` below
// leaves that assignment out of its instantiation, and the argument is ignored.
template <class T>
GameObject* FlowerOf(GameObject* parent, Vec2 at, bool timer, std::string name, float speed) {
    GameObject* root = Node(parent, std::move(name), at);
    root->tag = "Trigger";
    auto* body = root->AddComponent<Rigidbody2D>();
    // Kinematic, so the frog's spring has a body to connect to but cannot pull the flower out of
    // place.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* trigger = root->AddComponent<CircleCollider2D>();
    trigger->radius = 0.7f;
    trigger->SetTrigger(true);
    // Children in this order: the heart must be the third, with the arm point in it.
    SlingPieces::Sprite(root, "Stem", "sling/flower_stem", {0, -0.9f}, 1, -2);
    GameObject* ring = Node(root, "Petals", {});
    std::vector<Ref<GameObject>> petals;
    // Eight petals, 45 degrees apart and 0.42 from the middle. Each is turned by the same angle as
    // its place, so petal 2 sits at 90 degrees and is rotated by 90.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 45.0f;
        const Vec2 p = math::Rotate({0, 0.42f}, a);
        GameObject* petal =
            SlingPieces::Sprite(ring, "Petal" + std::to_string(i), "sling/flower_petal", p, 1, -1);
        petal->transform.localEulerZ = a;
        petals.emplace_back(petal);
    }
    GameObject* heart = SlingPieces::Sprite(root, "Center", "sling/flower_center", {}, 1, 0);
    heart->GetComponent<SpriteRenderer>()->color = Target::kOrange;
    // SlingController uses an arm point's local position as the joint's anchor. That works here
    // because the heart sits at the root's origin with scale 1; moving or scaling the heart would
    // shift the anchor.
    Node(heart, "ArmTarget", {0, -0.1f});
    auto* target = root->AddComponent<T>();
    target->_Center = Ref<SpriteRenderer>(heart->GetComponent<SpriteRenderer>());
    target->_Petals = petals;
    target->_HasTimer = timer;
    if constexpr (!std::is_same_v<T, Target>) target->_Speed = speed;
    // Added last, so that the optional clock does not move the heart from its place as third
    // child.
    if (timer) SlingPieces::Sprite(root, "Clock", "sling/flower_timer", {0.55f, 0.55f}, 1, 1);
    return root;
}

// The root carries the tag, layer and collider, while body and honey are separate children.
// SlingController relies on that split when it detaches both parts and destroys the root.
GameObject* Bee(GameObject* parent, const JsonValue& piece) {
    GameObject* root = Node(parent, "Bee", At(piece));
    root->tag = "Obstacle";
    root->layer = SlingPieces::kObstacleLayer;
    auto* body = root->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    root->AddComponent<CircleCollider2D>()->radius = 0.45f;
    GameObject* beeBody = SlingPieces::Sprite(root, "Body", "sling/bee", {}, 2.25f, 2);
    auto* wings = beeBody->AddComponent<Nilo::ButterflyWings>();
    // Sorting orders 3 and 1 put one wing in front of the body, which has 2, and the other behind
    // it.
    wings->_Wing1 =
        Ref<GameObject>(SlingPieces::Sprite(beeBody, "Wing1", "sling/bee_wing", {-0.05f, 0.13f}, 1, 3));
    wings->_Wing2 =
        Ref<GameObject>(SlingPieces::Sprite(beeBody, "Wing2", "sling/bee_wing", {0.07f, 0.13f}, 1, 1));
    wings->_Wing1Rot = 25;
    wings->_Wing2Rot = -25;
    wings->_WingSpeed = 0.08f;
    wings->_Delay = {0, 0.1f};
    GameObject* honey = SlingPieces::Sprite(root, "Honey", "sling/honey", {0, -0.55f}, 1, 1);
    // This endless tween writes the honey's local position, so it has to be stopped before the
    // honey is given another parent, as SlingController does on a hit.
    auto* bob = honey->AddComponent<::TweenMove>();
    bob->_TargetTransform = Ref<GameObject>(honey);  // its own place, bobbing under the bee
    bob->_MoveTo = {0, -0.15f, 0};
    bob->_LocalSpace = true;
    bob->_Relative = true;
    bob->_LoopCount = -1;
    bob->_Ease = Ease::InOutSine;
    auto* bee = root->AddComponent<Nilo::SlingBee>();
    // A missing or unknown direction becomes Right.
    bee->dir = EnumNames<Nilo::Enums::Direction>::ParseOr(Json::GetString(piece, "dir", "Right"),
                                                          Nilo::Enums::Direction::Right, true);
    bee->_SpeedMinMax = {Json::GetFloat(piece, "speedMin", 2), Json::GetFloat(piece, "speedMax", 3)};
    bee->mainSprite = Ref<SpriteRenderer>(beeBody->GetComponent<SpriteRenderer>());
    bee->_ActualBee = Ref<GameObject>(beeBody);
    bee->_Honey = Ref<GameObject>(honey);
    return root;
}

// The face, leaves and shoot point all hang under the head, so turning the head turns them
// together. The piece's own angle is applied to the root, and the stem follows that one alone.
GameObject* ShootingFlower(GameObject* parent, const JsonValue& piece) {
    GameObject* root = Node(parent, "ShootingFlower", At(piece));
    root->transform.localEulerZ = Json::GetFloat(piece, "angle");
    SlingPieces::Sprite(root, "Stem", "sling/shooter_stem", {0, -0.6f}, 1, -1);
    GameObject* head = Node(root, "Head", {});
    SlingPieces::Sprite(head, "Face", "sling/shooter_head", {}, 1, 1);
    // Lies on the head's positive x side, so with no rotation the muzzle is on the right.
    GameObject* point = Node(head, "ShootPoint", {0.7f, 0});
    auto* shooter = root->AddComponent<FlowerShoot>();
    // The leaves sit on the diagonals, at -135, -45, 45 and 135 degrees, each rotated to match its
    // place.
    for (int i = 0; i < 4; ++i) {
        GameObject* leaf = SlingPieces::Sprite(head, "Leaf" + std::to_string(i), "sling/shooter_leaf",
                                               math::Rotate({-0.35f, 0}, 90.0f * i - 135), 1, 0);
        leaf->transform.localEulerZ = 90.0f * i - 135;
        shooter->headFlowers[i] = Ref<GameObject>(leaf);
    }
    shooter->headTransform = Ref<GameObject>(head);
    shooter->shootPoint = Ref<GameObject>(point);
    shooter->bulletTemplate = SlingPieces::bulletTemplate;
    shooter->shouldTarget = Json::GetBool(piece, "aim");
    shooter->shootingType = Json::GetBool(piece, "triple") ? FlowerShoot::ShootingType::TripleShot
                                                           : FlowerShoot::ShootingType::SingleShot;
    shooter->startingDelay = Json::GetFloat(piece, "delay", 1);
    shooter->shootInterval = Json::GetFloat(piece, "interval", 3);
    auto* source = root->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load("sounds/flower_shoot"));
    return root;
}

// No "Obstacle" tag is set, so for SlingController a hit is an ordinary bump and not a death. The
// collider sits on the cap beside the Mushroom component, apart from the root that holds the
// sound.
GameObject* Mushroom(GameObject* parent, const JsonValue& piece) {
    GameObject* root = Node(parent, "Mushroom", At(piece));
    root->transform.localEulerZ = Json::GetFloat(piece, "angle");
    auto* source = root->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load("sounds/mushroom_bounce"));
    GameObject* cap = Node(root, "Cap", {});
    SlingPieces::Sprite(cap, "Picture", "sling/mushroom", {}, 1, 0);
    auto* box = cap->AddComponent<BoxCollider2D>();
    box->size = {1.6f, 0.7f};
    box->SetOffset({0, 0.15f});
    cap->AddComponent<Games::Sling::Mushroom>();
    return root;
}

GameObject* Saw(GameObject* parent, const JsonValue& piece) {
    GameObject* root = Node(parent, "Saw", At(piece));
    root->tag = "Obstacle";
    root->layer = SlingPieces::kObstacleLayer;
    // The picture is drawn for a radius of 0.8, and the collider is a tenth smaller than the
    // blade. A radius of 1.6 gives a picture scale of 2 and a collider of 1.44.
    const float radius = Json::GetFloat(piece, "radius", 0.8f);
    root->AddComponent<CircleCollider2D>()->radius = radius * 0.9f;
    GameObject* blade = SlingPieces::Sprite(root, "Blade", "sling/saw", {}, radius / 0.8f, 1);
    // Only the blade spins; the travel below moves the root, so the collider goes with it.
    DOLocalRotate(blade->transform, 360, 1.2f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // The saw moves between its own x and x + travel, taking 2 seconds each way. A negative value
    // sends it left first, and zero leaves it in place.
    if (float travel = Json::GetFloat(piece, "travel"); travel != 0)
        DOLocalMoveX(root->transform, root->transform.localPosition.x + travel, 2)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    return root;
}

// On the obstacle layer but without the "Obstacle" tag, so it blocks the frog without killing it.
GameObject* Rock(GameObject* parent, const JsonValue& piece) {
    GameObject* root = Node(parent, "Rock", At(piece));
    root->layer = SlingPieces::kObstacleLayer;
    const Vec2 size{Json::GetFloat(piece, "w", 2), Json::GetFloat(piece, "h", 1)};
    GameObject* picture = SlingPieces::Sprite(root, "Picture", "sling/rock", {}, 1, 0);
    // At scale 1 the picture stands for a rock 2 wide and 1 high. A width of 4 and a height of 1
    // give a scale of (2, 1) and a collider of 3.6 by 0.8, slightly inside the picture.
    picture->transform.localScale = {size.x / 2, size.y, 1};
    root->AddComponent<BoxCollider2D>()->size = {size.x * 0.9f, size.y * 0.8f};
    return root;
}

GameObject* Slammer(GameObject* parent, const JsonValue& piece) {
    GameObject* root = Node(parent, "Slammer", At(piece));
    auto* slammer = root->AddComponent<Nilo::Slammer>();
    auto jaw = [&](const char* name, float x, bool flip) {
        GameObject* j = Node(root, name, {x, 0});
        j->tag = "Obstacle";
        j->layer = SlingPieces::kObstacleLayer;
        GameObject* p = SlingPieces::Sprite(j, "Picture", "sling/slammer", {}, 1, 1);
        p->GetComponent<SpriteRenderer>()->flipX = flip;
        j->AddComponent<BoxCollider2D>()->size = {1.4f, 1.2f};
        // Named as a blade: touching a jaw is deadly.
        j->name = "Saw";
        return j;
    };
    const float gap = Json::GetFloat(piece, "gap", 2.5f);
    slammer->leftSprite = Ref<GameObject>(jaw("LeftJaw", -gap, false));
    slammer->rightSprite = Ref<GameObject>(jaw("RightJaw", gap, true));
    slammer->X = Json::GetFloat(piece, "X", 0);
    slammer->startDelay = Json::GetFloat(piece, "delay", 0.5f);
    GameObject* effect = SlingPieces::Sprite(root, "Effect", "sling/slam_effect", {}, 1, 2);
    effect->SetActive(false);
    slammer->_Effect = Ref<GameObject>(effect);
    return root;
}

// A branch from a side wall: it grows from its hinge at the wall towards the middle.
GameObject* Branch(GameObject* parent, const JsonValue& piece) {
    GameObject* root = Node(parent, "Branch", At(piece));
    root->layer = SlingPieces::kObstacleLayer;
    auto* snap = root->AddComponent<Nilo::WallSnap>();
    // Any value other than exactly "Right" gives the left side.
    snap->_Side = Json::GetString(piece, "side", "Left") == "Right" ? Nilo::WallSnap::Side::Right
                                                                    : Nilo::WallSnap::Side::Left;
    const float length = Json::GetFloat(piece, "length", 3.5f);
    auto* body = root->AddComponent<Rigidbody2D>();
    body->SetAngularDrag(2);
    auto* box = root->AddComponent<BoxCollider2D>();
    box->size = {length, 0.35f};
    // Shifting the box by half its length makes it start at the root's origin, where the hinge is:
    // a length of 3.5 covers x from 0 to 3.5. A centred box would turn about its middle.
    box->SetOffset({length / 2, 0});
    auto* hinge = root->AddComponent<HingeJoint2D>();
    hinge->useLimits = true;
    // Together with the angular drag, this lets the branch give by at most 10 degrees under a
    // load.
    hinge->SetLimits({0, 10});
    GameObject* picture = SlingPieces::Sprite(root, "Picture", "sling/branch", {length / 2, 0.1f}, 1, 1);
    // The picture is 3.5 long at scale 1, so it stretches along with the collider.
    picture->transform.localScale = {length / 3.5f, 1, 1};
    GameObject* leaves = Node(root, "Leaves", {length * 0.7f, 0.2f});
    auto* puff = leaves->AddComponent<ParticleSystem>();
    // With no start on awake and a rate of zero, the system emits nothing by itself; a burst has
    // to be asked for.
    puff->playOnAwake = false;
    puff->emissionRate = 0;
    puff->lifetime = 0.9f;
    puff->speed = 1.5f;
    puff->size = 0.3f;
    puff->gravity = {0, -3};
    puff->startColor = Color::FromBytes(126, 211, 90);
    puff->endColor = Color::FromBytes(201, 242, 155, 0);
    puff->sprite = Sprite::Load("sling/leaf");
    puff->sortingOrder = 5;
    auto* branch = root->AddComponent<Nilo::Branch>();
    branch->_WallSnap = Ref<Nilo::WallSnap>(snap);
    branch->_Collider = Ref<Collider2D>(box);
    return root;
}

// Has no collider, tag or layer of its own, so it is decoration that the frog passes through.
GameObject* Fly(GameObject* parent, const JsonValue& piece) {
    GameObject* root = Node(parent, "Fly", At(piece));
    GameObject* picture = SlingPieces::Sprite(root, "Picture", "sling/fly", {}, 1, 3);
    auto* fly = root->AddComponent<Nilo::SlingFly>();
    fly->mainSprite = Ref<SpriteRenderer>(picture->GetComponent<SpriteRenderer>());
    return root;
}

using Builder = std::function<GameObject*(GameObject*, const JsonValue&)>;

// The one list of kinds, shared by Knows and Build, so a new piece needs just an entry here. It is
// built on the first call. The transparent comparator lets Knows look up a string_view without
// making a string.
const std::map<std::string, Builder, std::less<>>& Builders() {
    static const std::map<std::string, Builder, std::less<>> builders{
        {"flower",
         [](GameObject* p, const JsonValue& j) {
             return FlowerOf<Target>(p, At(j), Json::GetBool(j, "timer"),
                                     Json::GetString(j, "name", "Flower"), 0);
         }},
        {"moving_flower",
         [](GameObject* p, const JsonValue& j) {
             // Moving and swinging flowers have fixed names and a default speed of 2; the plain
             // flower alone can be named from the JSON.
             return FlowerOf<MovingTarget>(p, At(j), Json::GetBool(j, "timer"), "MovingFlower",
                                           Json::GetFloat(j, "speed", 2));
         }},
        {"swinging_flower",
         [](GameObject* p, const JsonValue& j) {
             return FlowerOf<ConstantMovingTarget>(p, At(j), Json::GetBool(j, "timer"), "SwingingFlower",
                                                   Json::GetFloat(j, "speed", 2));
         }},
        {"bee", Bee},
        {"shooting_flower", ShootingFlower},
        {"mushroom", Mushroom},
        {"saw", Saw},
        {"rock", Rock},
        {"slammer", Slammer},
        {"fly", Fly},
        {"branch", Branch},
    };
    return builders;
}

}  // namespace

// Scales x and y alike; builders that need a stretched picture overwrite localScale afterwards.
GameObject* SlingPieces::Sprite(GameObject* parent, std::string name, std::string_view picture, Vec2 at,
                                float scale, int order) {
    GameObject* go = Node(parent, std::move(name), at);
    go->transform.localScale = {scale, scale, 1};
    auto* renderer = go->AddComponent<SpriteRenderer>(picture);
    renderer->sortingOrder = order;
    return go;
}

// Makes the same plain flower as the "flower" kind, for callers that have no JSON piece.
GameObject* SlingPieces::Flower(GameObject* parent, Vec2 at, bool timer, std::string name) {
    return FlowerOf<Target>(parent, at, timer, std::move(name), 0);
}

bool SlingPieces::Knows(std::string_view kind) {
    return Builders().count(kind) > 0;
}

// An unknown or missing kind gives null, which the caller has to handle.
GameObject* SlingPieces::Build(GameObject* parent, const JsonValue& piece) {
    const auto& builders = Builders();
    auto it = builders.find(Json::GetString(piece, "kind"));
    return it == builders.end() ? nullptr : it->second(parent, piece);
}

}  // namespace Games::Sling
