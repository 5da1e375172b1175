#pragma once

#include <windows.h>

#include <system_error>

// An operating-system critical section (recursive for its owning thread). The
// constructor throws std::system_error when the system cannot make one.
class CriticalSection {
public:
    CriticalSection()
    {
        if (!InitializeCriticalSectionEx(&section_, 0, 0))
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    }
    ~CriticalSection() { DeleteCriticalSection(&section_); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter() { EnterCriticalSection(&section_); }
    void Leave() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

// Holds a critical section for the life of the object.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& section) : section_(section) { section_.Enter(); }
    ~CriticalSectionLock() { section_.Leave(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& section_;
};
