#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {

// The listeners of a UI control (a button's click, a slider's value). Listeners are added at run
// time and removed by the id they were given, or all at once; one may remove itself, or destroy
// the control, while it runs. A copied control starts with no listeners: they belong to whoever
// added them to the original.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    ListenerId AddListener(Listener listener) {
        ListenerId id = nextId_++;
        subscriptions_.emplace_back(id, event_.Subscribe(std::move(listener)));
        return id;
    }
    // A listener that stops (and is dropped) once `owner` is destroyed.
    ListenerId AddListener(const Object& owner, Listener listener) {
        return AddListener([life = owner.life(), listener = std::move(listener)](Args... args) {
            if (life->object) listener(args...);
        });
    }
    void RemoveListener(ListenerId id) {
        for (auto it = subscriptions_.begin(); it != subscriptions_.end(); ++it)
            if (it->first == id) {
                subscriptions_.erase(it);  // ends the subscription
                return;
            }
    }
    void RemoveAllListeners() { subscriptions_.clear(); }
    int listenerCount() const { return event_.ListenerCount(); }

    void Invoke(Args... args) const { event_.Raise(args...); }

private:
    Event<Args...> event_;
    std::vector<std::pair<ListenerId, Subscription>> subscriptions_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
