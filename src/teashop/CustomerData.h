#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "teashop/ContainerType.h"
#include "teashop/CookingEnums.h"
#include "teashop/TeaOrder.h"

namespace Nilo {

// One mood picture of a customer kind, placed over its body.
struct EmotionData {
    std::string emotionSprite;
    engine::Vec2 emotionPos;
    engine::Vec2 emotionSize{120, 120};
};

// A kind of customer: its look, the day it first comes, and what it likes to order.
struct CustomerData {
    std::string LocalizationNameKey;
    std::string LocalizationDescriptionKey;
    std::string customerName;
    CustomerType type = CustomerType::Human;
    std::string customerSprite;
    engine::Vec2 customerEmotionPos;
    engine::Vec2 customerEmotionSize{120, 120};
    std::string descriptions;
    int unlockDay = 1;

    std::optional<FoodItem> preferenceFoodItem;
    std::string preferenceFoodItemName = "None";
    ContainerType preferenceTeaMain = ContainerType::Tea_Oolong;
    TeaType preferenceTeaOrderTeaType = TeaType::Oolong;
    bool preferenceTeaOrderRequiresMilk = false;
    int preferenceTeaOrderIceAmount = 0;
    std::vector<Topping> preferenceTeaOrderTopping;

    std::vector<Emotion> emotions;
    std::vector<EmotionData> emotionData;

    // The mood's picture; std::invalid_argument "Emotion {0} not found." when the kind lacks it.
    const EmotionData& GetEmotion(Emotion emotion) const;
    bool HasAllEmotions() const;
    // The favourite drink shown in the customer book.
    TeaOrder GetPreferenceTeaOrder() const;
    // "customer_" + the name lower-cased without blanks + "_title" / "_description".
    void SetKeys();
};

}  // namespace Nilo
