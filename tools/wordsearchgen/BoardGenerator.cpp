/*
 * Builds word-search boards from WordNet nouns and returns them as JSON texts in memory; writing
 * them to disk is left to the caller. ReadWordNet first sorts usable nouns by lexicographer file,
 * and its result must be put into the options before Generate runs. Generate then goes level by
 * level, choosing a size step and a theme, and retries BuildBoard until words and filler fit,
 * before ToText serialises the board. One random generator, seeded once, serves all levels, so
 * adding, removing or reordering a draw changes the boards that follow.
 */
#include "wordsearchgen/BoardGenerator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

#include "common/SplitMix.h"
#include "wordnet/WordNet.h"

namespace wordsearchgen {

namespace {

using Random = tools::SplitMix;

// WordNet's lexicographer files by number (the lex_filenum of data.noun).
const std::array<const char*, 29> kLexicographerFiles = {
    "adj.all",         "adj.pert",           "adv.all",
    "noun.Tops",       "noun.act",           "noun.animal",
    "noun.artifact",   "noun.attribute",     "noun.body",
    "noun.cognition",  "noun.communication", "noun.event",
    "noun.feeling",    "noun.food",          "noun.group",
    "noun.location",   "noun.motive",        "noun.object",
    "noun.person",     "noun.phenomenon",    "noun.plant",
    "noun.possession", "noun.process",       "noun.quantity",
    "noun.relation",   "noun.shape",         "noun.state",
    "noun.substance",  "noun.time"};

// One step along a word: {-1, 1} moves to the row above and one column right.
struct Direction {
    int v;  // rows per letter
    int h;  // columns per letter
};

// Across and down first; each size step adds directions.
const std::array<Direction, 8> kDirections = {
    {{0, 1}, {1, 0}, {1, 1}, {-1, 1}, {0, -1}, {-1, 0}, {-1, -1}, {1, -1}}};

// A step applies from firstLevel until the next row's firstLevel. `directions` takes a prefix of
// kDirections, so reordering that table changes which directions the small boards use.
struct Step {
    int size;
    int firstLevel;
    int minWords;
    int maxWords;
    int directions;  // how many of kDirections
};

// Rows must stay in rising firstLevel order, because SizeStep keeps the last one that matches.
// Level 20 falls in the second row: a 6 x 6 grid, four or five words, running across, down or
// diagonally down to the right.
const std::array<Step, 6> kSteps = {{{5, 1, 3, 4, 2},
                                     {6, 13, 4, 5, 3},
                                     {7, 31, 5, 6, 4},
                                     {8, 56, 6, 7, 6},
                                     {9, 91, 7, 9, 8},
                                     {10, 136, 9, 11, 8}}};

// Common English letter weights for the filler, per mille.
const std::array<int, 26> kLetterWeights = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                                            67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1};

// Row and column, counted from 0, are those of the word's first letter, also when it runs
// backwards. The word is in upper case, as in the grid.
struct Placement {
    std::string word;
    int row;
    int col;
    Direction dir;
};

using Grid = std::vector<std::string>;

// Works only for the letters a to z; anything else would be shifted to an unrelated character.
// ReadWordNet keeps only such words.
std::string Upper(std::string word) {
    for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
    return word;
}

std::string Reversed(std::string word) {
    std::reverse(word.begin(), word.end());
    return word;
}

bool Alphabetic(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Every reading of the word in the grid, in any of the eight directions.
int Occurrences(const Grid& grid, const std::string& word) {
    // Tries each cell as a start in each direction. A palindrome would be counted from both ends,
    // which is one reason GoesWith refuses them.
    const int n = static_cast<int>(grid.size());
    const int len = static_cast<int>(word.size());
    int count = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            for (const Direction& d : kDirections) {
                // Checking the last letter's cell is enough, since the cells between lie on a
                // straight line from a start inside the grid. With n = 5, three letters down from
                // row 3 would end at row 5, outside.
                const int er = r + d.v * (len - 1), ec = c + d.h * (len - 1);
                if (er < 0 || er >= n || ec < 0 || ec >= n) continue;
                int i = 0;
                while (i < len && grid[r + d.v * i][c + d.h * i] == word[i]) ++i;
                if (i == len) ++count;
            }
    return count;
}

// A '.' marks an empty cell. Words may cross where their letters agree. The whole path is checked
// before the first letter is written, so a false result leaves the grid unchanged.
bool TryPlace(Grid& grid, const std::string& word, Direction dir, int row, int col) {
    const int n = static_cast<int>(grid.size());
    const int len = static_cast<int>(word.size());
    const int er = row + dir.v * (len - 1), ec = col + dir.h * (len - 1);
    if (er < 0 || er >= n || ec < 0 || ec >= n) return false;
    for (int i = 0; i < len; ++i) {
        const char at = grid[row + dir.v * i][col + dir.h * i];
        if (at != '.' && at != word[i]) return false;
    }
    for (int i = 0; i < len; ++i) grid[row + dir.v * i][col + dir.h * i] = word[i];
    return true;
}

char FillerLetter(Random& random) {
    // Subtracts the weights in turn until the pick falls below zero, so a letter's share follows
    // its weight. A pick of 100 goes to 18 after A, 3 after B and -25 after C, giving 'C'.
    int pick = random.Below(1000);
    for (int i = 0; i < 26; ++i) {
        pick -= kLetterWeights[i];
        if (pick < 0) return static_cast<char>('A' + i);
    }
    return 'E';
}

// No board word may hold another board word, forwards or backwards, nor read the same both ways:
// each must be found exactly once, at its placement.
bool GoesWith(const std::vector<std::string>& chosen, const std::string& word) {
    // A palindrome occurs at least twice by Occurrences' count, so no filler could bring it down
    // to one.
    if (word == Reversed(word)) return false;
    const std::string back = Reversed(word);
    for (const std::string& other : chosen) {
        // Searches both ways round: "PAN" is refused beside "NAPE", which holds it backwards. An
        // equal word is found too, so a board has no duplicates.
        if (other.find(word) != std::string::npos || other.find(back) != std::string::npos) return false;
        if (word.find(other) != std::string::npos || back.find(other) != std::string::npos) return false;
    }
    return true;
}

// Generate sets the category; BuildBoard sets the rest, and only when it succeeds.
struct Board {
    std::string category;
    int size = 0;
    int step = 0;
    Grid grid;
    std::vector<Placement> placements;
};

// Makes one attempt at a whole board: picks and places the words, then looks for a filler that
// adds no second reading. On false the board is untouched and the random generator has moved on,
// so calling again tries something different.
bool BuildBoard(Random& random, const Step& step, int stepIndex, const std::vector<std::string>& pool,
                int wordCount, Board& board) {
    const int n = step.size;
    std::vector<std::string> candidates;
    for (const std::string& word : pool)
        if (static_cast<int>(word.size()) >= 3 && static_cast<int>(word.size()) <= n)
            candidates.push_back(word);
    random.Shuffle(candidates);
    Grid grid(n, std::string(n, '.'));
    std::vector<Placement> placements;
    std::vector<std::string> chosen;
    for (const std::string& lower : candidates) {
        // A candidate that clashes or finds no place is passed over and the next one tried, so the
        // pool needs more words than wordCount to leave some choice.
        if (static_cast<int>(chosen.size()) == wordCount) break;
        const std::string word = Upper(lower);
        if (!GoesWith(chosen, word)) continue;
        bool placed = false;
        for (int attempt = 0; attempt < 60 && !placed; ++attempt) {
            // Only the step's first directions are drawn; on a 5 x 5 board that means across and
            // down.
            const Direction dir = kDirections[random.Below(step.directions)];
            const int row = random.Below(n), col = random.Below(n);
            Grid trial = grid;
            if (!TryPlace(trial, word, dir, row, col)) continue;
            grid = std::move(trial);
            placements.push_back({word, row, col, dir});
            chosen.push_back(word);
            placed = true;
        }
    }
    if (static_cast<int>(chosen.size()) < wordCount) return false;
    // The filler: letters that spell no board word a second time.
    for (int fill = 0; fill < 40; ++fill) {
        // Starts again from the grid without filler, so each of the 40 tries changes only the
        // empty cells and the placed words stay intact.
        Grid filled = grid;
        for (std::string& row : filled)
            for (char& c : row)
                if (c == '.') c = FillerLetter(random);
        // Each placed word already occurs once, so a higher count means an accidental second
        // reading. If the placed letters alone form it, no filler can remove it; the function then
        // returns false and the next call makes a new layout.
        if (std::all_of(chosen.begin(), chosen.end(),
                        [&](const std::string& word) { return Occurrences(filled, word) == 1; })) {
            board.size = n;
            board.step = stepIndex;
            board.grid = std::move(filled);
            board.placements = std::move(placements);
            return true;
        }
    }
    return false;
}

// The ordered JSON type keeps keys in insertion order, so moving these assignments changes the
// bytes of the board files.
std::string ToText(const Board& board) {
    nlohmann::ordered_json root;
    root["category"] = board.category;
    root["rows"] = board.size;
    root["cols"] = board.size;
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    for (const Placement& p : board.placements) words.push_back(p.word);
    root["words"] = words;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const std::string& line : board.grid) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (char c : line) row.push_back(std::string(1, c));
        rows.push_back(row);
    }
    root["boardCharacters"] = rows;
    root["highlights"] = nlohmann::ordered_json::array();
    root["extraWords"] = nlohmann::ordered_json::array();
    // Each inner list of key and value pairs becomes an object. Here h is the column step and v
    // the row step, matching Direction.
    nlohmann::ordered_json placements = nlohmann::ordered_json::array();
    for (const Placement& p : board.placements)
        placements.push_back(
            {{"word", p.word}, {"row", p.row}, {"col", p.col}, {"h", p.dir.h}, {"v", p.dir.v}});
    root["wordPlacements"] = placements;
    root["difficultyIndex"] = board.step;
    return root.dump(2) + "\n";
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. Each
// lexicographer name must be spelled as in kLexicographerFiles, since those names are the keys
// ReadWordNet produces.
const std::vector<Theme>& Themes() {
    static const std::vector<Theme> themes = {{"Animals", "noun.animal"},
                                              {"Food", "noun.food"},
                                              {"Things", "noun.artifact"},
                                              {"The Body", "noun.body"},
                                              {"Plants", "noun.plant"},
                                              {"Time", "noun.time"},
                                              {"Places", "noun.location"},
                                              {"Feelings", "noun.feeling"},
                                              {"Nature", "noun.object"},
                                              {"Materials", "noun.substance"},
                                              {"People", "noun.person"},
                                              {"Shapes", "noun.shape"},
                                              {"Weather and Light", "noun.phenomenon"}};
    return themes;
}

// Level 31 reaches the first three rows but not the fourth, which starts at 56, so the result is
// 2. Levels from 136 on stay at the last step, and levels below 1 give 0.
int SizeStep(int level) {
    int step = 0;
    for (int i = 0; i < static_cast<int>(kSteps.size()); ++i)
        if (level >= kSteps[i].firstLevel) step = i;
    return step;
}

std::string BoardFileName(int level) {
    char name[32];
    // Pads to four digits: level 7 gives "board_0007.json". A level above 9999 simply gets a
    // longer name, which the buffer has room for.
    std::snprintf(name, sizeof name, "board_%04d.json", level);
    return name;
}

// Returns an empty map when the database cannot be loaded, with the reason on stderr. The words in
// each theme stay in lower case and in database order.
std::map<std::string, std::vector<std::string>> ReadWordNet(const std::filesystem::path& folder,
                                                            const std::unordered_set<std::string>& words,
                                                            const std::unordered_set<std::string>& blocked) {
    std::map<std::string, std::vector<std::string>> themes;
    wordnet::Database db;
    std::string error;
    if (!db.Load(folder, error)) {
        std::fprintf(stderr, "WordNet: %s\n", error.c_str());
        return themes;
    }
    // Each noun of the word list joins the theme of its most frequent sense.
    for (const std::string& lemma : db.Lemmas(wordnet::Pos::Noun)) {
        const wordnet::Lemma* entry = db.Find(wordnet::Pos::Noun, lemma);
        if (!entry || entry->taggedSenses <= 0 || !Alphabetic(lemma) || !words.contains(lemma) ||
            blocked.contains(lemma))
            continue;
        // Only the first sense counts, so a noun with senses in several files joins a single
        // theme.
        const wordnet::Synset* synset = db.SynsetAt(wordnet::Pos::Noun, entry->senses.front());
        // The number indexes kLexicographerFiles, so the unset value -1 and numbers past the table
        // must be turned away first.
        if (!synset || synset->lexicographerFile < 0 ||
            synset->lexicographerFile >= static_cast<int>(kLexicographerFiles.size()))
            continue;
        themes[kLexicographerFiles[synset->lexicographerFile]].push_back(lemma);
    }
    return themes;
}

// Levels are built in order from the same generator, so a larger boardCount extends the series
// without changing the earlier boards.
std::vector<File> Generate(const Options& options) {
    Random random(options.seed);
    std::vector<File> files;
    std::string list;
    const auto& themes = Themes();
    for (int level = 1; level <= options.boardCount; ++level) {
        const int stepIndex = SizeStep(level);
        const Step& step = kSteps[stepIndex];
        // Themes repeat in a cycle. With 13 of them, level 14 gives 13 % 13 = 0 and returns to the
        // first.
        const Theme& theme = themes[(level - 1) % themes.size()];
        auto found = options.themeWords.find(theme.lexicographerFile);
        // Taken as a copy, because level 1 thins it out below. A theme without words leaves the
        // pool empty, and no board can be made from it.
        std::vector<std::string> pool =
            found != options.themeWords.end() ? found->second : std::vector<std::string>{};
        // Drawn for level 1 too, although replaced there; skipping that draw would shift the
        // random sequence for all boards.
        int wordCount = random.Between(step.minWords, step.maxWords);
        if (level == 1) {
            // The first board teaches: three short words across and down.
            wordCount = 3;
            // The list only narrows the theme's pool and adds nothing to it. If fewer than three
            // of these words are in the pool, level 1 gets no board.
            const std::vector<std::string> first = {"cat", "dog", "cow", "pig", "hen", "owl", "fox", "bee"};
            std::erase_if(pool, [&](const std::string& word) {
                return std::find(first.begin(), first.end(), word) == first.end();
            });
        }
        Board board;
        board.category = theme.title;
        bool made = false;
        for (int attempt = 0; attempt < 400 && !made; ++attempt)
            made = BuildBoard(random, step, stepIndex, pool, wordCount, board);
        // Later levels keep their numbers, so file names can have gaps; levels.txt names just the
        // boards that were made.
        if (!made) continue;  // a theme too small for its board: that level is left out
        files.push_back({BoardFileName(level), ToText(board)});
        list += BoardFileName(level) + "\n";
    }
    // Added even when no board was made, with an empty text in that case.
    files.push_back({"levels.txt", list});
    return files;
}

}  // namespace wordsearchgen
