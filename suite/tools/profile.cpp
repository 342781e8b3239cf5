#include "suite/tools/profiledata.h"
#include "suite/tools/qmxtools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

// Settings files keep the private-profile rules the suite's files were written with:
// "[section]" and "key=value" lines, names case-insensitive, blanks around names and
// values ignored, one pair of double quotes around a value removed, ';' starts a
// comment line. The text is UTF-8 (a BOM is accepted and kept); lines end in CR LF or LF
// when read and in CR LF when written.

namespace QmxTools {
namespace Internal {

namespace {

constexpr QByteArrayView kBom("\xEF\xBB\xBF");

// One classified line. Other covers blank lines, comments and lines without a usable key; readers
// skip them and the writer carries their bytes along.
struct Line
{
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    QString name;  // section or key name, trimmed
    QString value; // key lines only, trimmed and unquoted
};

QList<QByteArray> splitLines(const QByteArray &bytes, bool *hadBom)
{
    QByteArray body = bytes;
    *hadBom = body.startsWith(kBom);
    if (*hadBom)
        body.remove(0, kBom.size());
    // Splitting "a\n" gives "a" and an empty piece; dropping that piece keeps a rewrite from
    // adding a blank line each time. Empty input ends as an empty list.
    QList<QByteArray> lines = body.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the text ended with a line break
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        return value.mid(1, value.size() - 2);
    return value;
}

// A byte-order mark is one only at the start of the file (removed by splitLines); inside
// the text U+FEFF is a character of the line, which QString::fromUtf8 would drop.
QString decodedLine(const QByteArray &raw)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(raw);
}

Line parseLine(const QByteArray &raw)
{
    const QString text = decodedLine(raw).trimmed();
    Line line;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        line.kind = Line::Section;
        // Text after the bracket is ignored, and a header without a closing bracket takes the rest
        // of the line as its name. For "[AB]" close is 3, so two characters are taken.
        line.name = (close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
        return line;
    }
    if (text.startsWith(u';'))
        return line;
    const qsizetype equals = text.indexOf(u'=');
    // Covers both a line without '=' and one that starts with it, which would have an empty key.
    if (equals <= 0)
        return line;
    line.name = text.left(equals).trimmed();
    if (line.name.isEmpty())
        return line;
    line.kind = Line::Key;
    // Only the first '=' separates, so "a=b=c" has the value "b=c". Trimming comes before
    // unquoting, which lets blanks inside the quotes survive.
    line.value = unquoted(text.mid(equals + 1).trimmed());
    return line;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Values that would change on reading back (outer blanks, own quotes) are quoted.
QString storedValue(const QString &value)
{
    // The counterpart of unquoted(), which removes one pair only: a value that already has quotes
    // at both ends gets a second pair, and reading returns it with its own.
    const bool outerBlank = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    const bool quoted = value.size() >= 2 && value.front() == u'"' && value.back() == u'"';
    return outerBlank || quoted ? u'"' + value + u'"' : value;
}

} // namespace

ProfileData ProfileData::fromBytes(const QByteArray &bytes)
{
    ProfileData data;
    bool hadBom = false;
    QString section;
    int sectionIndex = -1;
    for (const QByteArray &raw : splitLines(bytes, &hadBom)) {
        const Line line = parseLine(raw);
        if (line.kind == Line::Section) {
            section = line.name;
            // Each header opens a new index even when its name repeats, so keys of a second [A]
            // are not merged into the first. Keys before any header are dropped, since the index
            // is still -1.
            ++sectionIndex;
            data.m_sections.append(section);
        } else if (line.kind == Line::Key && sectionIndex >= 0) {
            data.m_entries.append({sectionIndex, section, line.name, line.value});
        }
    }
    return data;
}

std::optional<QString> ProfileData::value(const QString &section, const QString &key) const
{
    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    // The first section of a name wins, even when empty (the writer writes there too),
    // as does the first key within it.
    const auto first = std::find_if(m_sections.cbegin(), m_sections.cend(), [&](const QString &s) {
        return sameName(s, wantedSection);
    });
    if (first == m_sections.cend())
        return std::nullopt;
    // Entries carry the same header count as positions in m_sections, so comparing the index tells
    // apart two sections with equal names.
    const int firstSection = int(first - m_sections.cbegin());
    for (const Entry &entry : m_entries) {
        if (entry.sectionIndex == firstSection && sameName(entry.key, wantedKey))
            return entry.value;
    }
    return std::nullopt;
}

QByteArray ProfileData::withValue(const QByteArray &bytes,
                                  const QString &section,
                                  const QString &key,
                                  const QString &value)
{
    bool hadBom = false;
    QList<QByteArray> lines = splitLines(bytes, &hadBom);
    const QByteArray newLine = (key.trimmed() + u'=' + storedValue(value)).toUtf8();

    qsizetype sectionStart = -1; // line index of the first matching header
    qsizetype sectionEnd = -1;   // one past its last non-blank line
    bool replaced = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line line = parseLine(lines.at(i));
        if (line.kind == Line::Section) {
            if (sectionStart >= 0)
                break;
            if (sameName(line.name, section.trimmed())) {
                sectionStart = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (!decodedLine(lines.at(i)).trimmed().isEmpty())
            sectionEnd = i + 1;
        if (line.kind == Line::Key && sameName(line.name, key.trimmed())) {
            lines[i] = newLine;
            replaced = true;
            break;
        }
    }
    if (!replaced) {
        if (sectionStart >= 0) {
            lines.insert(sectionEnd, newLine);
        } else {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QByteArray());
            lines.append((u'[' + section.trimmed() + u']').toUtf8());
            lines.append(newLine);
        }
    }

    QByteArray out = hadBom ? kBom.toByteArray() : QByteArray();
    for (const QByteArray &line : std::as_const(lines))
        out += line + "\r\n";
    return out;
}

bool ProfileData::writable(const QString &section, const QString &key, const QString &value)
{
    // Names are checked after trimming because withValue() stores them trimmed; a name of blanks
    // only would vanish.
    auto usableName = [](const QString &name) {
        const QString trimmed = name.trimmed();
        return !trimmed.isEmpty() && !trimmed.contains(u'\n') && !trimmed.contains(u'\r');
    };
    // A ']' would cut the section name short, and a key "a=b" would be read back as key "a".
    return usableName(section) && usableName(key) && !section.contains(u']') && !key.contains(u'=')
           && !key.trimmed().startsWith(u'[') && !key.trimmed().startsWith(u';')
           && !value.contains(u'\n') && !value.contains(u'\r');
}

// Repeated keys are listed each time they occur, including those that value() never returns.
QList<std::pair<QString, QString>> ProfileData::keys() const
{
    QList<std::pair<QString, QString>> list;
    for (const Entry &entry : m_entries)
        list.append({entry.section, entry.key});
    return list;
}

} // namespace Internal

namespace {

using Internal::ProfileData;

// printf completion of a file-name format with one integer. Only integer conversions
// are accepted so that a bad format can never read arguments that were not passed.
std::optional<QString> completeFormat(const QString &format, int arg)
{
    QString out;
    // There is one argument, so a second conversion makes the format invalid. A format without any
    // conversion passes through unchanged.
    bool used = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'%') {
            out += c;
            continue;
        }
        if (++i >= format.size())
            return std::nullopt;
        if (format.at(i) == u'%') {
            out += u'%';
            continue;
        }
        bool zero = false;
        bool left = false;
        // Flags may come in any order and repeat. The first digit from 1 to 9 starts the width, so
        // "%04d" gives zero fill and width 4.
        for (; i < format.size() && (format.at(i) == u'0' || format.at(i) == u'-'); ++i)
            (format.at(i) == u'0' ? zero : left) = true;
        int width = 0;
        // The cap is applied at each digit, which also keeps a long run of digits from overflowing
        // the int.
        for (; i < format.size() && format.at(i) >= u'0' && format.at(i) <= u'9'; ++i)
            width = qMin(width * 10 + (format.at(i).unicode() - u'0'), 260);
        // Length modifiers are accepted and skipped; the argument is an int in any case.
        while (i < format.size() && (format.at(i) == u'l' || format.at(i) == u'h'))
            ++i;
        if (i >= format.size() || used)
            return std::nullopt;
        const QChar conversion = format.at(i);
        QString digits;
        QString sign;
        if (conversion == u'd' || conversion == u'i') {
            // Widened first, because the absolute value of INT_MIN does not fit in an int.
            digits = QString::number(qAbs(qint64(arg)));
            if (arg < 0)
                sign = QStringLiteral("-");
        } else if (conversion == u'u') {
            // A negative argument wraps as in printf: -1 gives 4294967295.
            digits = QString::number(quint32(arg));
        } else {
            return std::nullopt;
        }
        used = true;
        QString field = sign + digits;
        // Left alignment wins over zero fill. Zeros go between sign and digits: "%05d" with -42
        // pads "42" to four places and gives "-0042". A field wider than the width is not cut.
        if (field.size() < width) {
            if (left)
                field = field.leftJustified(width, u' ');
            else if (zero)
                field = sign + digits.rightJustified(width - sign.size(), u'0');
            else
                field = field.rightJustified(width, u' ');
        }
        out += field;
    }
    return out;
}

// Leading sign and digits; anything else reads as 0, an empty value as the default.
int profileInt(const std::optional<QString> &text, int defaultValue)
{
    // Only a missing or empty value takes the default; "abc" gives 0 and "12abc" gives 12.
    if (!text || text->isEmpty())
        return defaultValue;
    qsizetype i = 0;
    bool negative = false;
    if (text->at(0) == u'-' || text->at(0) == u'+') {
        negative = text->at(0) == u'-';
        ++i;
    }
    // The sum is held at INT_MAX + 1, so long digit runs cannot overflow and -2147483648 is still
    // reachable; a positive value is then lowered to INT_MAX.
    qint64 value = 0;
    for (; i < text->size() && text->at(i) >= u'0' && text->at(i) <= u'9'; ++i)
        value = qMin<qint64>(value * 10 + (text->at(i).unicode() - u'0'), qint64(INT_MAX) + 1);
    value = negative ? -value : qMin<qint64>(value, INT_MAX);
    return int(value);
}

// Sets every key of section in one atomic rewrite; a file that would not change is left alone.
bool writeValues(const QString &section,
                 const QList<std::pair<QString, QString>> &values,
                 const QString &fileFormat,
                 int arg)
{
    const QString path = SettingsFilePath(fileFormat, arg);
    if (path.isEmpty())
        return false;
    // All pairs are checked before the disk is touched, so one unusable pair rejects the whole
    // batch.
    for (const auto &[key, value] : values) {
        if (!ProfileData::writable(section, key, value))
            return false;
    }

    const QFileInfo info(path);
    QByteArray bytes;
    if (info.exists()) {
        // A read-only file is left alone rather than replaced by the rename below.
        if (!info.isFile() || !info.isWritable())
            return false;
        QFile current(path);
        if (!current.open(QIODevice::ReadOnly))
            return false;
        bytes = current.readAll();
    } else if (!QDir().mkpath(info.absolutePath())) {
        return false;
    }

    // Each pass edits the output of the one before, so all keys end up in one text; if a key is
    // listed twice, the later value stays.
    QByteArray out = bytes;
    for (const auto &[key, value] : values)
        out = ProfileData::withValue(out, section, key, value);
    // The existence test matters for an empty list of values: a missing file is then still
    // created, though both texts are empty.
    if (info.exists() && out == bytes)
        return true;

    // QSaveFile writes to a temporary file and renames it on commit, so leaving early keeps the
    // old file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(out) != out.size()) {
        file.cancelWriting();
        return false;
    }
    const bool written = file.commit();
    // Done whether or not the commit succeeded, so the next read goes back to the disk.
    ProfileData::forgetCachedFiles();
    return written;
}

// read(path) into *value from the settings file of the format; false without either.
template<typename T, typename Read>
bool readSetting(T *value, const QString &fileFormat, int arg, Read read)
{
    const QString path = SettingsFilePath(fileFormat, arg);
    if (!value || path.isEmpty())
        return false;
    *value = read(path);
    return true;
}

} // namespace

// An empty result means the format is empty or unusable; the readers and writeValues turn it into
// false.
QString SettingsFilePath(const QString &fileFormat, int arg)
{
    if (fileFormat.isEmpty())
        return {};
    const std::optional<QString> name = completeFormat(fileFormat, arg);
    if (!name || name->isEmpty())
        return {};
    if (QDir::isAbsolutePath(*name))
        return *name;
    return JoinPath(SuiteHome(), *name);
}

bool ReadSettingInt(const QString &section,
                    const QString &key,
                    int defaultValue,
                    int *value,
                    const QString &fileFormat,
                    int arg)
{
    return readSetting(value, fileFormat, arg, [&](const QString &path) {
        return ReadProfileInt(path, section, key, defaultValue);
    });
}

bool WriteSettingInt(
    const QString &section, const QString &key, int value, const QString &fileFormat, int arg)
{
    // Written in decimal, which profileInt reads back unchanged over the whole int range.
    return writeValues(section, {{key, QString::number(value)}}, fileFormat, arg);
}

bool ReadSettingString(const QString &section,
                       const QString &key,
                       const QString &defaultValue,
                       QString *value,
                       const QString &fileFormat,
                       int arg)
{
    return readSetting(value, fileFormat, arg, [&](const QString &path) {
        return ReadProfileString(path, section, key, defaultValue);
    });
}

bool WriteSettingString(const QString &section,
                        const QString &key,
                        const QString &value,
                        const QString &fileFormat,
                        int arg)
{
    return writeValues(section, {{key, value}}, fileFormat, arg);
}

// Setting keys one by one would rewrite the file for each change, and a reader could see a
// half-updated section in between.
bool WriteSettings(const QString &section,
                   const QList<std::pair<QString, QString>> &values,
                   const QString &fileFormat,
                   int arg)
{
    return writeValues(section, values, fileFormat, arg);
}

// The path is used as given, without format completion or the suite home. An unreadable file
// cannot be told from a missing key, as both give the default.
QString ReadProfileString(const QString &filePath,
                          const QString &section,
                          const QString &key,
                          const QString &defaultValue)
{
    return ProfileData::fromFile(filePath).value(section, key).value_or(defaultValue);
}

int ReadProfileInt(const QString &filePath,
                   const QString &section,
                   const QString &key,
                   int defaultValue)
{
    return profileInt(ProfileData::fromFile(filePath).value(section, key), defaultValue);
}

} // namespace QmxTools
