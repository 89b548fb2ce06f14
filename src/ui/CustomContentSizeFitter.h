#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/ui/ContentSizeFitter.h"

// A size fitter that says when it has fitted, after each of its two passes.
class CustomContentSizeFitter : public engine::ContentSizeFitter {
public:
    engine::Event<> onFitComplete;

    void SetLayoutHorizontal() override {
        ContentSizeFitter::SetLayoutHorizontal();
        onFitComplete.Raise();
    }
    void SetLayoutVertical() override {
        ContentSizeFitter::SetLayoutVertical();
        onFitComplete.Raise();
    }
    void InvokeCallback() { onFitComplete.Raise(); }
};
