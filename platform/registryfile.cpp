/*
 * Reads the text values of an exported registry file into a map and looks them up by key and name.
 * Bytes go through parseText for decoding, then parse walks the lines, remembering the open
 * section and storing each text value under mapKey. Lookups build their key with the same mapKey,
 * so letter case, short root names and trailing backslashes make no difference. Other value types
 * are skipped.
 */
#include "platform/registryfile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace Platform {

namespace {

// Brings the spellings of a key to one form: "HKCU\Software\App\" becomes
// "hkey_current_user\software\app". A short root counts only as the whole key or before a
// backslash, so "HKCUX" is left unexpanded.
QString normalizedKey(QString key)
{
    key = key.trimmed();
    while (key.endsWith(u'\\'))
        key.chop(1);
    static const struct
    {
        const char16_t *shortName;
        const char16_t *longName;
    } roots[] = {
        {u"HKLM", u"HKEY_LOCAL_MACHINE"},
        {u"HKCU", u"HKEY_CURRENT_USER"},
        {u"HKCR", u"HKEY_CLASSES_ROOT"},
        {u"HKU", u"HKEY_USERS"},
    };
    for (const auto &root : roots) {
        const QString shortName = QString::fromUtf16(root.shortName);
        if (key.compare(shortName, Qt::CaseInsensitive) == 0
            || key.startsWith(shortName + u'\\', Qt::CaseInsensitive)) {
            key = QString::fromUtf16(root.longName) + key.mid(shortName.size());
            break;
        }
    }
    return key.toCaseFolded();
}

QString mapKey(const QString &key, const QString &valueName)
{
    // The NUL keeps key and name apart; joined by a backslash, key "a" with name "b\c" would equal
    // key "a\b" with name "c".
    return normalizedKey(key) + QChar(0) + valueName.toCaseFolded();
}

// Reads a "..." token starting at text[pos] == '"'; returns false when unterminated.
bool readQuoted(const QString &text, qsizetype &pos, QString *out)
{
    out->clear();
    for (++pos; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c == u'\\' && pos + 1 < text.size()) {
            out->append(text.at(++pos));
        } else if (c == u'"') {
            // Leaves pos just after the closing quote, where readValueLine goes on to look for the
            // equals sign.
            ++pos;
            return true;
        } else {
            out->append(c);
        }
    }
    return false;
}

// The line of the file's header, or -1 when the file has none.
qsizetype headerLine(const QStringList &lines)
{
    qsizetype first = 0;
    while (first < lines.size() && lines.at(first).trimmed().isEmpty())
        ++first;
    if (first == lines.size())
        return -1;
    // Trimming also drops the carriage return that splitting at line feeds leaves behind. The
    // comparison is exact, letter case included.
    const QString header = lines.at(first).trimmed();
    if (header != u"Windows Registry Editor Version 5.00" && header != u"REGEDIT4")
        return -1;
    return first;
}

// The key a "[...]" line opens; empty for a malformed or a deleted key, which holds nothing.
QString sectionKey(const QString &line)
{
    const QString key = line.endsWith(u']') ? line.mid(1, line.size() - 2) : QString();
    return key.startsWith(u'-') ? QString() : key;
}

void skipSpaces(const QString &line, qsizetype &pos)
{
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
}

// The name and text of a value line (@ or "name", =, "text"). False for a line without a
// text value; a dword:, hex: or - value that goes on past its line sets continues.
bool readValueLine(const QString &line, QString *name, QString *value, bool *continues)
{
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else if (line.startsWith(u'"')) {
        if (!readQuoted(line, pos, name))
            return false;
    } else {
        return false;
    }
    skipSpaces(line, pos);
    if (pos >= line.size() || line.at(pos) != u'=')
        return false;
    ++pos;
    skipSpaces(line, pos);
    if (pos >= line.size() || line.at(pos) != u'"') {
        *continues = line.endsWith(u'\\');
        return false; // dword:, hex:, - : not a text value
    }
    // Text after the closing quote is ignored. On false, value may hold a partial string, so
    // callers must test the result first.
    return readQuoted(line, pos, value);
}

} // namespace

QString RegistryFile::defaultPath()
{
    // The environment variable wins over the user's configuration folder; set but empty, it counts
    // as not set.
    const QString fromEnvironment = qEnvironmentVariable("QMX_REGISTRY");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/qmx88/registry.reg");
}

RegistryFile::RegistryFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Reads at most 16 MiB; anything beyond that is not looked at.
    parse(parseText(file.read(16 * 1024 * 1024)));
}

RegistryFile RegistryFile::fromBytes(const QByteArray &bytes)
{
    // The NoFile tag avoids the path constructor, which would open a file.
    RegistryFile registry{NoFile{}};
    registry.parse(parseText(bytes));
    return registry;
}

QString RegistryFile::parseText(const QByteArray &bytes)
{
    // A leading FF FE marks UTF-16 little-endian; without it the bytes are taken as UTF-8, with or
    // without its own mark.
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return QString(decoder(bytes.mid(2)));
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    return QString(decoder(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes));
}

// Without a known header nothing is stored. When a key and name occur twice, the later text
// replaces the earlier one.
void RegistryFile::parse(const QString &text)
{
    const QStringList lines = text.split(u'\n');
    const qsizetype first = headerLine(lines);
    if (first < 0)
        return;
    m_valid = true;

    QString currentKey;
    bool continued = false;
    for (qsizetype i = first + 1; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Continuation lines of hex values carry nothing we read.
        const bool wasContinued = continued;
        continued = line.endsWith(u'\\') && !line.trimmed().startsWith(u'"');
        if (wasContinued)
            continue;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            currentKey = sectionKey(line);
            continue;
        }
        QString name;
        QString value;
        // A bare @ names the default value (name ""); "@" is a value of that name.
        if (!currentKey.isEmpty() && readValueLine(line, &name, &value, &continued))
            m_values.insert(mapKey(currentKey, name), value);
    }
}

std::optional<QString> RegistryFile::value(const QString &key, const QString &name) const
{
    // Both "@" and an empty name ask for the key's default value. A stored empty text comes back
    // as an empty string, unlike a missing value, which gives nullopt.
    const auto it = m_values.constFind(mapKey(key, name == u"@" ? QString() : name));
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QString> readRegistryString(const QString &key, const QString &name)
{
    // Nothing is kept between calls: each lookup builds its own RegistryFile, so a caller with
    // many lookups does better to hold one.
    return RegistryFile().value(key, name);
}

} // namespace Platform
