// Registry files: any bytes read without harm; a string value written in the export
// format (input = key NUL name NUL value) reads back under its name, and only a bare @
// names the default value.
#include "platform/registryfile.h"
#include "tests/fuzz/fuzzsupport.h"

using Platform::RegistryFile;

namespace {

// Builds a quoted string of the export format, putting a backslash before each backslash and
// quote: C:\a"b becomes "C:\\a\"b".
QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

// An entry is written on one line, so a CR or LF inside a part would break it in two.
bool oneLine(const QString &text)
{
    return !text.contains(u'\n') && !text.contains(u'\r');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    // The raw input goes through the parser first, before the filter below can return early; the
    // lookup result is ignored.
    const RegistryFile whole = RegistryFile::fromBytes(input);
    (void) whole.value(QStringLiteral("HKLM\\SOFTWARE\\QMX\\QMX88\\CLIENT"), QStringLiteral("Home"));

    const QList<QByteArray> in = Fuzz::parts(input, 3);
    const QString key = Fuzz::utf8(in.at(0));
    const QString name = Fuzz::utf8(in.at(1));
    const QString value = Fuzz::utf8(in.at(2));
    // The trimmed copy serves only the emptiness test, so a key of blanks and backslashes is
    // skipped; writing and lookup use the key as given.
    QString trimmedKey = key.trimmed();
    while (trimmedKey.endsWith(u'\\'))
        trimmedKey.chop(1);
    // A leading minus in the brackets marks a key to delete in this format, so no value could be
    // read back.
    if (trimmedKey.isEmpty() || key.trimmed().startsWith(u'-') || !oneLine(key) || !oneLine(name)
        || !oneLine(value))
        return 0;

    // The value under its quoted name, then the same key's default value.
    const bool bare = name == u"@";
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[") + key
                         + QStringLiteral("]\r\n") + quoted(name) + u'=' + quoted(value)
                         + QStringLiteral("\r\n");
    const RegistryFile registry = RegistryFile::fromBytes(text.toUtf8());
    FUZZ_ASSERT(registry.isValid());
    const auto read = registry.value(key, name);
    if (bare) {
        FUZZ_ASSERT(!read, "a value named \"@\" read as the default value");
    } else {
        FUZZ_ASSERT(read == value,
                    "[%s] \"%s\" = \"%s\" read \"%s\"",
                    Fuzz::show(key),
                    Fuzz::show(name),
                    Fuzz::show(value),
                    read ? Fuzz::show(*read) : "(none)");
    }
    // The default line follows the named value without a new header, so it belongs to the same
    // key.
    const QString withDefault = text + QStringLiteral("@=") + quoted(value)
                                + QStringLiteral("\r\n");
    const RegistryFile second = RegistryFile::fromBytes(withDefault.toUtf8());
    FUZZ_ASSERT(second.value(key, QString()) == value,
                "default value of [%s] lost",
                Fuzz::show(key));
    // Holds for every input: asking for "@" gives the unquoted default, even when the quoted "@"
    // stands before it.
    FUZZ_ASSERT(second.value(key, QStringLiteral("@")) == value);
    return 0;
}
