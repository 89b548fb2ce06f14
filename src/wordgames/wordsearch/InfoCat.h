#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Text;
}

namespace Vesko::WordSearch {

// The cat beside the board and its speech bubble: praise for found words, a greeting for each
// board after the first, and the lessons' words.
class InfoCat : public engine::Component {
public:
    std::vector<std::string> completments;
    std::vector<std::string> encourgingQuotes;
    engine::Ref<engine::Text> _Text;
    int prevComplement = -1;

    void SetText(const std::string& key);
    void SetText(const std::string& key, const std::vector<std::string>& parameters);
    void SetComplement();
    void SetEncourgingQuote();

protected:
    void Awake() override;
};

}  // namespace Vesko::WordSearch
