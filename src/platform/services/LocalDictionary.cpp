/*
 * Answers dictionary requests from a sorted text held in memory. Answer cuts the word out of the
 * address, decodes it and asks Find, which loads the text on first use and searches it by halving
 * byte ranges, so no index is built. state_ moves from Unread to Ready or Broken, and no code here
 * leads out of Broken. Entries are views into text_; Answer copies the one it sends.
 */
#include "platform/services/LocalDictionary.h"

#include <algorithm>
#include <cstring>

#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace engine::services {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The word of the address, percent-decoded and in lower case; nothing for a broken escape.
bool DecodeWord(std::string_view encoded, std::string& word) {
    word.clear();
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        char c = encoded[i];
        if (c == '%') {
            // A cut-off escape such as "%4" reads as -1 and fails. "%41" gives 4 * 16 + 1 = 65,
            // 'A', which the step below turns into 'a'.
            const int high = i + 1 < encoded.size() ? HexValue(encoded[i + 1]) : -1;
            const int low = i + 2 < encoded.size() ? HexValue(encoded[i + 2]) : -1;
            if (high < 0 || low < 0) return false;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        word.push_back(c);
    }
    return true;
}

HttpResponse Reply(int status, std::string body) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

}  // namespace

bool LocalDictionary::Serves(std::string_view url) {
    // The host must end there or go on with '/', so a longer host name with the same beginning is
    // not served.
    return url.starts_with(Host) && (url.size() == Host.size() || url[Host.size()] == '/');
}

void LocalDictionary::Load() {
    // Set first, so each early return below leaves the look-up failing and the file is not read
    // again.
    state_ = State::Broken;
    auto text = Files::ReadAll(dataFile_);
    if (!text) {
        Log::Error("Dictionary: there is no dictionary data at " + dataFile_.string() +
                   "; every look-up fails");
        return;
    }
    text_ = std::move(*text);
    const auto firstEnd = std::string_view(text_).find('\n');
    // The npos test comes first because back() needs text that is not empty. The closing newline
    // is required so that each search step finds the end of its line.
    if (firstEnd == std::string_view::npos || std::string_view(text_).substr(0, firstEnd) != DataHeader ||
        text_.back() != '\n') {
        Log::Error("Dictionary: " + dataFile_.string() +
                   " is not whole dictionary data; every look-up fails");
        text_.clear();
        return;
    }
    linesStart_ = firstEnd + 1;
    state_ = State::Ready;
}

void LocalDictionary::Broken(std::size_t lineStart) {
    const auto lineNumber =
        1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(lineStart), '\n');
    Log::Error("Dictionary: line " + std::to_string(lineNumber) + " of " + dataFile_.string() +
               " is broken; every look-up fails");
    state_ = State::Broken;
    text_.clear();
}

std::string_view LocalDictionary::Find(std::string_view word) {
    if (state_ == State::Unread) Load();
    if (state_ != State::Ready) return {};
    const std::string_view all(text_);
    // An inflected form names its base form's entry ("=base"); one step only.
    for (int step = 0; step < 2; ++step) {
        // A binary search over the lines, which are in byte order of their words: the range
        // [low, high) always starts at a line's start and ends after a line's end.
        std::size_t low = linesStart_, high = all.size();
        std::string_view entry;
        while (low < high) {
            // Takes the line that holds the middle byte. With the lines "ant", tab, "A" and "bee",
            // tab, "B" after the 21-byte header line, the range is [21, 33): middle 27 gives
            // "bee", and for "ant" high drops to 27; middle 24 then gives the line at 21.
            const std::size_t middle = low + (high - low) / 2;
            const std::size_t previousEnd = middle > 0 ? all.rfind('\n', middle - 1) : std::string_view::npos;
            const std::size_t start =
                previousEnd == std::string_view::npos || previousEnd + 1 < low ? low : previousEnd + 1;
            const std::size_t end = all.find('\n', start);
            const std::size_t tab = all.find('\t', start);
            if (tab == std::string_view::npos || tab >= end || tab == start || tab + 1 >= end) {
                Broken(start);
                return {};
            }
            const std::string_view key = all.substr(start, tab - start);
            if (key == word) {
                entry = all.substr(tab + 1, end - tab - 1);
                break;
            }
            if (key < word)
                low = end + 1;
            else
                high = start;
        }
        if (entry.empty()) return {};
        if (!entry.starts_with('=')) return entry;
        // The second pass looks up the base form; if that is a reference too, the loop ends with
        // no entry.
        word = entry.substr(1);
    }
    return {};
}

HttpResponse LocalDictionary::Answer(std::string_view url) {
    std::string_view path = url.substr(Host.size());
    if (auto query = path.find_first_of("?#"); query != std::string_view::npos) path = path.substr(0, query);
    std::string word;
    if (!path.starts_with(EntriesPath) || !DecodeWord(path.substr(EntriesPath.size()), word) || word.empty())
        return Reply(404, R"({"title":"No Definitions Found"})");
    const std::string_view entry = Find(word);
    // Checked after Find, which may just have loaded the data or met a damaged line; empty text
    // alone would read as an unknown word.
    if (state_ != State::Ready) return Reply(503, R"({"title":"Service Unavailable"})");
    if (entry.empty()) return Reply(404, R"({"title":"No Definitions Found"})");
    return Reply(200, std::string(entry));
}

}  // namespace engine::services
