// The suite's collations and SQL functions on the embedded file, installed on every
// connection: code order, code-unit order, prefix match and code comparison.
#include "suite/components/sqlitefunctions.h"

#include "suite/tools/qmxtools.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// Code order: codes of digits only first, by value (then shorter first, so that
// "1" and "01" stay distinct), then every other code by UTF-16 code units.
bool allDigits(const char16_t *s, int n)
{
    if (n == 0)
        return false;
    for (int i = 0; i < n; ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return false;
    }
    return true;
}

int compareUnits(const char16_t *a, int na, const char16_t *b, int nb)
{
    const int n = qMin(na, nb);
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

int codeCollation(void *, int bytesA, const void *pa, int bytesB, const void *pb)
{
    const auto *a = static_cast<const char16_t *>(pa);
    const auto *b = static_cast<const char16_t *>(pb);
    const int na = bytesA / 2;
    const int nb = bytesB / 2;
    const bool da = allDigits(a, na);
    const bool db = allDigits(b, nb);
    if (da != db)
        return da ? -1 : 1;
    if (da) {
        int ia = 0;
        int ib = 0;
        while (ia < na && a[ia] == u'0')
            ++ia;
        while (ib < nb && b[ib] == u'0')
            ++ib;
        if (na - ia != nb - ib)
            return (na - ia) < (nb - ib) ? -1 : 1;
        const int c = compareUnits(a + ia, na - ia, b + ib, nb - ib);
        if (c != 0)
            return c;
        if (na != nb)
            return na < nb ? -1 : 1;
    }
    return compareUnits(a, na, b, nb);
}

int textCollation(void *, int bytesA, const void *pa, int bytesB, const void *pb)
{
    return compareUnits(static_cast<const char16_t *>(pa),
                        bytesA / 2,
                        static_cast<const char16_t *>(pb),
                        bytesB / 2);
}

// qmx_prefix(text, prefix): 1 when text begins with prefix, code unit by code unit.
// No pattern characters, so whatever the user typed matches only itself.
void prefixFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const void *t = sqlite3_value_text16(argv[0]);
    const int tb = sqlite3_value_bytes16(argv[0]);
    const void *p = sqlite3_value_text16(argv[1]);
    const int pb = sqlite3_value_bytes16(argv[1]);
    if (!t || !p) {
        sqlite3_result_int(ctx, p && pb == 0 ? 1 : 0);
        return;
    }
    sqlite3_result_int(ctx, pb <= tb && std::memcmp(t, p, size_t(pb)) == 0 ? 1 : 0);
}

// qmx_codecmp(a, b): the sign of the suite's code comparison (ranges of codes).
void codeCompareFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto text = [](sqlite3_value *v) {
        const void *data = sqlite3_value_text16(v);
        const int bytes = sqlite3_value_bytes16(v);
        return data ? QString(static_cast<const QChar *>(data), bytes / 2) : QString();
    };
    sqlite3_result_int(ctx, QmxTools::CompareCodes(text(argv[0]), text(argv[1])));
}

struct Collation
{
    const char *name;
    int (*compare)(void *, int, const void *, int, const void *);
};
constexpr Collation Collations[] = {{"QMXCODE", codeCollation}, {"QMXTEXT", textCollation}};

// Every one takes two arguments.
struct Function
{
    const char *name;
    void (*call)(sqlite3_context *, int, sqlite3_value **);
};
constexpr Function Functions[] = {{"qmx_prefix", prefixFunction},
                                  {"qmx_codecmp", codeCompareFunction}};

} // namespace

namespace SqliteFunctions {

int install(sqlite3 *db)
{
    for (const Collation &c : Collations) {
        const int rc
            = sqlite3_create_collation_v2(db, c.name, SQLITE_UTF16, nullptr, c.compare, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    for (const Function &f : Functions) {
        const int rc = sqlite3_create_function_v2(db,
                                                  f.name,
                                                  2,
                                                  SQLITE_UTF16 | SQLITE_DETERMINISTIC,
                                                  nullptr,
                                                  f.call,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace SqliteFunctions
