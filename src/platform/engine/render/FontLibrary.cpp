/*
 * Opens fonts through SDL2_ttf and measures characters and joined clusters with them. A request
 * for a face, size and style goes to ChainFor, which lines up the face's font and the fallbacks
 * and caches the chain; Measure picks the first font that has the character and returns its index,
 * which Kerning takes back for the same face, size and style. Scripts whose letters join go
 * through ClusterLength, Cluster and MeasureCluster in that order. When no font opens, the
 * measuring calls answer with estimates.
 */
#include "platform/engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/system/Log.h"

namespace engine {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";

// The order is the preference. With none present the result is empty, which Open treats as no
// font; the error code keeps a failed lookup from throwing.
std::string FirstExisting(std::initializer_list<std::string> paths) {
    std::error_code ec;
    for (auto& p : paths)
        if (std::filesystem::exists(p, ec)) return p;
    return {};
}

std::string Hex(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

bool IsDevanagari(char32_t c) {
    return (c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF);
}
bool IsThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}
// The Thai vowel and tone marks that sit on the letter before them.
bool IsThaiMark(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}
// The zero-width non-joiner and joiner, which steer how the letters around them connect and so
// must stay inside the word.
bool IsJoiner(char32_t c) {
    return c == 0x200C || c == 0x200D;
}

// Writes the lead byte and then six bits per following byte: U+0E01 becomes E0 B8 81.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Owns one open font, at one size and style, and closes it when destroyed.
struct FontLibrary::Loaded {
    TTF_Font* font = nullptr;
    LineMetrics line;
    ~Loaded() {
        if (font) TTF_CloseFont(font);
    }
};

// The font pointers are borrowed from loaded_. Glyph measures hold indexes into this chain's
// fonts, so they mean nothing for another chain.
struct FontLibrary::Chain {
    std::vector<Loaded*> fonts;  // the face first, then the fallbacks that opened
    LineMetrics line;
    // Stays 0 unless no font could be opened.
    float estimatedAdvance = 0;
    std::unordered_map<char32_t, GlyphMeasure> glyphs;
    std::unordered_map<int, GlyphMeasure> clusters;
};

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    // SDL2_ttf may already be running, in which case it is not started again.
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfReady_)
        Log::Warning(std::string("SDL2_ttf did not start (") + TTF_GetError() +
                     "); text uses estimated metrics");
    std::string d = kDejaVu, n = kNoto;
    RegisterFace({"DejaVu Sans", d + "DejaVuSans.ttf", d + "DejaVuSans-Bold.ttf",
                  d + "DejaVuSans-Oblique.ttf", d + "DejaVuSans-BoldOblique.ttf"});
    RegisterFace({"Noto Sans", n + "NotoSans-Regular.ttf", n + "NotoSans-Bold.ttf", n + "NotoSans-Italic.ttf",
                  n + "NotoSans-BoldItalic.ttf"});
    // Latin, Greek, Cyrillic and Vietnamese come with the faces above; these fill the other scripts.
    fallbacks_ = {
        {"DejaVu Sans", d + "DejaVuSans.ttf", d + "DejaVuSans-Bold.ttf", "", ""},
        {"Noto Sans", n + "NotoSans-Regular.ttf", n + "NotoSans-Bold.ttf", "", ""},
        {"Noto Sans Devanagari", n + "NotoSansDevanagari-Regular.ttf", n + "NotoSansDevanagari-Bold.ttf", "",
         "", "Deva"},
        {"Noto Sans Thai", n + "NotoSansThai-Regular.ttf", n + "NotoSansThai-Bold.ttf", "", "", "Thai"},
        {"CJK",
         FirstExisting({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                        "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
                        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                        "/usr/share/fonts/truetype/arphic/uming.ttc"}),
         FirstExisting({"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"}), "", ""},
    };
}

FontLibrary::~FontLibrary() {
    // Chains go first because they point at the fonts that the next line closes.
    chains_.clear();
    loaded_.clear();
}

void FontLibrary::RegisterFace(FontFace face) {
    for (auto& f : faces_)
        if (f.name == face.name) {
            f = std::move(face);
            // Cached chains may use the old files, or may have been built without this face when
            // its name was unknown. Dropping them makes the next request rebuild; fonts already
            // open stay in loaded_ for reuse.
            chains_.clear();
            return;
        }
    faces_.push_back(std::move(face));
    chains_.clear();
}

bool FontLibrary::HasFace(std::string_view name) const {
    for (auto& f : faces_)
        if (f.name == name) return true;
    return false;
}

// Returns the shared font for a file, size and style, or null. The style is part of the key
// because it is set on the font itself, so plain and slanted text from one file need separate
// fonts.
FontLibrary::Loaded* FontLibrary::Open(const std::string& path, int pixelSize, int syntheticStyle) {
    if (!ttfReady_ || path.empty()) return nullptr;
    std::string key = path + '#' + std::to_string(pixelSize) + '#' + std::to_string(syntheticStyle);
    auto it = loaded_.find(key);
    if (it != loaded_.end()) return it->second.get();
    auto loaded = std::make_unique<Loaded>();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) loaded->font = TTF_OpenFont(path.c_str(), pixelSize);
    if (loaded->font) {
        TTF_SetFontStyle(loaded->font, syntheticStyle);
        // SDL2_ttf gives the descent as a negative number, so -5 is stored as 5.
        loaded->line = {static_cast<float>(TTF_FontAscent(loaded->font)),
                        static_cast<float>(-TTF_FontDescent(loaded->font)),
                        static_cast<float>(TTF_FontLineSkip(loaded->font))};
    }
    Loaded* raw = loaded->font ? loaded.get() : nullptr;
    // A failure is remembered as null, so a file that is absent or does not open is tried once per
    // size and style.
    loaded_.emplace(std::move(key), raw ? std::move(loaded) : nullptr);
    return raw;
}

// Builds the chain on first request and returns the cached one later. Sizes below 1 count as 1,
// and the key for bold italic at 24 reads like "Noto Sans#24bi".
FontLibrary::Chain& FontLibrary::ChainFor(std::string_view faceName, int pixelSize, bool bold, bool italic) {
    pixelSize = std::max(1, pixelSize);
    std::string key =
        std::string(faceName) + '#' + std::to_string(pixelSize) + (bold ? "b" : "") + (italic ? "i" : "");
    auto it = chains_.find(key);
    if (it != chains_.end()) return *it->second;

    auto chain = std::make_unique<Chain>();
    // A style without its own file is drawn from the regular file with SDL2_ttf's synthetic style.
    auto add = [&](const FontFace& face) {
        const std::string& styled = bold && italic ? face.boldItalic
                                    : bold         ? face.bold
                                    : italic       ? face.italic
                                                   : face.regular;
        bool own = !styled.empty();
        // A style's own file needs no synthetic style on top, which would thicken or slant it
        // twice. Without a bold italic file, both effects are put on the regular one.
        int synthetic = own ? 0 : (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        if (Loaded* l = Open(own ? styled : face.regular, pixelSize, synthetic)) {
            // Only this script's text reaches the font, so the setting is the font's own.
            if (!face.script.empty()) TTF_SetFontScriptName(l->font, face.script.c_str());
            chain->fonts.push_back(l);
        }
    };
    const FontFace* face = nullptr;
    for (auto& f : faces_)
        if (f.name == faceName) face = &f;
    if (face)
        add(*face);
    else
        Log::Warning("Font face \"" + std::string(faceName) + "\" is not registered; using " +
                     std::string(kDefaultFace));
    // The face may be among the fallbacks too; Open then returns the same font again, and the
    // search for a character stops at the earlier entry.
    for (auto& f : fallbacks_) add(f);

    if (chain->fonts.empty()) {
        if (!warnedNoFont_) {
            warnedNoFont_ = true;
            Log::Warning("No font file could be opened (looked in " + std::string(kDejaVu) + " and " + kNoto +
                         "); text measures with estimated metrics");
        }
        float s = static_cast<float>(pixelSize);
        chain->line = {s * 0.76f, s * 0.24f, s * 1.17f};
        chain->estimatedAdvance = s * 0.55f;
    } else {
        chain->line = chain->fonts.front()->line;
    }
    // The chain is held by pointer, so the returned reference survives further chains being added,
    // but not RegisterFace, which clears them.
    return *chains_.emplace(std::move(key), std::move(chain)).first->second;
}

GlyphMeasure FontLibrary::Measure(std::string_view face, int pixelSize, bool bold, bool italic, char32_t cp) {
    Chain& chain = ChainFor(face, pixelSize, bold, italic);
    auto it = chain.glyphs.find(cp);
    if (it != chain.glyphs.end()) return it->second;
    GlyphMeasure m;
    m.line = chain.line;
    if (chain.fonts.empty()) {
        // A zero-width space only allows a line break and takes no room.
        m.advance = cp == 0x200B ? 0 : chain.estimatedAdvance;
    } else {
        int chosen = -1;
        // The first match wins, so a fallback is used only for what the face lacks.
        for (std::size_t i = 0; i < chain.fonts.size(); ++i)
            if (TTF_GlyphIsProvided32(chain.fonts[i]->font, cp)) {
                chosen = static_cast<int>(i);
                break;
            }
        if (chosen < 0) {
            // Warns once for the library's lifetime, and not for control characters, which are not
            // expected to have a glyph.
            if (!warnedMissingGlyph_ && cp >= 0x20) {
                warnedMissingGlyph_ = true;
                bool cjk = (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
                           (cp >= 0xF900 && cp <= 0xFAFF);
                Log::Warning("No installed font has the character " + Hex(cp) +
                             (cjk ? " (CJK text needs fonts-noto-cjk)" : "") +
                             "; such characters show as boxes");
            }
            chosen = 0;
        }
        Loaded* font = chain.fonts[chosen];
        int minx, maxx, miny, maxy, advance = 0;
        TTF_GlyphMetrics32(font->font, cp, &minx, &maxx, &miny, &maxy, &advance);
        m.advance = static_cast<float>(advance);
        // Line metrics come from the font that has the character, so a character from a taller
        // fallback can report a taller line than the face.
        m.line = font->line;
        m.font = chosen;
    }
    chain.glyphs.emplace(cp, m);
    return m;
}

float FontLibrary::Kerning(std::string_view face, int pixelSize, bool bold, bool italic, int font,
                           char32_t left, char32_t right) {
    Chain& chain = ChainFor(face, pixelSize, bold, italic);
    // Also covers a chain without fonts, where any index is out of range and no kerning applies.
    if (font < 0 || font >= static_cast<int>(chain.fonts.size())) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(chain.fonts[font]->font, left, right));
}

// Counts the characters from this position that must be measured and drawn together; 0 means the
// character stands alone. A Thai letter with two marks gives 3, while a single Devanagari letter
// still gives 1.
std::size_t FontLibrary::ClusterLength(std::u32string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    std::size_t end = at + 1;
    if (IsDevanagari(text[at])) {
        // The whole word: its conjuncts and vowel signs join across letters.
        while (end < text.size() && (IsDevanagari(text[end]) || IsJoiner(text[end]))) ++end;
    } else if (IsThai(text[at]) && !IsThaiMark(text[at]) && text[at] != 0x0E33) {
        // A letter with its marks; lines may break between letters, as Thai has no spaces.
        // Sara am also takes a circle above the letter, so it joins the letter too.
        while (end < text.size() && (IsThaiMark(text[end]) || text[end] == 0x0E33)) ++end;
        if (end == at + 1) return 0;
    } else {
        return 0;
    }
    return end - at;
}

// Gives equal texts the same id, an index into clusters_, so a glyph can carry a number instead of
// a string.
int FontLibrary::Cluster(std::u32string_view text) {
    std::u32string key(text);
    auto it = clusterIds_.find(key);
    if (it != clusterIds_.end()) return it->second;
    std::string utf8;
    for (char32_t c : text) AppendUtf8(utf8, c);
    const int id = static_cast<int>(clusters_.size());
    // The first character is kept because it chooses the font for the whole cluster; an empty text
    // uses a space.
    clusters_.push_back({std::move(utf8), text.empty() ? U' ' : text.front()});
    clusterIds_.emplace(std::move(key), id);
    return id;
}

// An unknown id gives an empty string that lives as long as the program, so returning a reference
// is valid.
const std::string& FontLibrary::ClusterText(int id) const {
    static const std::string none;
    return id >= 0 && id < static_cast<int>(clusters_.size()) ? clusters_[id].utf8 : none;
}

GlyphMeasure FontLibrary::MeasureCluster(std::string_view face, int pixelSize, bool bold, bool italic,
                                         int cluster) {
    if (cluster < 0 || cluster >= static_cast<int>(clusters_.size())) return {};
    Chain& chain = ChainFor(face, pixelSize, bold, italic);
    auto it = chain.clusters.find(cluster);
    if (it != chain.clusters.end()) return it->second;
    // The first character supplies the font and line metrics. Its call to ChainFor finds the chain
    // already cached, so the reference above stays good.
    GlyphMeasure m = Measure(face, pixelSize, bold, italic, clusters_[cluster].first);
    if (!chain.fonts.empty()) {
        int w = 0, h = 0;
        // The run is measured as one string, as joined letters need not be as wide as their sum.
        // If that fails, the first character's advance remains.
        if (TTF_SizeUTF8(chain.fonts[m.font]->font, clusters_[cluster].utf8.c_str(), &w, &h) == 0)
            m.advance = static_cast<float>(w);
    } else {
        // The estimate is for the whole cluster, whatever its length: 8.8 at size 20.
        m.advance = chain.estimatedAdvance * 0.8f;
    }
    chain.clusters.emplace(cluster, m);
    return m;
}

// Asks the regular style at one fixed size, since which characters a font has does not depend on
// its size. Fallbacks count as coverage, and with no fonts the answer is no.
bool FontLibrary::Covers(std::string_view face, char32_t cp) {
    for (Loaded* font : ChainFor(face, 24, false, false).fonts)
        if (TTF_GlyphIsProvided32(font->font, cp)) return true;
    return false;
}

LineMetrics FontLibrary::Metrics(std::string_view face, int pixelSize, bool bold, bool italic) {
    return ChainFor(face, pixelSize, bold, italic).line;
}

// Goes through Measure so that drawing uses the very font the character was measured with. The
// library keeps ownership; the caller must not close it.
TTF_Font* FontLibrary::FontFor(std::string_view face, int pixelSize, bool bold, bool italic, char32_t cp) {
    GlyphMeasure m = Measure(face, pixelSize, bold, italic, cp);
    Chain& chain = ChainFor(face, pixelSize, bold, italic);
    return m.font < static_cast<int>(chain.fonts.size()) ? chain.fonts[m.font]->font : nullptr;
}

}  // namespace engine
