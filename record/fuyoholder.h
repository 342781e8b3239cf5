#pragma once

#include "suite/payroll/fuyocollection.h"

// Owns one dependents collection of the payroll-side library. Copies copy the
// content into the holder's own collection; the collection itself is never shared.
class CFuyoHolder
{
public:
    CFuyoHolder() = default;
    CFuyoHolder(const CFuyoHolder &other);
    CFuyoHolder &operator=(const CFuyoHolder &other);
    ~CFuyoHolder();

    CFuyoCollection *get() const { return m_collection; }
    explicit operator bool() const { return m_collection != nullptr; }
    CFuyoCollection *operator->() const { return m_collection; }

    // Releases the collection and takes a fresh one from the library (null without it).
    void Renew();
    void Release();

private:
    CFuyoCollection *m_collection = nullptr;
};
