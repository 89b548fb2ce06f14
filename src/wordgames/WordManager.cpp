/*
 * Starts the word-list load from Awake, polls it from Update and answers word lookups. init and
 * allWords are static, so they outlive the scene and a later visit uses the set already loaded.
 */
#include "wordgames/WordManager.h"

#include <system_error>

#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "wordgames/WordFunctions.h"

namespace Nilo {

void WordManager::Awake() {
    Instance = this;
    if (!init) {
        std::error_code error;
        // Returns with init still false, so the next Awake looks for the file again.
        if (!std::filesystem::is_regular_file(wordFile, error)) {
            engine::Log::Error("Word list: there is no word file at " + wordFile.string() +
                               "; no extra words");
            return;
        }
        init = true;
        WordFunctions::LoadWordFile(wordFile);
    }
}

void WordManager::Update() {
    WordFunctions::UpdateWordLoading();
}

void WordManager::OnApplicationQuit() {
    WordFunctions::JoinWorker();
}

bool WordManager::Contains(const std::string& word) {
    return allWords && allWords->contains(engine::Strings::ToLower(word));
}

void WordManager::ResetStatics() {
    WordFunctions::JoinWorker();
    Instance.Reset();
    allWords.reset();
    init = false;
}

}  // namespace Nilo
