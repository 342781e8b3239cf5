/*
 * Gives each holder its own dependents collection, created and released through the payroll
 * library's functions and duplicated by content.
 */
#include "record/fuyoholder.h"

#include "module/payrollbinding.h"

CFuyoHolder::CFuyoHolder(const CFuyoHolder &other)
{
    if (other.m_collection) {
        m_collection = M7310::CreateFuyoCollection();
        // Creation can yield null; the copy then has no collection.
        if (m_collection)
            m_collection->CopyFrom(other.m_collection);
    }
}

CFuyoHolder &CFuyoHolder::operator=(const CFuyoHolder &other)
{
    // A source without a collection leaves ours as it is.
    if (this == &other || !other.m_collection)
        return *this;
    if (!m_collection)
        m_collection = M7310::CreateFuyoCollection();
    if (m_collection)
        m_collection->CopyFrom(other.m_collection);
    return *this;
}

CFuyoHolder::~CFuyoHolder()
{
    Release();
}

void CFuyoHolder::Renew()
{
    Release();
    m_collection = M7310::CreateFuyoCollection();
}

void CFuyoHolder::Release()
{
    if (m_collection) {
        M7310::ReleaseFuyoCollection(m_collection);
        // Cleared so that a second Release, such as the destructor's after an explicit one, does
        // nothing.
        m_collection = nullptr;
    }
}
