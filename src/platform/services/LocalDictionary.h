#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Http.h"

namespace engine::services {

// The dictionary service of the word games, answered in-process from a converted data file
// (made from WordNet at build time): GET <Host>/api/v2/entries/en/<word> answers 200 with the
// service's JSON for a known word (an inflected form reads as its base form), 404 for a word it
// lacks, and 503 when the data is missing or broken (logged once; a damaged line is noticed when
// a search meets it, and from then on every look-up fails). The data is read on the first
// look-up; its lines are a word, a tab and the entry (or "=" and the word whose
// entry it shares), the words in byte order.
class LocalDictionary {
public:
    static constexpr std::string_view Host = "http://dictionary.invalid";
    static constexpr std::string_view EntriesPath = "/api/v2/entries/en/";
    static constexpr std::string_view DataHeader = "tambrel-dictionary 1";

    explicit LocalDictionary(std::filesystem::path dataFile) : dataFile_(std::move(dataFile)) {}

    static bool Serves(std::string_view url);
    // The answer to a GET of `url` (one of Serves).
    HttpResponse Answer(std::string_view url);
    // The word's entry, or empty text when there is none; loads the data first.
    std::string_view Find(std::string_view word);
    bool Loaded() const { return state_ == State::Ready; }

private:
    enum class State { Unread, Ready, Broken };
    void Load();
    // A damaged line met by a search: logged, and every later look-up fails.
    void Broken(std::size_t lineStart);

    std::filesystem::path dataFile_;
    State state_ = State::Unread;
    std::string text_;
    std::size_t linesStart_ = 0;
};

}  // namespace engine::services
