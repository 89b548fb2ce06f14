#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace wordnet {

// The four parts of speech of the WordNet database files, in the order answers list them.
enum class Pos { Noun, Verb, Adjective, Adverb };
inline constexpr Pos kAllPos[] = {Pos::Noun, Pos::Verb, Pos::Adjective, Pos::Adverb};
const char* PosName(Pos pos);  // "noun", "verb", "adjective", "adverb"

struct Synset {
    std::vector<std::string> words;
    // The definition part of the gloss: its examples (quoted, after "; ") left out.
    std::string definition;
    // Marked as an obscenity, a vulgarism, an ethnic slur or a disparagement.
    bool offensive = false;
    // A name (written with a capital): a person, a place, a genus.
    bool name = false;
    // The lexicographer file the synset comes from (3 is noun.Tops, 5 noun.animal, ...).
    int lexicographerFile = -1;
};

struct Lemma {
    std::vector<long> senses;  // synset offsets, most frequent first
    int taggedSenses = 0;      // how often the lemma was met in the tagged texts
};

// The WordNet 3.0 database as Debian's wordnet-base installs it (index.*, data.*, *.exc).
class Database {
public:
    // False, with the reason in `error`, when a file is missing or unreadable.
    bool Load(const std::filesystem::path& folder, std::string& error);

    const Lemma* Find(Pos pos, const std::string& lemma) const;
    const Synset* SynsetAt(Pos pos, long offset) const;
    // The base forms of a word in one part of speech, as WordNet's morphology finds them: the
    // word itself when it is an entry, else the exception list, else the ending rules (bases of
    // three letters or more).
    std::vector<std::string> BaseForms(Pos pos, const std::string& word) const;
    // Every entry of the part of speech, in file order.
    const std::vector<std::string>& Lemmas(Pos pos) const { return order_[static_cast<int>(pos)]; }

private:
    struct Part {
        std::unordered_map<std::string, Lemma> index;
        std::unordered_map<long, Synset> data;
        std::unordered_map<std::string, std::vector<std::string>> exceptions;
    };
    Part parts_[4];
    std::vector<std::string> order_[4];
};

// The dictionary answer for a word (the JSON array of the public dictionary services, one element
// with "word" and "meanings"); empty when WordNet has no entry for it or any of its base forms.
std::string Answer(const Database& db, const std::string& word, int definitionsPerMeaning);

}  // namespace wordnet
