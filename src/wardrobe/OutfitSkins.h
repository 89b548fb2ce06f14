/*
 * Defines the known skins and the record of what is worn in six slots. The row list feeds the
 * Skins enum, whose member names IsSkin searches. NiloSkins holds plain strings and does not check
 * them itself, so a name from outside has to go through IsSkin separately. The getters put the rig
 * folder in front of each worn name, and Paths gathers the results by category. The folder names
 * are written out in the getters, in Map and in the default paths, so a renamed folder has to
 * change in all of them.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "app/Enums.h"
#include "platform/system/EnumNames.h"

namespace Nilo::OutfitSkins {

// Every skin of Nilo's rig, by the name the worn skins store: "a_" accessories, "h_" hair, "o_"
// outfits, "s_" shoes, "b_" bags; none is the empty slot. The names bind, the values only order.
#define NILO_OUTFIT_SKINS(M_)            \
    M_(none, 0)                          \
    M_(a_bear_beanie, 1)                 \
    M_(a_bow, 2)                         \
    M_(a_bunny_ears, 3)                  \
    M_(a_cat_beanie, 4)                  \
    M_(a_crystal_rose_hat, 5)            \
    M_(a_elegant_headband, 6)            \
    M_(a_fluffy_beanie, 7)               \
    M_(a_icecream_hat, 8)                \
    M_(a_pancake_hat, 9)                 \
    M_(a_peony, 10)                      \
    M_(a_poo_poo_hat, 11)                \
    M_(a_reindeer_horn, 12)              \
    M_(a_star_pin, 13)                   \
    M_(a_strawberry_beret, 14)           \
    M_(a_strawberry_hairpin, 15)         \
    M_(a_straw_hat, 16)                  \
    M_(a_sunflower, 17)                  \
    M_(a_wide_brimmed, 18)               \
    M_(h_pony_tail, 19)                  \
    M_(h_bun, 20)                        \
    M_(h_fancy_hair, 21)                 \
    M_(h_hime_hair, 22)                  \
    M_(h_mandu_hair, 23)                 \
    M_(h_pigtails, 24)                   \
    M_(h_princess_hair, 25)              \
    M_(h_short_hair, 26)                 \
    M_(h_tiny_pigtails, 27)              \
    M_(o_nilos_outfit, 28)               \
    M_(o_after_school_dress, 29)         \
    M_(o_bunny_set, 30)                  \
    M_(o_velvet_coat, 31)                \
    M_(o_cottagecore_little_girl, 32)    \
    M_(o_crystal_rose_dress, 33)         \
    M_(o_elegant_flower, 34)             \
    M_(o_floral_sleeveless_dress, 35)    \
    M_(o_librarian, 36)                  \
    M_(o_linen_teddy_overalls, 37)       \
    M_(o_striped_sweater, 38)            \
    M_(o_pastel_cherry_dress, 39)        \
    M_(o_watermelon_set, 40)             \
    M_(s_academia_shoes, 41)             \
    M_(s_candy_sneakers, 42)             \
    M_(s_angel_boots, 43)                \
    M_(s_blossom_sandals, 44)            \
    M_(s_bunny_sandal, 45)               \
    M_(s_cherry_boots, 46)               \
    M_(s_cottagecore_shoes, 47)          \
    M_(s_crystal_shoes, 48)              \
    M_(s_nilos_boots, 49)                \
    M_(s_farmer_boots, 50)               \
    M_(s_fluffy_boots, 51)               \
    M_(s_girly_shoes, 52)                \
    M_(s_pinatex_boots, 53)              \
    M_(s_sedge_sandal, 54)               \
    M_(s_brown_sandal, 55)               \
    M_(o_mushroom_coat, 56)              \
    M_(o_luxury_coco, 57)                \
    M_(o_whimsical_garden, 58)           \
    M_(o_ducky_raincoat, 59)             \
    M_(o_fluttering_meadow, 60)          \
    M_(o_merry_go_round, 61)             \
    M_(o_sweet_camelia, 62)              \
    M_(o_sugar_plum, 63)                 \
    M_(o_cute_teddy, 64)                 \
    M_(o_ducky_dress, 65)                \
    M_(o_green_kimono, 66)               \
    M_(o_silky_princess, 67)             \
    M_(o_checks_midi, 68)                \
    M_(o_heart, 69)                      \
    M_(o_purple_sky, 70)                 \
    M_(o_circus_day, 71)                 \
    M_(s_red_shoes, 72)                  \
    M_(s_leather_boots, 73)              \
    M_(s_stray_shoes, 74)                \
    M_(s_ducky_boots, 75)                \
    M_(s_choco_muffin_shoes, 76)         \
    M_(s_sunshine_shoes, 77)             \
    M_(s_camelia_shoes, 78)              \
    M_(s_delight_shoes, 79)              \
    M_(s_cute_slippers, 80)              \
    M_(s_cupcake_slippers, 81)           \
    M_(s_purple_sandals, 82)             \
    M_(s_elegant_princess, 83)           \
    M_(s_indoor_boots, 84)               \
    M_(s_garden_shoes, 85)               \
    M_(s_pink_boots, 86)                 \
    M_(s_red_boots, 87)                  \
    M_(a_mushroom_hat, 88)               \
    M_(a_fedora_hat, 89)                 \
    M_(a_sunflower_beret, 90)            \
    M_(a_ducky_hat, 91)                  \
    M_(a_alice_band, 92)                 \
    M_(a_ribbon_clip, 93)                \
    M_(a_magical_camelia, 94)            \
    M_(a_fox_ears, 95)                   \
    M_(b_apple_basket, 96)               \
    M_(b_basic_clutch, 97)               \
    M_(b_summer_rain, 98)                \
    M_(b_lollipop, 99)                   \
    M_(b_bunny_bag, 100)                 \
    M_(b_painting_brush, 101)            \
    M_(b_strawberry_potli, 102)          \
    M_(b_magic_wand, 103)                \
    M_(b_leather_bag, 104)               \
    M_(a_rainbow_bandana, 105)           \
    M_(a_queen_hat, 106)                 \
    M_(a_ribbon_bow, 107)                \
    M_(a_elegant_blue_hat, 108)          \
    M_(a_artist_cap, 109)                \
    M_(a_hearty_headphone, 110)          \
    M_(a_pink_cat_ears, 111)             \
    M_(a_bunny_hat, 112)                 \
    M_(h_spiral_curl, 113)               \
    M_(h_grazing_hair, 114)              \
    M_(h_bunches_pigtails, 115)          \
    M_(h_turnip_hairstyle, 116)          \
    M_(h_twist, 117)                     \
    M_(h_curly_bob, 118)                 \
    M_(h_chignon_bun, 119)               \
    M_(h_happy_hair, 120)                \
    M_(h_dynamic_hair, 121)              \
    M_(h_rosebud, 122)                   \
    M_(h_classmate, 123)                 \
    M_(h_playful_wave, 124)              \
    M_(a_orchid_dream_halo, 125)         \
    M_(a_blooming_lily, 126)             \
    M_(a_blossom_bliss_headband, 127)    \
    M_(a_faerie_bow, 128)                \
    M_(a_mini_red_hairpin, 129)          \
    M_(a_meow_magic, 130)                \
    M_(a_delicate_beret, 131)            \
    M_(a_blue_melody, 132)               \
    M_(o_purple_orchid_dream, 133)       \
    M_(o_enchanted_petal_dress, 134)     \
    M_(o_morning_glory_ao_dai, 135)      \
    M_(o_muse_in_the_lily_lake, 136)     \
    M_(o_pink_pop_delight, 137)          \
    M_(o_rosy_radiance, 138)             \
    M_(o_spring_conductor, 139)          \
    M_(o_bowtiful_dress, 140)            \
    M_(s_orchid_bloom_ballet_flats, 141) \
    M_(s_bowtiful_dress, 142)            \
    M_(s_maestros_blue_step, 143)        \
    M_(s_rosy_feet, 144)                 \
    M_(s_walking_on_the_lilypad, 145)    \
    M_(s_gumdrop_sneakers, 146)          \
    M_(s_finesse_ankle_booties, 147)     \
    M_(s_dewdrop_delight, 148)
// The list is passed by name and expanded with a row macro supplied from outside, so one new row
// is enough to add a skin. Renaming a row changes the name IsSkin accepts, and worn names stored
// under the old spelling stop matching.
TAMBREL_SAVED_ENUM(Skins, std::int32_t, NILO_OUTFIT_SKINS)

// Whether `name` is exactly the name of a member of Skins.
bool IsSkin(std::string_view name);

// The skins Nilo wears, one skin name per slot; "none" is an empty slot.
struct NiloSkins {
    // The order of these six fields matters, because CreateDefault fills them by position.
    std::string Outfit = "none";
    // A plainly constructed record has "none" here while CreateDefault has pigtails, so it does
    // not count as default.
    std::string Hair = "none";
    // Goes with Category::Shoes and GetShoes, although the field is singular.
    std::string Shoe = "none";
    // Empty in the default look as well, so any other name here makes IsDefault false.
    std::string Head = "none";
    // Nothing ties a name's prefix to its slot: "s_red_shoes" stored here would simply become
    // "hand/s_red_shoes".
    std::string Hand = "none";
    // A slot added after this one would start from its own initializer in CreateDefault and join
    // the comparison by itself, but it would need its own getter, a case in Map and an entry in
    // Paths.
    std::string Bag = "none";

    // Nilo's own outfit, pigtails and boots, nothing else.
    static NiloSkins CreateDefault() {
        // Values go in field order: Outfit, Hair, Shoe, Head, Hand, Bag. All are strings, so two
        // swapped entries would still compile and put a skin in the wrong slot.
        return {"o_nilos_outfit", "h_pigtails", "s_nilos_boots", "none", "none", "none"};
    }
    // All six slots have to match: the default clothes with a bag added give false.
    bool IsDefault() const { return *this == CreateDefault(); }

    // The rig's folder of a category's skins ("clothing/", "hair/", ...); empty for Accessories,
    // None and anything else.
    static std::string Map(Enums::OutfitCategory category);

    // The skin paths of the rig: the slot's folder and the worn name.
    std::string GetOutfit() const { return "clothing/" + Outfit; }
    // An empty slot gives "hair/none" rather than an empty path, so test the field, or compare
    // with that path, to find out whether anything is worn.
    std::string GetHair() const { return "hair/" + Hair; }
    // The folder has to stay the same as the one Map returns for Shoes.
    std::string GetShoes() const { return "shoes/" + Shoe; }
    // Head, hand and bag have no default path below, unlike outfit, hair and shoes.
    std::string GetHead() const { return "head/" + Head; }
    // Built anew on each call, so it follows later changes to the field.
    std::string GetHand() const { return "hand/" + Hand; }
    // "b_lollipop" gives "bag/b_lollipop", and an empty slot gives "bag/none".
    std::string GetBag() const { return "bag/" + Bag; }
    // What the rig draws when a worn skin is missing.
    static std::string GetDefaultOutfit() { return "clothing/o_nilos_outfit"; }
    // Equals GetHair() on the default record but is spelled out separately, so a new default hair
    // has to be changed here and in CreateDefault.
    static std::string GetDefaultHair() { return "hair/h_pigtails"; }
    // Tied to the boots in CreateDefault in the same way.
    static std::string GetDefaultShoes() { return "shoes/s_nilos_boots"; }
    // The six worn paths by category: where a try-on starts before the tried pieces take their slots.
    std::map<Enums::OutfitCategory, std::string> Paths() const {
        using Category = Enums::OutfitCategory;
        // All six keys are present even when a slot is empty, its path then ending in "none". The
        // map sorts by category value, so the order written here has no effect. It is a copy, so
        // replacing entries for a try-on leaves the worn skins unchanged.
        return {{Category::Outfit, GetOutfit()}, {Category::Shoes, GetShoes()}, {Category::Head, GetHead()},
                {Category::Hand, GetHand()},     {Category::Hair, GetHair()},   {Category::Bag, GetBag()}};
    }

    // Compares the six strings exactly, including case; IsDefault relies on it.
    bool operator==(const NiloSkins&) const = default;
};

}  // namespace Nilo::OutfitSkins
