#pragma once

#include <string>

#include "app/Enums.h"
#include "hub/music/SongsManagerTypes.h"
#include "player/Item.h"

namespace Nilo {

// One track of the studio.
class Song : public Item {
public:
    std::string Clip;  // audio asset path
    Enums::SongSets _Set = Enums::SongSets::MelodiesOfLife;
    int _SortingOrder = 0;
    bool CanShuffle = true;  // in the music rotation; the player toggles it
    SongsManagerTypes::Feelings SongFeelings = SongsManagerTypes::Feelings::Anticipation;
    // The composer credited in the studio and their pages (either link may be empty).
    std::string _ProducerName;
    std::string _YoutubeURL;
    std::string _SpotifyURL;
    int _Hue = 0;  // hue shift of a featured artist's cassette, in degrees

    // Songs are owned through the profile's owned songs.
    bool ItemIsOwned(const PlayerProfile& profile) const override;
    bool Producer() const { return _Set == Enums::SongSets::FeaturedArtists; }
};

}  // namespace Nilo
