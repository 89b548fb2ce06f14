#pragma once

namespace engine {
class GameObject;
}

namespace Nilo {

// The tea-shop day screen: the shop with its three seats, the counter of containers and the
// tray, the heart bar, the start, pause, intro and lose panels, the upgrade window and the
// unlock popup, with the day's managers on its root.
class TeaShopScreen {
public:
    static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace Nilo
