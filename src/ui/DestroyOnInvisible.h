#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// Removes its object once no camera sees its renderer any more.
class DestroyOnInvisible : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override { becameInvisible_.Reset(); }

private:
    engine::Subscription becameInvisible_;
};
