/*
 * Makes crossword levels from a word list by seeded trial. Generate filters the words, draws a
 * base word of the length the level number asks for and gathers the words that its letters can
 * spell; BuildLevel then grows them around the base on a Board. A finished level is moved to row
 * and column 0, put in upper case, hashed into an id and written as JSON. One random stream runs
 * through all levels, so an added, removed or reordered draw alters the levels after it.
 */
#include "levelgen/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "common/SplitMix.h"

namespace levelgen {

namespace {

// PlaceWord checks these limits for crossing words. The base word is placed without a check, which
// holds because its 7 letters at most fit in 10 columns.
constexpr int kMaxRows = 8;
constexpr int kMaxCols = 10;
constexpr int kMinWords = 3;
// Draws of a base word per level, including those that hit a used base. When they run out,
// Generate stops.
constexpr int kBaseTries = 400;

using Random = tools::SplitMix;

using Counts = std::array<int, 26>;

// Takes letters a to z only, since each one indexes the array; Generate calls it after Usable has
// checked the word.
Counts CountsOf(const std::string& word) {
    Counts counts{};
    for (char c : word) ++counts[c - 'a'];
    return counts;
}

// Each wheel letter serves once per word: the wheel of "tea" fits "eat" but not "tee", which needs
// two e's.
bool Fits(const Counts& word, const Counts& wheel) {
    for (int i = 0; i < 26; ++i)
        if (word[i] > wheel[i]) return false;
    return true;
}

// The range of 3 to 7 covers the base lengths that LetterCount asks for.
bool Usable(const std::string& word) {
    if (word.size() < 3 || word.size() > 7) return false;
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// For lower-case input only: the shift would turn an A that is already upper case into an
// exclamation mark.
std::string Upper(std::string word) {
    for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
    return word;
}

// Row and column are those of the first letter, and can be negative until BuildLevel normalises
// them.
struct Placed {
    std::string word;
    bool vertical = false;
    int row = 0;
    int col = 0;
};

// The crossword being built, on open coordinates; normalised when done.
class Board {
public:
    // The flags tell which directions already run through the cell; a crossing has both set.
    struct Cell {
        char letter = 0;
        bool horizontal = false;
        bool vertical = false;
    };

    bool Empty(int r, int c) const { return !cells_.contains({r, c}); }
    char At(int r, int c) const {
        auto it = cells_.find({r, c});
        return it == cells_.end() ? 0 : it->second.letter;
    }

    // Where the word may go across a placed word: each crossing at a shared letter that keeps
    // every other letter clear of its neighbours.
    bool CanPlace(const Placed& p) const {
        const int n = static_cast<int>(p.word.size());
        // (dr, dc) steps along the word and the swapped pair (dc, dr) steps across it, so the same
        // tests serve both directions.
        const int dr = p.vertical ? 1 : 0, dc = p.vertical ? 0 : 1;
        // The cells just before and after the word must be free, or it would run on into other
        // letters: CAT in front of an S would read CATS.
        if (!Empty(p.row - dr, p.col - dc) || !Empty(p.row + dr * n, p.col + dc * n)) return false;
        int crossings = 0;
        for (int i = 0; i < n; ++i) {
            const int r = p.row + dr * i, c = p.col + dc * i;
            auto it = cells_.find({r, c});
            if (it != cells_.end()) {
                if (it->second.letter != p.word[i]) return false;
                // A shared letter counts as a crossing only if its word runs the other way; two
                // words along one line may not overlap.
                if (p.vertical ? it->second.vertical : it->second.horizontal) return false;
                ++crossings;
                continue;
            }
            // A new letter has no neighbour across the word's direction.
            if (!Empty(r + dc, c + dr) || !Empty(r - dc, c - dr)) return false;
        }
        // At least one crossing keeps the board in one piece, and at least one letter must be new.
        return crossings > 0 && crossings < n;
    }

    // Checks nothing itself: words go through CanPlace first, except the base word on the empty
    // board. A crossed cell keeps its letter and gains the second flag.
    void Place(const Placed& p) {
        const int dr = p.vertical ? 1 : 0, dc = p.vertical ? 0 : 1;
        for (int i = 0; i < static_cast<int>(p.word.size()); ++i) {
            Cell& cell = cells_[{p.row + dr * i, p.col + dc * i}];
            cell.letter = p.word[i];
            (p.vertical ? cell.vertical : cell.horizontal) = true;
        }
        placed_.push_back(p);
    }

    // Rows and columns the board would span with the word added.
    std::pair<int, int> SpanWith(const Placed& p) const {
        // Measures without changing the board. With CAT across from (0, 0), TEA down from (0, 2)
        // spans rows 0 to 2 and columns 0 to 2, so the result is 3 by 3.
        int r0 = p.row, c0 = p.col;
        int r1 = p.row + (p.vertical ? static_cast<int>(p.word.size()) - 1 : 0);
        int c1 = p.col + (p.vertical ? 0 : static_cast<int>(p.word.size()) - 1);
        for (const auto& [at, cell] : cells_) {
            r0 = std::min(r0, at.first), r1 = std::max(r1, at.first);
            c0 = std::min(c0, at.second), c1 = std::max(c1, at.second);
        }
        return {r1 - r0 + 1, c1 - c0 + 1};
    }

    const std::vector<Placed>& placed() const { return placed_; }
    const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }

private:
    std::map<std::pair<int, int>, Cell> cells_;
    std::vector<Placed> placed_;
};

// The words and coins lists run in parallel: coins[i] holds the letter positions with a coin in
// words[i], and is empty for a word without one.
struct Level {
    std::string letters;
    std::vector<Placed> words;
    std::vector<std::vector<int>> coins;
    int rows = 0;
    int cols = 0;
};

// The best place for the word: crossing the board, inside the size limits, smallest area, ties
// broken at random.
bool PlaceWord(Board& board, const std::string& word, Random& random) {
    std::vector<std::pair<int, Placed>> options;
    for (const auto& [at, cell] : board.cells())
        for (int i = 0; i < static_cast<int>(word.size()); ++i) {
            if (word[i] != cell.letter) continue;
            for (bool vertical : {false, true}) {
                if (vertical ? cell.vertical : cell.horizontal) continue;
                // Steps back by i so that letter i lands on the crossed cell: the E of TEA, at i =
                // 1, laid down over an E in row 0 starts at row -1.
                Placed p{word, vertical, at.first - (vertical ? i : 0), at.second - (vertical ? 0 : i)};
                if (!board.CanPlace(p)) continue;
                const auto [rows, cols] = board.SpanWith(p);
                if (rows > kMaxRows || cols > kMaxCols) continue;
                // A placement with two crossings is found once from each, so it counts twice in
                // the draw among ties.
                options.emplace_back(rows * cols, p);
            }
        }
    if (options.empty()) return false;
    int best = std::numeric_limits<int>::max();
    for (const auto& option : options) best = std::min(best, option.first);
    std::vector<Placed> bestOnes;
    for (const auto& option : options)
        if (option.first == best) bestOnes.push_back(option.second);
    // Below makes no draw when there is a single best place, so the random stream moves on only
    // for real ties.
    board.Place(bestOnes[random.Below(static_cast<int>(bestOnes.size()))]);
    return true;
}

bool BuildLevel(const std::string& base, const std::vector<std::string>& candidates, int target,
                Random& random, Level& level) {
    // The target is an aim: a level passes with fewer words as long as it has kMinWords, the base
    // included. On failure the level is left untouched.
    Board board;
    board.Place({base, false, 0, 0});
    std::vector<std::string> rest;
    for (const auto& word : candidates)
        if (word != base) rest.push_back(word);
    // Shuffling before a stable sort keeps the random order among words of equal length, which
    // varies the boards.
    random.Shuffle(rest);
    // Longer words first: they hold the board together.
    std::stable_sort(rest.begin(), rest.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const auto& word : rest) {
        if (static_cast<int>(board.placed().size()) >= target) break;
        // The result is ignored on purpose: a word that finds no place is dropped, and is not
        // tried again when the board has grown.
        PlaceWord(board, word, random);
    }
    if (static_cast<int>(board.placed().size()) < kMinWords) return false;

    int r0 = std::numeric_limits<int>::max(), c0 = r0, r1 = std::numeric_limits<int>::min(), c1 = r1;
    for (const auto& [at, cell] : board.cells()) {
        r0 = std::min(r0, at.first), r1 = std::max(r1, at.first);
        c0 = std::min(c0, at.second), c1 = std::max(c1, at.second);
    }
    level.rows = r1 - r0 + 1;
    level.cols = c1 - c0 + 1;
    level.words.clear();
    for (Placed p : board.placed()) {
        p.row -= r0;
        p.col -= c0;
        p.word = Upper(p.word);
        level.words.push_back(p);
    }
    // Has to come before the coins are drawn, as they match the words by index. This order also
    // enters the level's id.
    std::sort(level.words.begin(), level.words.end(), [](const Placed& a, const Placed& b) {
        if (a.word.size() != b.word.size()) return a.word.size() < b.word.size();
        return a.word < b.word;
    });
    // The wheel is exactly the base word's letters, which is why each candidate had to fit the
    // base.
    std::string letters = Upper(base);
    std::vector<char> shuffled(letters.begin(), letters.end());
    random.Shuffle(shuffled);
    level.letters.assign(shuffled.begin(), shuffled.end());
    // About one word in three carries a coin on one of its letters.
    level.coins.clear();
    for (const auto& p : level.words) {
        std::vector<int> coins;
        // The second draw happens only when the first gives 0; the position counts from 0.
        if (random.Below(3) == 0) coins.push_back(random.Below(static_cast<int>(p.word.size())));
        level.coins.push_back(coins);
    }
    return true;
}

// CAT across at the origin gives "CATh0,0;". Coins are left out, so levels that differ only in
// coins share an id.
std::string WordsKey(const Level& level) {
    std::string key;
    for (const auto& p : level.words)
        key += p.word + (p.vertical ? "v" : "h") + std::to_string(p.row) + "," + std::to_string(p.col) + ";";
    return key;
}

std::string LevelText(const Level& level) {
    // The ordered type writes keys in the order they are set here, so moving a line changes the
    // bytes of the files.
    nlohmann::ordered_json root;
    root["id"] = LevelId(level.letters, WordsKey(level));
    root["letters"] = level.letters;
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < level.words.size(); ++i) {
        const Placed& p = level.words[i];
        nlohmann::ordered_json word;
        word["word"] = p.word;
        word["awardCoins"] = !level.coins[i].empty();
        word["vertical"] = p.vertical;
        word["rowIndex"] = p.row;
        word["colIndex"] = p.col;
        word["coinIndices"] = level.coins[i];
        words.push_back(std::move(word));
    }
    root["words"] = std::move(words);
    root["rowCount"] = level.rows;
    root["colCount"] = level.cols;
    return root.dump(2) + "\n";
}

}  // namespace

// Results must stay within the lengths that Usable admits. Level 10 still has 3 letters, level 11
// has 4, and 171 onwards has 7.
int LetterCount(int level) {
    if (level <= 10) return 3;
    if (level <= 40) return 4;
    if (level <= 100) return 5;
    if (level <= 170) return 6;
    return 7;
}

int TargetWords(int level) {
    // Whole-number division adds a word every 40 levels: 39 gives 3, 40 gives 4, 200 gives 8, and
    // 240 would give 9 but is capped.
    return std::min(8, 3 + level / 40);
}

std::string LevelFileName(int level) {
    char name[32];
    // Pads to four digits, so 7 becomes level_0007.json and the names sort in level order up to
    // 9999.
    std::snprintf(name, sizeof name, "level_%04d.json", level);
    return name;
}

std::string LevelId(const std::string& letters, const std::string& wordsKey) {
    // FNV-1a over the content.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : letters + "|" + wordsKey) {
        // The cast keeps a byte above 127 from being sign-extended into the upper bits of the
        // hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    char id[24];
    std::snprintf(id, sizeof id, "wc-%016llx", static_cast<unsigned long long>(hash));
    return id;
}

// Takes the text before the first tab of each line. Lines without a tab, or with nothing before
// it, are skipped, and a last line needs no line end.
std::unordered_set<std::string> DictionaryWords(std::string_view data) {
    std::unordered_set<std::string> words;
    bool header = true;
    while (!data.empty()) {
        const auto end = data.find('\n');
        const std::string_view line = data.substr(0, end);
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
        // True once only, so just the first line is dropped as a heading.
        if (std::exchange(header, false)) continue;
        if (const auto tab = line.find('\t'); tab != std::string_view::npos && tab > 0)
            words.emplace(line.substr(0, tab));
    }
    return words;
}

std::vector<File> Generate(const Options& options) {
    std::vector<std::string> words;
    std::vector<Counts> counts;
    // An empty defined set turns the dictionary rule off. Words and counts grow together, so one
    // index serves both.
    for (const auto& word : options.words)
        if (Usable(word) && !options.blocked.contains(word) &&
            (options.defined.empty() || options.defined.contains(word))) {
            words.push_back(word);
            counts.push_back(CountsOf(word));
        }

    std::vector<File> files;
    // These two are barred as base words from the start, but can still be placed as ordinary
    // words.
    std::set<std::string> usedBases{"act", "cat"};
    std::set<std::string> usedIds;
    Random random(options.seed);
    for (int number = 2; number <= options.levelCount; ++number) {
        const int letters = LetterCount(number);
        std::vector<int> bases;
        for (int i = 0; i < static_cast<int>(words.size()); ++i)
            if (static_cast<int>(words[i].size()) == letters) bases.push_back(i);
        Level level;
        bool made = false;
        for (int attempt = 0; attempt < kBaseTries && !made; ++attempt) {
            const int base = bases[random.Below(static_cast<int>(bases.size()))];
            if (usedBases.contains(words[base])) continue;
            std::vector<std::string> fitting;
            for (int i = 0; i < static_cast<int>(words.size()); ++i)
                if (words[i].size() <= words[base].size() && Fits(counts[i], counts[base]))
                    fitting.push_back(words[i]);
            // The base fits itself, so this asks for at least two other words.
            if (static_cast<int>(fitting.size()) < kMinWords) continue;
            if (!BuildLevel(words[base], fitting, TargetWords(number), random, level)) continue;
            const std::string id = LevelId(level.letters, WordsKey(level));
            if (usedIds.contains(id)) continue;
            // Recorded only on success: a base whose board failed may be drawn again and come out
            // differently with another shuffle.
            usedBases.insert(words[base]);
            usedIds.insert(id);
            made = true;
        }
        // Ending at the first level that cannot be made keeps the numbers free of gaps.
        if (!made) break;
        files.push_back({LevelFileName(number), LevelText(level)});
    }
    // Level 1 is listed although no file is made for it here.
    std::string list = LevelFileName(1) + "\n";
    for (const auto& file : files) list += file.name + "\n";
    files.push_back({"levels.txt", list});
    return files;
}

}  // namespace levelgen
