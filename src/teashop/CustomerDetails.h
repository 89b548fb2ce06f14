#pragma once

#include <memory>
#include <variant>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "teashop/CustomerData.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Nilo {

// One page of the customer book: a kind's name, picture, story and favourite order.
class CustomerPanel : public engine::Component {
public:
    engine::Ref<engine::Text> _NameTitle, _AboutTitle, _NameText, _AboutText;
    engine::Ref<engine::Image> _CustomerIcon, _CustomerEmotion;
    engine::Ref<engine::RectTransform> _FavoritesContainer;

    // Not met yet: grey texts and a dark silhouette without a face.
    void SetLocked();
};

// The customer book: every kind of customer by the day it first comes.
class CustomerDetails : public engine::Component {
public:
    engine::Prefab _CusomterPanel;
    engine::Ref<engine::RectTransform> _Container;

    using Favourite = std::variant<std::monostate, FoodItem, TeaOrder>;
    void CreateFavourites(const Favourite& item, engine::RectTransform& container);

    // The book over `parent`, with its close button; the list is built when it starts.
    static engine::GameObject* Build(engine::GameObject* parent);
    static engine::GameObject* BuildPanel(engine::GameObject* parent);

protected:
    void Start() override;
};

}  // namespace Nilo
