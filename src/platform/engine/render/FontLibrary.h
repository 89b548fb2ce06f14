#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

// A font family by name, with a file per style (empty: made from the regular one).
struct FontFace {
    std::string name;
    std::string regular, bold, italic, boldItalic;
    std::string script;  // the four-letter script its text is shaped as ("Deva"); empty: none set
};

struct LineMetrics {
    float ascent = 0, descent = 0, lineSkip = 0;  // descent positive, below the baseline
};

struct GlyphMeasure {
    float advance = 0;
    LineMetrics line;  // of the font that drew the glyph
    int font = 0;      // index in the fallback chain (kerning applies within one font)
};

// Measures text through SDL2_ttf with the fonts of the system's font packages, so both hosts
// measure alike. A character missing from a face is taken from the fallback fonts (Latin,
// Cyrillic, Devanagari, Thai, CJK); what no installed font has is logged once. Without SDL2_ttf
// or any font file, text measures with estimated metrics. Main thread only.
class FontLibrary {
public:
    static FontLibrary& Instance();
    ~FontLibrary();

    static constexpr std::string_view kDefaultFace = "DejaVu Sans";
    static constexpr const char* kDefaultFaceName = "DejaVu Sans";

    // Adds or replaces a face.
    void RegisterFace(FontFace face);
    bool HasFace(std::string_view name) const;

    GlyphMeasure Measure(std::string_view face, int pixelSize, bool bold, bool italic, char32_t cp);
    // Extra advance between two glyphs of the same font (usually negative).
    float Kerning(std::string_view face, int pixelSize, bool bold, bool italic, int font, char32_t left,
                  char32_t right);
    LineMetrics Metrics(std::string_view face, int pixelSize, bool bold, bool italic);
    // Some font of the face or its fallbacks draws the character (false without any font).
    bool Covers(std::string_view face, char32_t cp);

    // Scripts whose letters change shape or order by their neighbours are measured and drawn a
    // cluster at a time, shaped by SDL2_ttf's HarfBuzz: a Devanagari word, or a Thai letter with
    // its marks. The length of the cluster starting at text[at], or 0 for text to lay out a
    // character at a time.
    static std::size_t ClusterLength(std::u32string_view text, std::size_t at);
    // The id of a cluster's text (the same text gives the same id, for the whole run).
    int Cluster(std::u32string_view text);
    const std::string& ClusterText(int id) const;
    // As Measure, for the shaped cluster; the font is the one that has its first character.
    GlyphMeasure MeasureCluster(std::string_view face, int pixelSize, bool bold, bool italic, int cluster);
    // The SDL2_ttf font that draws this character, the one Measure measured it with; null when
    // text only has estimated metrics.
    _TTF_Font* FontFor(std::string_view face, int pixelSize, bool bold, bool italic, char32_t cp);

private:
    FontLibrary();
    struct Loaded;
    struct Chain;
    Chain& ChainFor(std::string_view face, int pixelSize, bool bold, bool italic);
    Loaded* Open(const std::string& path, int pixelSize, int syntheticStyle);

    std::vector<FontFace> faces_;
    std::vector<FontFace> fallbacks_;
    std::unordered_map<std::string, std::unique_ptr<Loaded>> loaded_;
    std::unordered_map<std::string, std::unique_ptr<Chain>> chains_;
    struct ClusterEntry {
        std::string utf8;
        char32_t first = 0;  // the character whose font draws the cluster
    };
    std::vector<ClusterEntry> clusters_;  // by id
    std::unordered_map<std::u32string, int> clusterIds_;
    bool ttfReady_ = false;
    bool warnedNoFont_ = false;
    bool warnedMissingGlyph_ = false;
};

}  // namespace engine
