/*
 * Builds and merges reward bundles and counts toward the lucky box. Both bundle builders append to
 * the type and quantity lists in step, so index i of one belongs to index i of the other; an entry
 * or prize that does not fit is logged and left out while the rest goes on.
 */
#include "player/Structs.h"

#include <algorithm>
#include <cstddef>

#include "platform/system/Log.h"

namespace Nilo::Structs {

bool Prize::IsOnlyPrizeSong() const {
    return type.size() == 1 && std::holds_alternative<Enums::Songs>(type[0]);
}

std::optional<Prize> Prize::MergePrizes(std::span<const Prize> prizes) {
    if (prizes.empty()) {
        engine::Log::Error("Prizes array must not be null or empty");
        return std::nullopt;
    }
    Prize merged{"Huge Bundle!", "What an amazing bundle you got!", {}, {}};
    for (const Prize& prize : prizes) {
        // The inner loop reads a quantity for each type, so unequal lists must not get there. When
        // no prize passes, the result is still a titled bundle, with no entries.
        if (prize.type.size() != prize.quantity.size()) {
            engine::Log::Error("Mismatch between type and quantity arrays in prize");
            continue;
        }
        for (std::size_t i = 0; i < prize.type.size(); ++i) {
            // Merging {A 5, B 1} with {A 3} gives {A 8, B 1}: A is found at position 0 and its
            // amount grows there.
            auto known = std::find(merged.type.begin(), merged.type.end(), prize.type[i]);
            if (known == merged.type.end()) {
                merged.type.push_back(prize.type[i]);
                merged.quantity.push_back(prize.quantity[i]);
            } else {
                merged.quantity[static_cast<std::size_t>(known - merged.type.begin())] += prize.quantity[i];
            }
        }
    }
    return merged;
}

Prize ConvertToSingleEnumPrize(const ProductData::Prize& product) {
    Prize prize{product.title, product.description, {}, {}};
    for (const auto& holder : product.types) {
        // Hints and currencies each count their own index into the one quantity list.
        auto take = [&](RewardKind kind, std::size_t index) {
            // With quantities {10, 20}, two hints take 10 and 20, and a currency after them starts
            // over and takes 10 again.
            if (index < holder.quantity.size()) {
                prize.type.push_back(kind);
                prize.quantity.push_back(holder.quantity[index]);
            } else {
                engine::Log::Warning("Product prize \"" + product.title + "\": entry " +
                                     std::to_string(index) + " has no quantity and is left out");
            }
        };
        for (std::size_t i = 0; i < holder.prizeHint.size(); ++i) take(holder.prizeHint[i], i);
        for (std::size_t i = 0; i < holder.prizeCurrency.size(); ++i) take(holder.prizeCurrency[i], i);
    }
    return prize;
}

void LuckyBox::IncreaseCount(int amount) {
    // With Opened at 4 and Count at 9, adding 3 gives 10, not 12: wins beyond the cadence are
    // dropped.
    Count = std::clamp(Count + amount, 0, Cadence());
}

}  // namespace Nilo::Structs
