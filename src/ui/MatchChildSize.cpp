#include "ui/MatchChildSize.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/CustomContentSizeFitter.h"

void MatchChildSize::Awake() {
    auto* fitter = GetComponentInChildren<CustomContentSizeFitter>(true);
    if (!fitter) return;
    fitted_ = fitter->onFitComplete.Subscribe([this] {
        auto* own = engine::RectTransform::Of(gameObject());
        if (!own || gameObject()->childCount() == 0) return;
        if (auto* first = engine::RectTransform::Of(gameObject()->GetChild(0)))
            own->SetSizeDelta(first->sizeDelta() + _Excess);
    });
}
