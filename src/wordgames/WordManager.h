#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// The word scene's holder of the shared word list: the first word scene of a run starts loading
// it, and every frame it looks whether the set has arrived.
class WordManager : public engine::Component {
public:
    using WordSet = std::unordered_set<std::string>;

    // The word-list file.
    std::filesystem::path wordFile;

    static inline engine::Ref<WordManager> Instance;
    // The lower-case words; null until loaded. Only read after publication, on the main thread.
    static inline std::shared_ptr<const WordSet> allWords;
    // Loading has started in this run (cleared again when it failed, so the next visit retries).
    static inline bool init = false;

    // True when the list has loaded and holds the word in lower case.
    static bool Contains(const std::string& word);

    // Waits for a running load and forgets the list (between tests).
    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
};

}  // namespace Nilo
