#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/Enums.h"
#include "player/ProductData.h"

// The small records the player profile nests, and the reward bundle every reward travels in.
namespace Nilo::Structs {

// A reward kind is its enum type and its value together: GOLD_NOTES and Hint::Multi (both 1) differ.
using RewardKind = std::variant<Enums::Currency, Enums::Hint, Enums::Songs, Enums::SongSets, Enums::Acorn,
                                Enums::OtherRewards>;

// A reward bundle: parallel lists of kinds and amounts, with the title and description as shown.
struct Prize {
    std::string title;
    std::string description;
    std::vector<RewardKind> type;
    std::vector<int> quantity;

    // Exactly one entry, and it is a song.
    bool IsOnlyPrizeSong() const;

    // One bundle out of several: each kind once, in order of first appearance, its amounts summed.
    // A prize whose lists differ in length is logged and left out. Nothing (and an error line) for
    // no prizes at all.
    static std::optional<Prize> MergePrizes(std::span<const Prize> prizes);

    bool operator==(const Prize&) const = default;
};

// A shop product's authored prize as a bundle: per holder, its hints then its currencies, the k-th
// of them taking the holder's k-th quantity. An entry beyond the quantities is logged and left out.
Prize ConvertToSingleEnumPrize(const ProductData::Prize& product);

struct MainGameData {
    int Level = 0;

    bool operator==(const MainGameData&) const = default;
};

struct OrdinaryBox {
    bool Available = true;
    int Opened = 0;

    bool operator==(const OrdinaryBox&) const = default;
};

struct LuckyBox {
    int Count = 0;   // games won toward the next lucky box
    int Opened = 0;  // lucky boxes opened
    // Opened, and its prize not yet granted and saved: a profile read so gives the box back.
    bool Pending = false;

    // Won games needed per lucky box: 5 for the first four boxes, 10 after.
    int Cadence() const { return Opened < 4 ? 5 : 10; }
    // Count + amount, kept within 0..Cadence().
    void IncreaseCount(int amount);
    void IncreaseOpened(int amount) { Opened += amount; }

    bool operator==(const LuckyBox&) const = default;
};

struct User {
    std::string Username;
    int Age = -1;
    bool OfferedToSave = false;

    bool IsSet() const { return !Username.empty(); }

    bool operator==(const User&) const = default;
};

}  // namespace Nilo::Structs
