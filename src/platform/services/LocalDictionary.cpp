#include "platform/services/LocalDictionary.h"

#include <fstream>
#include <sstream>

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
    return url.starts_with(Host) && (url.size() == Host.size() || url[Host.size()] == '/');
}

void LocalDictionary::Load() {
    state_ = State::Broken;
    std::ifstream in(dataFile_, std::ios::binary);
    if (!in) {
        Log::Error("Dictionary: there is no dictionary data at " + dataFile_.string() +
                   "; every look-up fails");
        return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text_ = std::move(bytes).str();
    std::string_view rest(text_);
    const auto firstEnd = rest.find('\n');
    if (rest.substr(0, firstEnd) != DataHeader) {
        Log::Error("Dictionary: " + dataFile_.string() + " is not dictionary data; every look-up fails");
        text_.clear();
        return;
    }
    rest.remove_prefix(firstEnd + 1);
    int lineNumber = 1;
    while (!rest.empty()) {
        ++lineNumber;
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0 || tab + 1 >= line.size()) {
            Log::Error("Dictionary: line " + std::to_string(lineNumber) + " of " + dataFile_.string() +
                       " is broken; every look-up fails");
            entries_.clear();
            text_.clear();
            return;
        }
        entries_.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    state_ = State::Ready;
}

std::string_view LocalDictionary::Find(std::string_view word) {
    if (state_ == State::Unread) Load();
    if (state_ != State::Ready) return {};
    // An inflected form names its base form's entry ("=base"); one step only.
    for (int step = 0; step < 2; ++step) {
        auto it = entries_.find(word);
        if (it == entries_.end()) return {};
        if (!it->second.starts_with('=')) return it->second;
        word = it->second.substr(1);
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
    if (state_ != State::Ready) return Reply(503, R"({"title":"Service Unavailable"})");
    if (entry.empty()) return Reply(404, R"({"title":"No Definitions Found"})");
    return Reply(200, std::string(entry));
}

}  // namespace engine::services
