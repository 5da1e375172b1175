#pragma once

#include <set>

#include "common/CriticalSection.h"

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
