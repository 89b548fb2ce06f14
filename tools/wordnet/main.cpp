// The WordNet tool of the word games.
//
//   wordnet_tool dictionary <wordnet folder> <out file> <word list or level folder>...
//       Writes the local dictionary's entries for every word of the lists (one word a line) and of
//       the level files (the "word" texts of every .json file in the folders).
//   wordnet_tool phrases <wordnet folder> <count> [first phrase]
//       Proposes rows for the daily-phrase table ("phrase,definition") from WordNet's multi-word
//       entries, most familiar first. The rows are reviewed by hand before they are checked in.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "WordNet.h"

namespace {

constexpr int kDefinitionsPerMeaning = 3;
// Counts letters only, so an apostrophe is free: "o'clock" has seven characters but six letters.
constexpr std::size_t kLongestWord = 8;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An empty text is false, which drops blank lines. One hyphen, digit or inner space also rules the
// whole text out.
bool AllLetters(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// Walks objects and arrays to any depth and takes the string under each "word" key if it is all
// letters. Plain strings in an array have no key, so a list such as "words": ["CAT"] adds nothing
// by itself. The set removes duplicates, which works across files because words go in lower case.
void CollectWords(const nlohmann::json& node, std::set<std::string>& words) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "word" && it->is_string() && AllLetters(it->get<std::string>()))
                words.insert(Lower(it->get<std::string>()));
            CollectWords(*it, words);
        }
    } else if (node.is_array()) {
        for (const auto& element : node) CollectWords(element, words);
    }
}

// Adds to the words already collected, so several inputs merge into one set. On false, words read
// before the failure stay in the set, and Dictionary gives up without writing.
bool ReadInput(const std::filesystem::path& input, std::set<std::string>& words) {
    if (std::filesystem::is_directory(input)) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(input)) {
            if (file.path().extension() != ".json") continue;
            std::ifstream in(file.path());
            // With the last argument false, a syntax error gives a discarded value instead of an
            // exception, so the file can be named in the message.
            auto json = nlohmann::json::parse(in, nullptr, false);
            if (json.is_discarded()) {
                std::cerr << "wordnet_tool: " << file.path() << " is not JSON\n";
                return false;
            }
            CollectWords(json, words);
        }
        return true;
    }
    std::ifstream in(input);
    if (!in) {
        std::cerr << "wordnet_tool: cannot read " << input << "\n";
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // A line that is not all letters is skipped without a message. Only trailing spaces and
        // carriage returns were trimmed, so a leading space loses the word.
        if (AllLetters(line)) words.insert(Lower(line));
    }
    return true;
}

// Here argc and argv cover just the inputs, not the program's full command line. The set hands the
// words over in alphabetical order, so the same inputs and database give the same file.
int Dictionary(const wordnet::Database& db, const std::filesystem::path& out, int argc, char** argv) {
    std::set<std::string> words;
    for (int i = 0; i < argc; ++i)
        if (!ReadInput(argv[i], words)) return 1;
    std::ostringstream text;
    text << "tambrel-dictionary 1\n";
    // Maps each answer text to the first word that got it. That word's line carries the full
    // answer, and later words with the same text get a short line: if "cat" came first, "cats"
    // becomes "cats", a tab and "=cat". A reference therefore points to an earlier line, never to
    // another reference.
    std::map<std::string, std::string> firstWithAnswer;
    int entries = 0;
    for (const std::string& word : words) {
        const std::string answer = wordnet::Answer(db, word, kDefinitionsPerMeaning);
        if (answer.empty()) continue;
        ++entries;
        auto [it, added] = firstWithAnswer.emplace(answer, word);
        if (added)
            text << word << '\t' << answer << '\n';
        else
            text << word << "\t=" << it->second << '\n';
    }
    std::filesystem::create_directories(out.parent_path());
    // The text goes to a neighbouring file and is renamed over the target, so a write error caught
    // below leaves the previous dictionary in place.
    const auto temporary = out.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream file(temporary, std::ios::binary);
        file << text.str();
        if (!file) {
            std::cerr << "wordnet_tool: cannot write " << temporary << "\n";
            return 1;
        }
    }
    std::filesystem::rename(temporary, out);
    std::cout << entries << " of " << words.size() << " words get an entry in " << out.string() << "\n";
    return 0;
}

// Filters the entries with an underscore, turns them into rows and prints the best `count` of
// them. The first phrase is written with spaces, as in the output, and it only moves a row that
// passed the filters; it cannot add one.
int Phrases(const wordnet::Database& db, int count, const std::string& firstPhrase) {
    struct Row {
        std::string phrase, definition;
        int tagged;
    };
    std::vector<Row> rows;
    std::set<std::string> seen;
    for (wordnet::Pos pos : wordnet::kAllPos)
        for (const std::string& lemma : db.Lemmas(pos)) {
            // A lemma enters `seen` only once accepted, so one turned down as a noun can still
            // qualify as a verb.
            if (lemma.find('_') == std::string::npos || seen.contains(lemma)) continue;
            bool fits = true;
            std::string phrase;
            std::istringstream parts(lemma);
            for (std::string word; std::getline(parts, word, '_');) {
                const auto letters = std::count_if(word.begin(), word.end(),
                                                   [](unsigned char c) { return std::isalpha(c) != 0; });
                // Capitals, digits, hyphens and full stops fail here, and so does the empty piece
                // between two underscores. The letter count below also stops a piece made of
                // apostrophes alone.
                const bool plain =
                    !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) {
                        return (c >= 'a' && c <= 'z') || c == '\'';
                    });
                if (!plain || letters == 0 || static_cast<std::size_t>(letters) > kLongestWord) fits = false;
                phrase += (phrase.empty() ? "" : " ") + word;
            }
            const wordnet::Lemma* entry = db.Find(pos, lemma);
            if (!fits || !entry) continue;
            bool offensive = false;
            // One offensive sense among all of them is enough to drop the phrase, even though only
            // the first sense supplies the definition.
            for (long offset : entry->senses)
                if (const auto* synset = db.SynsetAt(pos, offset); synset && synset->offensive)
                    offensive = true;
            const auto* first = db.SynsetAt(pos, entry->senses.front());
            if (offensive || !first || first->name) continue;
            std::string definition = first->definition;
            if (auto cut = definition.find(';'); cut != std::string::npos) definition.erase(cut);
            while (!definition.empty() && (definition.back() == '.' || definition.back() == ' '))
                definition.pop_back();
            // Rows are printed without quoting, so a comma, a quote or a line break inside the
            // definition would break the two-column format.
            if (definition.empty() || definition.find_first_of(",\"()0123456789:`\r\n") != std::string::npos)
                continue;
            // The definition must not give the phrase away.
            bool tells = false;
            // Compares whole words, with a plain "s" allowed. For "ice cream", a definition with
            // "cream" or "creams" is dropped, while "creamy" passes. Parts under three letters,
            // such as "of", are ignored.
            std::istringstream defined(Lower(definition));
            for (std::string word; defined >> word;)
                for (std::istringstream own(phrase); !tells;) {
                    std::string part;
                    if (!(own >> part)) break;
                    if (part.size() >= 3 && (word == part || word == part + "s")) tells = true;
                }
            if (tells) continue;
            seen.insert(lemma);
            rows.push_back({phrase, definition, entry->taggedSenses});
        }
    // The most familiar first; the chosen first phrase (the tutorial's) before all.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        // An empty first phrase equals no row, so the count alone decides. The stable sort keeps
        // ties in the order they were collected: by part of speech, then file order.
        if ((a.phrase == firstPhrase) != (b.phrase == firstPhrase)) return a.phrase == firstPhrase;
        return a.tagged > b.tagged;
    });
    std::cout << "phrase,definition\n";
    for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i)
        std::cout << rows[i].phrase << ',' << rows[i].definition << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Both modes need a folder and one more argument. Exit code 2 means a wrong call, 1 a failure
    // while working.
    if (argc < 4) {
        std::cerr << "usage: wordnet_tool dictionary <wordnet folder> <out file> <inputs>...\n"
                     "       wordnet_tool phrases <wordnet folder> <count>\n";
        return 2;
    }
    const std::string mode = argv[1];
    wordnet::Database db;
    std::string error;
    if (!db.Load(argv[2], error)) {
        std::cerr << "wordnet_tool: " << error << " (the WordNet database of the package wordnet-base)\n";
        return 1;
    }
    // Skips the program name, mode, folder and output file, leaving the inputs.
    if (mode == "dictionary") return Dictionary(db, argv[3], argc - 4, argv + 4);
    if (mode == "phrases") return Phrases(db, std::stoi(argv[3]), argc > 4 ? argv[4] : "");
    std::cerr << "wordnet_tool: unknown mode " << mode << "\n";
    return 2;
}
