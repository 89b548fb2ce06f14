/*
 * Reads WordNet's index, data and exception files into maps per part of speech, and answers a word
 * with its definitions as JSON text. Load has to run first; the look-ups after it leave the
 * database unchanged. Answer gets dictionary forms from BaseForms, their senses from Find and each
 * sense's text from SynsetAt. Offsets are positions within one data file, so they mean something
 * only together with their part of speech.
 */
#include "WordNet.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace wordnet {

namespace {

// Follows the order of Pos, whose values also index parts_, kRules and the names in PosName.
const char* kFileNames[] = {"noun", "verb", "adj", "adv"};

// The ending rules of WordNet's morphology: (ending, replacement) per part of speech.
const std::vector<std::pair<std::string, std::string>> kRules[] = {
    {{"s", ""},
     {"ses", "s"},
     {"xes", "x"},
     {"zes", "z"},
     {"ches", "ch"},
     {"shes", "sh"},
     {"men", "man"},
     {"ies", "y"}},
    {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}},
    {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
    {},
};

// The usage domains whose senses are never shown.
const char* kOffensiveDomains[] = {"obscenity", "vulgarism", "ethnic_slur", "disparagement"};

// Appends to the list, so Load clears it between files. Only a file that cannot be opened is an
// error.
bool ReadLines(const std::filesystem::path& file, std::vector<std::string>& lines, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string line;
    // WordNet's licence text at the top of its files is indented, so the leading space tells it
    // from entries.
    while (std::getline(in, line))
        if (!line.empty() && line[0] != ' ') lines.push_back(line);
    return true;
}

// A gloss of a small cat; "the kitten slept" becomes: a small cat. One that holds only examples
// comes out empty, and Answer passes over it.
std::string Definition(std::string gloss) {
    // Examples follow the definition in double quotes, after "; ".
    if (auto quote = gloss.find('"'); quote != std::string::npos) gloss.erase(quote);
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';')) gloss.pop_back();
    std::size_t start = 0;
    while (start < gloss.size() && gloss[start] == ' ') ++start;
    return gloss.substr(start);
}

// Changes A to Z only, so comparing the result with the input shows whether a word has a capital.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

const char* PosName(Pos pos) {
    static const char* names[] = {"noun", "verb", "adjective", "adverb"};
    return names[static_cast<int>(pos)];
}

// Stops at the first file that cannot be read, with error set; what was loaded before that stays
// in place.
bool Database::Load(const std::filesystem::path& folder, std::string& error) {
    struct Pointer {
        // Both ends are data file offsets: from belongs to the given part, to always to the nouns.
        long from;
        int part;
        long to;
    };
    std::vector<Pointer> usages;
    for (int p = 0; p < 4; ++p) {
        Part& part = parts_[p];
        std::vector<std::string> lines;
        if (!ReadLines(folder / (std::string("index.") + kFileNames[p]), lines, error)) return false;
        for (const std::string& line : lines) {
            std::istringstream in(line);
            std::string lemma, pos;
            int synsets = 0, pointers = 0;
            in >> lemma >> pos >> synsets >> pointers;
            std::string skip;
            // The pointer symbols vary in number and have to be read past to reach the sense
            // counts.
            for (int i = 0; i < pointers; ++i) in >> skip;
            int senses = 0, tagged = 0;
            in >> senses >> tagged;
            Lemma entry;
            entry.taggedSenses = tagged;
            for (long offset = 0; in >> offset;) entry.senses.push_back(offset);
            // The loop above ends on a failed read. If that was not at the end of the line,
            // something other than a number stood there and the entry is dropped.
            if (!in.eof() || entry.senses.empty()) continue;
            order_[p].push_back(lemma);
            part.index.emplace(lemma, std::move(entry));
        }
        lines.clear();
        if (!ReadLines(folder / (std::string("data.") + kFileNames[p]), lines, error)) return false;
        for (const std::string& line : lines) {
            // Without a bar, substr takes the whole line and the definition stays empty.
            const auto bar = line.find(" | ");
            std::istringstream in(line.substr(0, bar));
            long offset = 0;
            std::string lexFile, type, countHex;
            in >> offset >> lexFile >> type >> countHex;
            // WordNet writes the word count in hexadecimal, so 0a means 10 words; the pointer
            // count further on is decimal.
            const int count = static_cast<int>(std::stol(countHex, nullptr, 16));
            Synset synset;
            synset.lexicographerFile = std::atoi(lexFile.c_str());
            for (int i = 0; i < count; ++i) {
                std::string word, lexId;
                in >> word >> lexId;
                // Adjectives can carry a position marker, as in galore(ip), which is not part of
                // the word.
                if (auto marker = word.find('('); marker != std::string::npos) word.erase(marker);
                if (Lower(word) != word) synset.name = true;
                synset.words.push_back(Lower(word));
            }
            int pointers = 0;
            in >> pointers;
            for (int i = 0; i < pointers; ++i) {
                std::string symbol, target, pos, ends;
                in >> symbol >> target >> pos >> ends;
                // Only noted here and resolved after all parts are loaded. The field ends is
                // ignored, so the whole synset is marked even if the pointer concerns one of its
                // words.
                if (symbol == ";u" && pos == "n") usages.push_back({offset, p, std::stol(target)});
            }
            if (bar != std::string::npos) synset.definition = Definition(line.substr(bar + 3));
            part.data.emplace(offset, std::move(synset));
        }
        lines.clear();
        if (!ReadLines(folder / (std::string(kFileNames[p]) + ".exc"), lines, error)) return false;
        for (const std::string& line : lines) {
            std::istringstream in(line);
            // A line gives the inflected form and then one or more bases, as in geese goose.
            std::string inflected, base;
            in >> inflected;
            while (in >> base) part.exceptions[inflected].push_back(base);
        }
    }
    std::unordered_set<long> offensive;
    for (const char* domain : kOffensiveDomains)
        if (const Lemma* lemma = Find(Pos::Noun, domain))
            offensive.insert(lemma->senses.begin(), lemma->senses.end());
    // The entry exists already, because each pointer was noted while its own synset was being
    // stored.
    for (const Pointer& usage : usages)
        if (offensive.contains(usage.to)) parts_[usage.part].data[usage.from].offensive = true;
    return true;
}

const Lemma* Database::Find(Pos pos, const std::string& lemma) const {
    const auto& index = parts_[static_cast<int>(pos)].index;
    auto it = index.find(lemma);
    return it == index.end() ? nullptr : &it->second;
}

const Synset* Database::SynsetAt(Pos pos, long offset) const {
    const auto& data = parts_[static_cast<int>(pos)].data;
    auto it = data.find(offset);
    return it == data.end() ? nullptr : &it->second;
}

// A word that is itself a lemma wins, then the exception list, then the ending rules. For the noun
// boxes, the rule for s gives boxe, which is no lemma, and the rule for xes then gives box.
std::vector<std::string> Database::BaseForms(Pos pos, const std::string& word) const {
    if (Find(pos, word)) return {word};
    std::vector<std::string> bases;
    const Part& part = parts_[static_cast<int>(pos)];
    if (auto it = part.exceptions.find(word); it != part.exceptions.end())
        for (const std::string& base : it->second)
            if (Find(pos, base) && std::find(bases.begin(), bases.end(), base) == bases.end())
                bases.push_back(base);
    if (!bases.empty()) return bases;
    for (const auto& [ending, replacement] : kRules[static_cast<int>(pos)]) {
        if (word.size() <= ending.size() || !word.ends_with(ending)) continue;
        const std::string base = word.substr(0, word.size() - ending.size()) + replacement;
        // The first rule that leads to a known lemma decides. Very short results are refused: ids
        // without its s would leave id.
        if (base.size() >= 3 && Find(pos, base)) return {base};
    }
    return {};
}

std::string Answer(const Database& db, const std::string& word, int definitionsPerMeaning) {
    nlohmann::json meanings = nlohmann::json::array();
    std::string shown;
    // Set when the word is a lemma in some part of speech, and then inflected readings are
    // dropped: meeting is shown as a noun, not also as a form of meet.
    bool direct = false;
    for (Pos pos : kAllPos)
        if (db.Find(pos, word)) direct = true;
    for (Pos pos : kAllPos) {
        for (const std::string& base : db.BaseForms(pos, word)) {
            if (direct && base != word) continue;
            // The first base found becomes the headword, and meanings of other bases are left out,
            // since the answer has room for one word.
            if (shown.empty()) shown = base;
            if (base != shown) continue;
            nlohmann::json definitions = nlohmann::json::array();
            // Find cannot return null here, as BaseForms gives back only lemmas it found in this
            // part of speech.
            for (long offset : db.Find(pos, base)->senses) {
                const Synset* synset = db.SynsetAt(pos, offset);
                if (!synset || synset->offensive || synset->definition.empty()) continue;
                definitions.push_back({{"definition", synset->definition}});
                // Counted after adding, so skipped senses do not use up the limit.
                if (static_cast<int>(definitions.size()) >= definitionsPerMeaning) break;
            }
            if (!definitions.empty())
                meanings.push_back({{"partOfSpeech", PosName(pos)}, {"definitions", std::move(definitions)}});
        }
    }
    // An unknown word and one whose senses are all held back both give an empty string, not an
    // empty array.
    if (meanings.empty()) return {};
    std::string text = shown;
    // WordNet joins the words of a phrase with underscores.
    std::replace(text.begin(), text.end(), '_', ' ');
    nlohmann::json answer = nlohmann::json::array();
    answer.push_back({{"word", text}, {"meanings", std::move(meanings)}});
    return answer.dump();
}

}  // namespace wordnet
