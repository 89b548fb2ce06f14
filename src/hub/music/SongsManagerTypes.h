#pragma once

#include <cstdint>

#include "platform/system/EnumNames.h"

// The kinds the song catalogue tags its records with; SongsManager names them as its own.
namespace Nilo::SongsManagerTypes {

// An authored mood of a song (no rule reads it).
#define NILO_SONG_FEELINGS(M_) \
    M_(Anticipation, 0)        \
    M_(Calming, 1)             \
    M_(Carefree, 2)            \
    M_(Comforting, 3)          \
    M_(Cozy, 4)                \
    M_(Dreamy, 5)              \
    M_(Emotional, 6)           \
    M_(Warm, 7)                \
    M_(Energetic, 8)           \
    M_(Gentle, 9)              \
    M_(Happy, 10)              \
    M_(Imaginative, 11)        \
    M_(Intriguing, 12)         \
    M_(Joyful, 13)             \
    M_(Magical, 14)            \
    M_(Mellow, 15)             \
    M_(Mesmerizing, 16)        \
    M_(Nostalgic, 17)          \
    M_(Peaceful, 18)           \
    M_(Playful, 19)            \
    M_(Reflective, 20)         \
    M_(Refreshing, 21)         \
    M_(Relaxing, 22)           \
    M_(Romantic, 23)           \
    M_(Serene, 24)             \
    M_(Soothing, 25)           \
    M_(Sophisticated, 26)      \
    M_(Stylish, 27)            \
    M_(Sweet, 28)              \
    M_(Thoughtful, 29)         \
    M_(Tranquil, 30)           \
    M_(Uplifting, 31)
TAMBREL_SAVED_ENUM(Feelings, std::int32_t, NILO_SONG_FEELINGS)

// How an album as a whole is unlocked in the studio.
#define NILO_SONG_UNLOCK_TYPE(M_) \
    M_(None, 0)                   \
    M_(Buy, 1)                    \
    M_(Streak, 2)
TAMBREL_SAVED_ENUM(UnlockType, std::int32_t, NILO_SONG_UNLOCK_TYPE)

}  // namespace Nilo::SongsManagerTypes
