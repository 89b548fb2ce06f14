/*
 * Finds a customer kind's mood pictures, puts together its favourite drink and derives its text
 * keys. Moods and pictures lie in two lists paired by index, so an entry without a partner counts
 * as missing. GetEmotion throws for such a mood, and HasAllEmotions lets a caller check Normal,
 * Happy and Sad beforehand.
 */
#include "teashop/CustomerData.h"

#include <cctype>
#include <stdexcept>

#include "platform/system/EnumNames.h"

namespace Nilo {

const EmotionData& CustomerData::GetEmotion(Emotion emotion) const {
    for (std::size_t i = 0; i < emotions.size() && i < emotionData.size(); ++i)
        if (emotions[i] == emotion) return emotionData[i];
    throw std::invalid_argument("Emotion " + engine::EnumNames<Emotion>::ToName(emotion) + " not found.");
}

bool CustomerData::HasAllEmotions() const {
    for (Emotion e : {Emotion::Normal, Emotion::Happy, Emotion::Sad}) {
        bool found = false;
        for (std::size_t i = 0; i < emotions.size() && i < emotionData.size(); ++i) found |= emotions[i] == e;
        if (!found) return false;
    }
    return true;
}

TeaOrder CustomerData::GetPreferenceTeaOrder() const {
    TeaOrder order;
    order.Tea = preferenceTeaOrderTeaType;
    order.RequiresMilk = preferenceTeaOrderRequiresMilk;
    order.IceAmount = preferenceTeaOrderIceAmount;
    order.Toppings = preferenceTeaOrderTopping;
    return order;
}

void CustomerData::SetKeys() {
    std::string stem;
    // The casts to unsigned char are needed because isspace and tolower are undefined for negative
    // char values.
    for (char c : customerName)
        if (!std::isspace(static_cast<unsigned char>(c)))
            stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    LocalizationNameKey = "customer_" + stem + "_title";
    LocalizationDescriptionKey = "customer_" + stem + "_description";
}

}  // namespace Nilo
