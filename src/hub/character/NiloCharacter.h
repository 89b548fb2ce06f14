#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/Skeleton.h"

namespace engine {
class Image;
}  // namespace engine

namespace Nilo {

// Nilo's whole figure, wherever the game shows it: the rig's skin composed from what the player
// wears (or from a try-on), turned left or right, its animation and drawing order.
class NiloCharacter : public engine::Component {
public:
    static constexpr const char* RigFile = "art/nilo/rig.json";
    static constexpr const char* CombinedSkin = "character-combined";

    std::string baseSkin = "skin-base";
    std::vector<std::string> _Animations{"idle", "walk"};
    engine::Ref<engine::Image> _Shadow;  // UI figures
    engine::Ref<engine::SkeletonComponent> skeletonAnimation;
    // The skin last composed ("character-base" and the skins added to it, in order).
    std::optional<engine::SkeletonSkin> characterSkin;
    engine::Vec2 initScale{1, 1};

    // Every enabled figure rebuilds from the worn skins when this is raised.
    static inline engine::Event<> NiloSkinUpdate;

    // Rebuilds the skin from the profile's worn skins, mending names the rig cannot draw.
    void UpdateCharacter();
    static void UpdateSkin();
    // A try-on: the base and every mapped skin path whose name is not "none"; the profile is left.
    void TestSkin(const std::map<Enums::OutfitCategory, std::string>& skins);
    void FlipRight();
    void FlipLeft();
    void SetAnimation(int index);
    void SetSortingOrder(int order);

    // A figure for a UI screen: the rig's layers fill a rectangle of `height` standing at `feet`.
    static NiloCharacter* BuildUi(engine::GameObject* parent, std::string name, engine::Vec2 feet,
                                  float height);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SkeletonComponent* Skeleton();
    void Apply(const engine::SkeletonSkin& composed);
    engine::SkeletonSkin StartSkin() const;

    engine::Subscription skinUpdate_;
    engine::Subscription reload_;
};

}  // namespace Nilo
