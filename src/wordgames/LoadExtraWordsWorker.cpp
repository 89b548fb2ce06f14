/*
 * Reads the whole word file and turns it into a set of lower-case words. DoWork ends with
 * complete_ set and a stop request; an unreadable file throws before that, so complete_ stays
 * false.
 */
#include "wordgames/LoadExtraWordsWorker.h"

#include <stdexcept>

#include "platform/system/Files.h"

namespace Nilo {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

void LoadExtraWordsWorker::AddWords(std::string_view text, WordSet& words) {
    std::string word;
    std::size_t start = 0;
    // "Sun\r\nsea\n" gives sun and sea: after the last newline start equals the size, the line is
    // empty and start moves past the end.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;

        std::size_t first = 0, last = line.size();
        while (first < last && IsSpace(line[first])) ++first;
        while (last > first && IsSpace(line[last - 1])) --last;
        if (first == last) continue;
        word.clear();
        for (char c : line.substr(first, last - first)) {
            if (c == '\r') continue;
            word.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
        words.insert(word);
        if (end == text.size()) break;
    }
}

void LoadExtraWordsWorker::Begin() {
    allWords = WordSet();
}

void LoadExtraWordsWorker::DoWork() {
    auto text = engine::Files::ReadAll(wordFilePath);
    if (!text) throw std::runtime_error("cannot read " + wordFilePath.string());
    // One word per 8 bytes is only an estimate; a wrong one costs rehashing or memory, not words.
    allWords.reserve(text->size() / 8);
    AddWords(*text, allWords);
    complete_ = true;
    Stop();
}

}  // namespace Nilo
