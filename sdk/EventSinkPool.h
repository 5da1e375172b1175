#pragma once

#include <set>
#include <utility>

#include "common/CriticalSection.h"

template <typename Listener>
class EventSinkPool;

// A listener's place in one pool, held: the listener hears the pool's events
// from the Subscribe that made this object until the object ends (Reset, its
// destructor, or another subscription moved into it), so no listener is left
// behind in a pool by an early return or a forgotten flag. A moved-from or
// default-made subscription holds nothing and ends nothing. The pool holds a
// listener once: a subscription that takes over the same place (the listener
// subscribed again) keeps it instead of ending it.
template <typename Listener>
class PoolSubscription {
public:
    PoolSubscription() = default;
    ~PoolSubscription() { Reset(); }
    // Movable only: the move operations leave the copies undeclared, deleted.
    PoolSubscription(PoolSubscription&& other) noexcept
        : pool_(std::exchange(other.pool_, nullptr)), listener_(std::exchange(other.listener_, nullptr))
    {
    }
    PoolSubscription& operator=(PoolSubscription&& other) noexcept
    {
        if (&other == this)
            return *this;
        if (pool_ != other.pool_ || listener_ != other.listener_)
            Reset();
        pool_ = std::exchange(other.pool_, nullptr);
        listener_ = std::exchange(other.listener_, nullptr);
        return *this;
    }

    // Out of the pool at once, also from inside the listener's own callback
    // (the event under way reaches it no more).
    void Reset()
    {
        if (EventSinkPool<Listener>* pool = std::exchange(pool_, nullptr))
            pool->RemoveListener(std::exchange(listener_, nullptr));
    }
    bool IsActive() const { return pool_ != nullptr; }

private:
    friend class EventSinkPool<Listener>;
    PoolSubscription(EventSinkPool<Listener>& pool, Listener* listener) : pool_(&pool), listener_(listener) {}

    EventSinkPool<Listener>* pool_ = nullptr;
    Listener* listener_ = nullptr;
};

// The listeners of one SDK event interface. The access point is the SDK's one
// handler for each of its objects and passes every event to the pool of that
// interface. The pool holds its listeners without owning them.
template <typename Listener>
class EventSinkPool {
public:
    EventSinkPool() = default;
    virtual ~EventSinkPool()
    {
        CriticalSectionLock hold(lock_);
        listeners_.clear();
    }
    EventSinkPool(const EventSinkPool&) = delete;
    EventSinkPool& operator=(const EventSinkPool&) = delete;

    // A listener is held once, however often it is added; null is ignored.
    void AddListener(Listener* listener)
    {
        if (!listener)
            return;
        CriticalSectionLock hold(lock_);
        listeners_.insert(listener);
    }

    void RemoveListener(Listener* listener)
    {
        if (!listener)
            return;
        CriticalSectionLock hold(lock_);
        listeners_.erase(listener);
    }

    // The listener joins the pool until the answer ends; null joins nothing
    // and the answer holds nothing.
    [[nodiscard]] PoolSubscription<Listener> Subscribe(Listener* listener)
    {
        if (!listener)
            return {};
        AddListener(listener);
        return PoolSubscription<Listener>(*this, listener);
    }

    // Calls call(listener) for each listener, in ascending order of their
    // addresses. Listeners may add and remove listeners from their callbacks
    // (the lock is recursive and the walk runs over a copy): one added now is
    // first called for the next event, and one removed now is not called
    // again, so a listener that is gone is never reached.
    template <typename Call>
    void FanOut(Call&& call)
    {
        CriticalSectionLock hold(lock_);
        const std::set<Listener*> copy = listeners_;
        for (Listener* listener : copy) {
            if (listeners_.count(listener) != 0)
                call(listener);
        }
    }

private:
    CriticalSection lock_;
    std::set<Listener*> listeners_;
};
