#pragma once

#include <QList>
#include <QString>

// Japanese names with their readings (full-width katakana) for demo data.
struct NameReading
{
    const char16_t *name;
    const char16_t *kana;
};

namespace NamePool {
const QList<NameReading> &Surnames(); // common surnames, most frequent first
const QList<NameReading> &MaleNames();
const QList<NameReading> &FemaleNames();
} // namespace NamePool
