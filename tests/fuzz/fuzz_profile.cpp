// Settings files, write then read: input = file bytes NUL section NUL key NUL value.
// The written value reads back, every other value reads as before, and every other line
// keeps its bytes.
#include "suite/tools/profiledata.h"
#include "tests/fuzz/fuzzsupport.h"

using QmxTools::Internal::ProfileData;

namespace {

// The lines as the writer sees them: BOM off, split at LF, a final CR of each line off.
QList<QByteArray> linesOf(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The line written for key=value: it reads as that value under any header.
bool isKeyLine(const QByteArray &line, const QString &key, const QString &value)
{
    return ProfileData::fromBytes("[X]\n" + line).value(QStringLiteral("X"), key) == value;
}

// Before's lines stay in after, in order; what is new is the key line, a header or a blank.
void checkLines(const QByteArray &before,
                const QByteArray &after,
                const QString &section,
                const QString &key,
                const QString &value)
{
    const QList<QByteArray> a = linesOf(before);
    const QList<QByteArray> b = linesOf(after);
    FUZZ_ASSERT(b.size() >= a.size() && b.size() <= a.size() + 3);
    if (a.size() == b.size()) {
        int changed = 0;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a.at(i) != b.at(i)) {
                ++changed;
                FUZZ_ASSERT(isKeyLine(b.at(i), key, value), "line %d became another line", int(i));
            }
        }
        FUZZ_ASSERT(changed <= 1);
        return;
    }
    const QByteArray header = "[" + section.trimmed().toUtf8() + "]";
    qsizetype i = 0;
    for (const QByteArray &line : b) {
        if (i < a.size() && line == a.at(i))
            ++i;
        else
            FUZZ_ASSERT(line.isEmpty() || line == header || isKeyLine(line, key, value),
                        "unexpected line inserted");
    }
    FUZZ_ASSERT(i == a.size(), "a line of the file was lost");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> in = Fuzz::parts(Fuzz::bytes(data, size), 4);
    const QByteArray before = in.at(0);
    const QString section = in.at(1).isEmpty() ? QStringLiteral("S") : Fuzz::utf8(in.at(1));
    const QString key = in.at(2).isEmpty() ? QStringLiteral("K") : Fuzz::utf8(in.at(2));
    const QString value = Fuzz::utf8(in.at(3));

    const ProfileData old = ProfileData::fromBytes(before);
    if (!ProfileData::writable(section, key, value))
        return 0;
    const QByteArray after = ProfileData::withValue(before, section, key, value);
    const ProfileData now = ProfileData::fromBytes(after);

    const auto read = now.value(section, key);
    FUZZ_ASSERT(read && *read == value,
                "[%s] %s: wrote \"%s\", read \"%s\"",
                Fuzz::show(section),
                Fuzz::show(key),
                Fuzz::show(value),
                read ? Fuzz::show(*read) : "(none)");
    for (const auto &[s, k] : old.keys()) {
        if (sameName(s, section) && sameName(k, key))
            continue;
        FUZZ_ASSERT(old.value(s, k) == now.value(s, k),
                    "[%s] %s changed when [%s] %s was written",
                    Fuzz::show(s),
                    Fuzz::show(k),
                    Fuzz::show(section),
                    Fuzz::show(key));
    }
    checkLines(before, after, section, key, value);
    return 0;
}
