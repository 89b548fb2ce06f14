/*
 * Builds a user name from three draws on one shared generator: an index into the adjectives, an
 * index into the nouns, then the number. The two word tables are the only material, so their
 * contents set how long a name can be and which characters it holds. Nothing remembers earlier
 * results, so the same name can come up again.
 */
#include "player/RandomNameGenerator.h"

#include "platform/system/Clock.h"
#include "platform/system/RandomGenerator.h"

namespace Nilo {

// clang-format off
const std::array<std::string_view, 94> RandomNameGenerator::Adjectives{
    "Sweet", "Cute", "Small", "Tiny", "Lovely", "Charm", "Funny", "Happy", "Silly", "Jolly", "Lively",
    "Sunny", "Gentle", "Tender", "Pretty", "Neat", "Plush", "Sassy", "Cheery", "Snug", "Breezy", "Smiley",
    "Perky", "Cuddly", "Curly", "Dandy", "Dinky", "Dizzy", "Peppy", "Peewee", "Perky", "Snazzy", "Spark",
    "Spry", "Squeaky", "Sunny", "Zesty", "Zippy", "Bliss", "Buzzy", "Bubbly", "Fizzy", "Fluffy", "Fuzzy",
    "Snugly", "Swanky", "Twink", "Wiggly", "Wooly", "Wriggly", "Bouncy", "Daisy", "Darling", "Jolly",
    "Squishy", "Squeezy", "Glitzy", "Groovy", "Hugable", "Jaunty", "Jolly", "Joyful", "Peppy", "Rosy",
    "Saucy", "Sassy", "Spunky", "Sunny", "Swishy", "Zingy", "Buzzy", "Dimples", "Peachy", "Pip", "Poppy",
    "Sunny", "Wink", "Witty", "Woozy", "Yummy", "Zingy", "Chirpy", "Chipper", "Comfy", "Dinky", "Perky",
    "Roly-Poly", "Scoop", "Skip", "Squeezy", "Tickle", "Twinkle", "Wiggle", "Yum-Yum",
};

// The size in the type has to follow the list. One word too many does not compile, but one too few
// leaves an empty entry at the end that could be drawn like the rest. Repeats act as weights:
// "Wig" stands here five times, so it comes up in 5 of 270 draws on average. The longest nouns
// have 8 letters and the longest adjective, "Roly-Poly", has 9 characters, so with three digits a
// name reaches at most 20; a longer word raises that limit.
const std::array<std::string_view, 270> RandomNameGenerator::Nouns{
    "Fox", "Moon", "Leaf", "Rain", "Sun", "Tree", "Fish", "Bird", "Rock", "Wave", "Star", "Book", "Heart",
    "Light", "Cloud", "Road", "Hope", "Time", "Dream", "Song", "Snow", "Fire", "Mind", "Joy", "Smile",
    "Echo", "Mist", "Dust", "Sky", "Root", "Wing", "Word", "Rust", "Bloom", "Glow", "Seed", "Fern",
    "Spark", "Whisk", "Whim", "Fate", "Joy", "Jazz", "Path", "Shade", "Glimpse", "Trace", "Charm", "Muse",
    "Gem", "Lark", "Whale", "Lily", "Hawk", "Crown", "Breeze", "Drift", "Blaze", "Ember", "Haze",
    "Serenade", "Zephyr", "Cascade", "Fable", "Meadow", "Petal", "Pulse", "Twist", "Velvet", "Pebble",
    "Horizon", "Luster", "Chorus", "Chalice", "Pulse", "Ripple", "Serenity", "Tide", "Radiance", "Flame",
    "Breeze", "Whisper", "Lullaby", "Majesty", "Mirage", "Goddess", "Fable", "Jubilee", "Saffron", "Ember",
    "Heart", "Paw", "Puppy", "Kitty", "Bunny", "Smile", "Hug", "Joy", "Moo", "Meow", "Muffin", "Snack",
    "Buddy", "Friend", "Charm", "Wiggle", "Wag", "Whisker", "Squish", "Squeak", "Doodle", "Nibble",
    "Pounce", "Cuddle", "Giggle", "Gummy", "Fluff", "Snooze", "Bloom", "Sprout", "Twinkle", "Breeze",
    "Peep", "Squirt", "Silly", "Gleam", "Sniff", "Bounce", "Wiggle", "Wobble", "Glow", "Nuzzle", "Nap",
    "Dream", "Dinky", "Scoop", "Scoop", "Snoozy", "Squeal", "Squirm", "Twirl", "Nudge", "Purr", "Wheeze",
    "Squig", "Boop", "Blush", "Fizz", "Tutu", "Wink", "Nook", "Peek", "Coco", "Jelly", "Buzzy", "Glint",
    "Goo", "Kip", "Wig", "Zip", "Chomp", "Peep", "Nip", "Pip", "Pip", "Pop", "Puff", "Scoop", "Wig", "Wig",
    "Wig", "Wig", "Wham", "Zap", "Zap", "Zoom", "Bop", "Boop", "Cheep", "Chomp", "Dip", "Dip", "Flop",
    "Glop", "Glop", "Huff", "Jig", "Nap", "Nap", "Peep", "Honey", "Bloom", "Sprout", "Cherub", "Nugget",
    "Cookie", "Whiff", "Glimpse", "Bumble", "Petal", "Glimmer", "Dainty", "Glow", "Sniffle", "Waddle",
    "Snuggle", "Whiffle", "Whiff", "Whistle", "Flit", "Flitter", "Flutter", "Glitter", "Twinkle",
    "Squeaky", "Giggle", "Giggles", "Snuggles", "Chuckle", "Flicker", "Nectar", "Pepper", "Trinket",
    "Scoop", "Scoop", "Dusk", "Dawn", "Wink", "Slink", "Slinky", "Doodle", "Noodle", "Kip", "Zip", "Zig",
    "Zag", "Whisk", "Nibble", "Pounce", "Puddle", "Nap", "Purr", "Dream", "Sprinkle", "Jingle", "Tingle",
    "Jingle", "Twinkle", "Jelly", "Gummy", "Marsh", "Ginger", "Peach", "Freckle", "Spice", "Spark",
    "Nudge", "Tiptoe", "Tickle", "Feather", "Fluffy", "Velvet", "Whisker", "Nuzzle", "Breezy", "Whimsy",
    "Bop", "Bliss", "Buzzy", "Daisy",
};
// clang-format on

std::string RandomNameGenerator::GenerateRandomName() {
    // Seeded once: generators seeded per call from the clock would give two taps within one clock
    // tick the same name.
    static engine::RandomGenerator generator(static_cast<int>(engine::Clock::UtcNow().Ticks()));
    // Range leaves out its upper bound, so passing the size gives indices 0 to 93 and stays inside
    // the table. Taking the bound from size() keeps this true when words are added or removed.
    const auto adjective =
        Adjectives[static_cast<std::size_t>(generator.Range(0, static_cast<int>(Adjectives.size())))];
    // Drawn independently of the adjective. Some words are in both tables, so a pair such as
    // "TwinkleTwinkle" is possible.
    const auto noun = Nouns[static_cast<std::size_t>(generator.Range(0, static_cast<int>(Nouns.size())))];
    // The words are string_views into the tables, and operator+ needs a std::string, hence the
    // conversions. Nothing is put between the parts: "Sunny", "Fox" and 42 give "SunnyFox42". The
    // number is not padded, so names end in one to three digits.
    return std::string(adjective) + std::string(noun) + std::to_string(generator.Range(1, 999));
}

}  // namespace Nilo
