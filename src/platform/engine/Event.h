#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventSlots {
    virtual ~EventSlots() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Ends one subscription when it goes (or on Reset). Copying gives an empty subscription, so a
// copied component does not share its original's listeners.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventSlots> slots, std::uint64_t id)
        : slots_(std::move(slots)), id_(id) {}
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription& other) {
        if (this != &other) Reset();
        return *this;
    }
    Subscription(Subscription&& o) noexcept : slots_(std::move(o.slots_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            slots_ = std::move(o.slots_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto slots = slots_.lock(); slots && id_) slots->Remove(id_);
        slots_.reset();
        id_ = 0;
    }
    bool IsActive() const { return id_ != 0 && !slots_.expired(); }

private:
    std::weak_ptr<detail::EventSlots> slots_;
    std::uint64_t id_ = 0;
};

// A multicast event raised on the main thread, listeners called in subscription order. A listener
// removed during a raise is not called afterwards; one added during a raise waits for the next.
// Copying an event gives a new event with no listeners.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        auto id = slots_->Add(std::move(listener));
        return Subscription(slots_, id);
    }
    // For listeners that live as long as the event (statics, tests): no handle to keep.
    void SubscribeForever(Listener listener) { slots_->Add(std::move(listener)); }

    void Raise(Args... args) const {
        auto slots = slots_;  // a listener may destroy the owner of this event
        const std::size_t count = slots->entries.size();
        ++slots->raising;
        for (std::size_t i = 0; i < count && i < slots->entries.size(); ++i) {
            if (!slots->entries[i].listener) continue;
            auto listener = slots->entries[i].listener;  // survives its own removal
            listener(args...);
        }
        if (--slots->raising == 0) slots->Compact();
    }
    void operator()(Args... args) const { Raise(args...); }

    void Clear() {
        for (auto& e : slots_->entries) e.listener = nullptr;
        if (slots_->raising == 0) slots_->Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (auto& e : slots_->entries) n += e.listener ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener listener;
    };
    struct Slots final : detail::EventSlots {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        int raising = 0;

        std::uint64_t Add(Listener l) {
            entries.push_back({nextId, std::move(l)});
            return nextId++;
        }
        void Remove(std::uint64_t id) override {
            for (auto& e : entries)
                if (e.id == id) e.listener = nullptr;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return !e.listener; });
        }
    };
    std::shared_ptr<Slots> slots_;
};

// The few events raised off the main thread. Listeners run on the raising thread, outside the lock.
template <class... Args>
class ThreadSafeEvent {
public:
    using Listener = std::function<void(Args...)>;

    ThreadSafeEvent() : slots_(std::make_shared<Slots>()) {}
    ThreadSafeEvent(const ThreadSafeEvent&) = delete;
    ThreadSafeEvent& operator=(const ThreadSafeEvent&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        std::lock_guard lock(slots_->mutex);
        auto id = slots_->nextId++;
        slots_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return Subscription(slots_, id);
    }

    void Raise(Args... args) const {
        std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> snapshot;
        {
            std::lock_guard lock(slots_->mutex);
            snapshot = slots_->entries;
        }
        for (auto& [id, listener] : snapshot)
            if (slots_->Contains(id)) (*listener)(args...);
    }

private:
    struct Slots final : detail::EventSlots {
        mutable std::mutex mutex;
        std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> entries;
        std::uint64_t nextId = 1;

        void Remove(std::uint64_t id) override {
            std::lock_guard lock(mutex);
            std::erase_if(entries, [id](auto& e) { return e.first == id; });
        }
        bool Contains(std::uint64_t id) const {
            std::lock_guard lock(mutex);
            for (auto& e : entries)
                if (e.first == id) return true;
            return false;
        }
    };
    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
