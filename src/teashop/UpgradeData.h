#pragma once

#include <array>
#include <string>
#include <vector>

#include "teashop/ContainerType.h"

namespace Nilo {

// One piece of the kitchen's equipment: the day it unlocks, and per level its price in gold
// notes, its pictures and its texts. The waffle iron adds its cooking times, the teas their
// servings per fill.
struct UpgradeData {
    enum class Kind { Plain, CookingMachine, Tea };

    std::vector<std::string> itemName;
    ContainerType type = ContainerType::Cups;
    // The picture the unlock popup shows.
    std::string unlockedUIObj;
    // One picture per level: their count is the number of levels.
    std::vector<std::string> upgradeSprites;
    std::vector<std::string> orderSprites;
    std::vector<std::string> upgradeSpritesInWindow;
    std::vector<std::string> descriptions;
    // Entry L is the price of going up to level L; entry 0 is never charged.
    std::vector<int> upgradeCosts;
    int unlockDay = 1;
    std::vector<std::string> localizationNameKeys;
    std::vector<std::string> localizationDescriptionKeys;

    Kind kind = Kind::Plain;
    // The waffle iron, seconds per level.
    std::vector<float> CookingTime, SafeTime, BurnTime;
    // The teas: servings per fill, per level.
    std::vector<int> TeaCounter;
    std::string UpgradeDescription;
    // The tea gauge's height with n servings left (entry n; one more entry than the most servings).
    std::vector<float> teaScales;
    // Where a counter's pieces sit at each level.
    std::vector<std::array<float, 2>> spawnPositions;
    // Seconds a tea or food counter takes to fill again.
    float refillSeconds = 5;

    int Levels() const { return static_cast<int>(upgradeSprites.size()); }
    int GetUnlockDay() const { return unlockDay; }
    // Keys "<type in lower case>_<i>_title" and "..._description", one per item name.
    void SetKeys();
    // The descriptions with a blank for every item name that has none.
    std::vector<std::string> CreateDescriptionStrings() const;
};

}  // namespace Nilo
