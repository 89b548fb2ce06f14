#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A graphic's own material: a shader name and its float properties (a grey-out amount, a glow).
class UiMaterial {
public:
    std::string shader;

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0) const;
    bool HasFloat(std::string_view property) const;
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

private:
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
