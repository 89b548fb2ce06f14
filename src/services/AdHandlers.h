#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "services/AdCallbacks.h"

namespace Services::Ads {

// A list of ad-report handlers. Each handler is named by its owner, a scene object or a token
// the caller holds: adding for an owner the list already holds does nothing, removing an owner it
// does not hold does nothing, and a handler whose owner is gone (object destroyed, token
// released) is dropped without being called. Handlers may add and remove during a report. Each
// handler can be tied to one show (AdSession); the one-shot reports of the interstitial list
// reach only the handlers of their show. Main thread only.
template <class... Args>
class AdHandlers {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const engine::Object& owner, Handler handler) {
        Add(&owner, owner.life(), {}, std::move(handler));
    }
    void Add(const std::shared_ptr<void>& token, Handler handler) {
        Add(token.get(), nullptr, token, std::move(handler));
    }
    void Remove(const void* owner) {
        std::erase_if(entries_, [owner](const Entry& e) { return e.key == owner; });
    }
    bool Contains(const void* owner) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [owner](const Entry& e) { return e.key == owner && Alive(e); });
    }
    int Count() const { return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), Alive)); }
    void Clear() { entries_.clear(); }

    // Every live handler, in the order they were added.
    void Invoke(Args... args) {
        Prune();
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (Alive(e) && Holds(e)) e.handler(args...);
    }

    // Handlers added from now on belong to this show; 0: to the next show.
    void SetCurrentSession(AdSession session) { current_ = session; }
    // The handlers waiting for the next show now belong to this one.
    void BindWaiting(AdSession session) {
        for (auto& e : entries_)
            if (e.session == 0) e.session = session;
    }
    // The handlers of this show, each once, and then they are gone.
    void InvokeOnce(AdSession session, Args... args) {
        Prune();
        std::vector<Entry> heard;
        std::erase_if(entries_, [&](const Entry& e) {
            if (e.session != session) return false;
            heard.push_back(e);
            return true;
        });
        for (auto& e : heard)
            if (Alive(e)) e.handler(args...);
    }
    // Forgets the handlers of a show that has ended.
    void DropSession(AdSession session) {
        std::erase_if(entries_, [session](const Entry& e) { return e.session == session; });
    }

private:
    struct Entry {
        const void* key;
        std::shared_ptr<engine::detail::Life> life;  // a scene object's
        std::weak_ptr<void> token;
        AdSession session;
        Handler handler;
    };

    static bool Alive(const Entry& e) { return e.life ? e.life->object != nullptr : !e.token.expired(); }
    // Removed during this report: not called any more.
    bool Holds(const Entry& e) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& o) { return o.key == e.key && o.session == e.session; });
    }
    void Prune() {
        std::erase_if(entries_, [](const Entry& e) { return !Alive(e); });
    }

    void Add(const void* key, std::shared_ptr<engine::detail::Life> life, std::weak_ptr<void> token,
             Handler handler) {
        if (!handler) return;
        Prune();
        if (std::any_of(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; }))
            return;
        entries_.push_back({key, std::move(life), std::move(token), current_, std::move(handler)});
    }

    std::vector<Entry> entries_;
    AdSession current_ = 0;
};

}  // namespace Services::Ads
