#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "wordgames/Worker.h"

namespace Nilo {

// Reads the word-list file and builds the lower-case word set, off the main thread. The set is
// the worker's own until it has stopped; only a complete set is handed over.
class LoadExtraWordsWorker : public Worker {
public:
    using WordSet = std::unordered_set<std::string>;

    explicit LoadExtraWordsWorker(std::filesystem::path wordFile) : wordFilePath(std::move(wordFile)) {}

    // Read after Stopped() is true, on the main thread.
    bool complete() const { return complete_; }
    const std::string& failure() const { return failure_; }
    WordSet TakeWords() { return std::move(allWords); }

    // One word per line: carriage returns dropped, surrounding white space trimmed, lower case.
    // Empty lines add nothing.
    static void AddWords(std::string_view text, WordSet& words);

protected:
    void Begin() override;
    void DoWork() override;
    void Failed(std::string what) override { failure_ = std::move(what); }

private:
    std::filesystem::path wordFilePath;
    WordSet allWords;
    bool complete_ = false;
    std::string failure_;
};

}  // namespace Nilo
