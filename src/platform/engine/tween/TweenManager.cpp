/*
 * Owns the tweens in reusable slots and drives the root ones once per tween phase. Handles find a
 * tween by slot and serial, while two lists of plain pointers, for scaled and unscaled time, say
 * which ones to advance. Killing marks a tween and queues its slot; the memory goes in Sweep,
 * after the lists have dropped their pointers. This lets callbacks make and kill tweens while the
 * lists are being walked.
 */
#include "platform/engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/SequenceTween.h"
#include "platform/system/Assert.h"
#include "platform/system/Log.h"

namespace engine {
namespace {
// Handles carry a serial unique for the whole run, so a handle kept from an earlier engine, or
// from a tween whose slot was reused, never reaches another tween.
std::uint64_t g_nextSerial = 1;
// The same seed for each new manager makes its random draws start out the same way.
constexpr std::uint32_t kDefaultSeed = 0x5eed7ea5u;
}  // namespace

TweenManager::TweenManager() : random_(kDefaultSeed) {}
TweenManager::~TweenManager() = default;

// For callers that need a manager; Find below is for those that must cope with having no engine.
TweenManager& TweenManager::Current() {
    return Engine::Current().Module<TweenManager>();
}

TweenManager* TweenManager::Find() {
    return Engine::Exists() ? Engine::Current().FindModule<TweenManager>() : nullptr;
}

TweenHandle TweenManager::Add(std::unique_ptr<TweenCore> tween) {
    TAMBREL_ASSERT(MainThread::IsMainThread(), "tweens and delayed calls are made on the main thread only");
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // A reused slot gets a new serial, so handles to its former tween stop matching.
    slot.serial = g_nextSerial++;
    slot.tween = std::move(tween);
    // The tween remembers its slot so that Kill can queue it without a search.
    slot.tween->slot = index;
    ListOf(*slot.tween).push_back(slot.tween.get());
    return TweenHandle(index, slot.serial);
}

TweenCore* TweenManager::Find(const TweenHandle& handle) const {
    // Serial 0 marks a default-made handle; real serials start at 1.
    if (handle.serial_ == 0 || handle.slot_ >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.slot_];
    if (slot.serial != handle.serial_ || !slot.tween || slot.tween->killed) return nullptr;
    return slot.tween.get();
}

void TweenManager::Kill(TweenCore& tween, bool silently) {
    if (tween.killed) return;
    // Set before children and callback are touched, so a second Kill from inside OnKill returns at
    // once.
    tween.killed = true;
    // Children die silently with their sequence. As the sequence is already marked, each child
    // killed here passes the test below and is queued too.
    tween.ForEachChild([this](TweenCore& child) {
        if (child.killed)
            doomed_.push_back(child.slot);  // died alone earlier; its sequence kept it till now
        else
            Kill(child, true);
    });
    // A nested tween stays with its sequence (which still points at it) until the sequence goes.
    if (!tween.parent || tween.parent->killed) doomed_.push_back(tween.slot);
    // Comes last, when the tween already reads as inactive through its handles.
    if (!silently) tween.Fire(tween.onKill);
}

// Clears the entry instead of erasing it, since AdvanceList may be walking the list by index. The
// search runs from the back, where newly added tweens are.
void TweenManager::Unlist(TweenCore& tween) {
    auto& list = ListOf(tween);
    auto it = std::find(list.rbegin(), list.rend(), &tween);
    if (it != list.rend()) *it = nullptr;
}

void TweenManager::SetUnscaled(TweenCore& tween, bool unscaled) {
    if (tween.unscaled == unscaled) return;
    // A nested tween is in neither list, so changing the flag is enough.
    if (tween.parent) {
        tween.unscaled = unscaled;
        return;
    }
    // Must come before the flag changes, because the flag selects the list to search.
    Unlist(tween);
    tween.unscaled = unscaled;
    ListOf(tween).push_back(&tween);
}

// From here on the sequence supplies the time; staying listed would advance the tween twice. Its
// slot still owns it.
void TweenManager::Nest(TweenCore& tween, SequenceTween& sequence) {
    Unlist(tween);
    tween.parent = &sequence;
}

void TweenManager::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    AdvanceList(scaled_, Time::deltaTime());
    AdvanceList(unscaled_, Time::unscaledDeltaTime());
    // Both lists after both runs: a callback of one list may kill a tween of the other.
    auto gone = [](const TweenCore* t) { return !t || t->killed; };
    std::erase_if(scaled_, gone);
    std::erase_if(unscaled_, gone);
    // Runs after the lists are cleaned, so no list entry points at a freed tween. Kills made
    // outside the phase are also freed here.
    Sweep();
}

void TweenManager::AdvanceList(std::vector<TweenCore*>& list, double dt) {
    // Tweens made on the way wait for the next frame.
    const std::size_t count = list.size();
    // Walks by index because a callback may add to the list and move its storage. With 5 tweens at
    // the start, a sixth made on the way is not reached.
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = list[i];
        if (!tween || tween->killed) continue;
        try {
            tween->Advance(dt);
        } catch (const std::exception& e) {
            Log::Error(std::string("A tween was stopped: reading or writing its property threw: ") +
                       e.what());
            // Killed silently, so one failing property stops its own tween and the others still
            // advance.
            Kill(*tween, true);
        } catch (...) {
            Log::Error("A tween was stopped: reading or writing its property threw");
            Kill(*tween, true);
        }
    }
}

void TweenManager::Sweep() {
    for (std::uint32_t index : doomed_) {
        Slot& slot = slots_[index];
        // An index queued twice is freed once, so free_ cannot hand the same slot to two tweens.
        if (!slot.tween) continue;
        slot.tween.reset();
        // Serial 0 matches no handle while the slot is empty.
        slot.serial = 0;
        free_.push_back(index);
    }
    doomed_.clear();
}

void TweenManager::OnObjectsDestroyed() {
    // Nested tweens are tested too, so one can die while its sequence plays on. Silent kills run
    // no OnKill, which could otherwise add slots during this loop.
    for (auto& slot : slots_)
        if (slot.tween && !slot.tween->killed && slot.tween->TargetGone()) Kill(*slot.tween, true);
}

void TweenManager::OnShutdown() {
    // Roots are enough, since Kill takes the children along.
    for (auto& slot : slots_)
        if (slot.tween && !slot.tween->killed && !slot.tween->parent) Kill(*slot.tween, true);
    // The lists are emptied first because Sweep frees the tweens they point at.
    scaled_.clear();
    unscaled_.clear();
    Sweep();
}

// Shared by the bulk calls; tweens inside sequences are left out, as their sequence controls them.
int TweenManager::ForEachRoot(const std::function<bool(const TweenCore&)>& match,
                              const std::function<void(TweenCore&)>& act) {
    // Handles first: the callbacks run on the way may make or kill tweens.
    std::vector<TweenHandle> found;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.tween && !slot.tween->killed && !slot.tween->parent && match(*slot.tween))
            found.push_back(TweenHandle(i, slot.serial));
    }
    int count = 0;
    // Each handle is looked up again just before use. If three match and the first one's callback
    // kills the third, two are acted on and 2 is returned.
    for (const TweenHandle& handle : found)
        if (TweenCore* tween = Find(handle)) {
            act(*tween);
            ++count;
        }
    return count;
}

namespace {
auto Ending(TweenManager& manager, bool complete) {
    return [&manager, complete](TweenCore& tween) {
        if (complete) tween.Complete();
        // Does nothing if completing already killed the tween, so OnKill is sent once.
        manager.Kill(tween, false);
    };
}
auto OfTarget(const TweenTarget& target) {
    // Holds the target by reference, so the matcher must not outlive the call it is passed to.
    return [&target](const TweenCore& t) { return target.Is(t.target()); };
}
auto OfId(std::string_view id) {
    // A tween without an id does not match, even when the id asked for is empty.
    return [id](const TweenCore& t) { return !t.id.empty() && t.id == id; };
}
bool Any(const TweenCore&) {
    return true;
}
void CompleteOne(TweenCore& tween) {
    tween.Complete();
}
}  // namespace

int TweenManager::KillAll() {
    return ForEachRoot(Any, Ending(*this, false));
}
int TweenManager::KillAll(const TweenTarget& target, bool complete) {
    return ForEachRoot(OfTarget(target), Ending(*this, complete));
}
int TweenManager::KillById(std::string_view id, bool complete) {
    return ForEachRoot(OfId(id), Ending(*this, complete));
}
int TweenManager::CompleteAll() {
    // Endless and already completed tweens are counted although Complete leaves them as they are.
    return ForEachRoot(Any, CompleteOne);
}
int TweenManager::CompleteAll(const TweenTarget& target) {
    return ForEachRoot(OfTarget(target), CompleteOne);
}
int TweenManager::CompleteById(std::string_view id) {
    return ForEachRoot(OfId(id), CompleteOne);
}

// Paused tweens, and finished ones kept with auto-kill off, count as well. A target moved only
// from inside a sequence gives false, unless the sequence itself is bound to it.
bool TweenManager::IsTweening(const TweenTarget& target) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) {
        return s.tween && !s.tween->killed && !s.tween->parent && target.Is(s.tween->target());
    });
}

// A sequence counts as one, whatever it holds.
int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) {
        return s.tween && !s.tween->killed && !s.tween->parent;
    }));
}

}  // namespace engine
