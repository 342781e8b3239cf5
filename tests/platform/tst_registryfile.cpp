/*
 * Writes small .reg files into a temporary directory, loads them with RegistryFile and checks what
 * value() returns. Strings come back unescaped; other types, commented lines, missing keys and
 * unreadable files all come back as nullopt. One body is read under four combinations of header
 * and encoding, and the malformed cases reuse the same loader. The last suite settles which line
 * supplies a key's default value.
 */
#include "platform/registryfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Platform::RegistryFile;

namespace {

const char16_t kClient[] = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT";

// The body has no header, so each case puts its own in front. It mixes escaped backslashes and
// quotes, a number, a binary value continued on a second line and a comment. "After" shows that
// reading resumes correctly behind the continued value, and the second key has its own Home to
// show that keys are kept apart.
const char kBody[] = "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT]\r\n"
                     "\"Home\"=\"C:\\\\APP\"\r\n"
                     "\"HomeKyu\"=\"/opt/qmx \\\"kyu\\\"\"\r\n"
                     "\"Count\"=dword:00000003\r\n"
                     "\"Blob\"=hex:01,02,\\\r\n  03,04\r\n"
                     "\"After\"=\"ok\"\r\n"
                     "@=\"default\"\r\n"
                     "; \"Commented\"=\"no\"\r\n"
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\RZN]\r\n"
                     "\"Home\"=\"/srv/rzn\"\r\n";

struct RegistryCase
{
    const char *name;
    QByteArray bytes;
};

// Puts the byte order mark FF FE in front of the UTF-16 code units. The size is doubled because
// append() counts bytes and each unit takes two. The units are copied in the host's byte order,
// which must be little-endian to agree with the mark.
QByteArray utf16le(const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return out;
}

class RegistryEncodingTest : public ::testing::TestWithParam<RegistryCase>
{
protected:
    // The file is closed before RegistryFile opens it, so that all bytes have been written out. It
    // lies in m_dir, which is deleted together with the fixture.
    RegistryFile load(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("r.reg"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        return RegistryFile(path);
    }
    QTemporaryDir m_dir;
};

TEST_P(RegistryEncodingTest, ReadsOnlyStringValues)
{
    const RegistryFile reg = load(GetParam().bytes);
    ASSERT_TRUE(reg.isValid());
    const QString client = QString::fromUtf16(kClient);
    EXPECT_EQ(reg.value(client, QStringLiteral("Home")), QStringLiteral("C:\\APP"));
    // Value names ignore case, and the next lookup shows the same for key paths, where hklm also
    // stands for HKEY_LOCAL_MACHINE.
    EXPECT_EQ(reg.value(client, QStringLiteral("homekyu")), QStringLiteral("/opt/qmx \"kyu\""));
    EXPECT_EQ(reg.value(QStringLiteral("hklm\\software\\qmx\\qmx88\\client"),
                        QStringLiteral("HOME")),
              QStringLiteral("C:\\APP"));
    // Count and Blob exist but are not strings, so the caller gets the same nullopt as for a
    // missing value.
    EXPECT_EQ(reg.value(client, QStringLiteral("Count")), std::nullopt);
    EXPECT_EQ(reg.value(client, QStringLiteral("Blob")), std::nullopt);
    EXPECT_EQ(reg.value(client, QStringLiteral("After")), QStringLiteral("ok"));
    EXPECT_EQ(reg.value(client, QStringLiteral("@")), QStringLiteral("default"));
    EXPECT_EQ(reg.value(client, QStringLiteral("Commented")), std::nullopt);
    EXPECT_EQ(reg.value(client, QStringLiteral("Missing")), std::nullopt);
    EXPECT_EQ(reg.value(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\SERVER"),
                        QStringLiteral("Home")),
              std::nullopt);
    EXPECT_EQ(reg.value(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\RZN"),
                        QStringLiteral("Home")),
              QStringLiteral("/srv/rzn"));
}

// The utf8bom case ends its header with a bare \n while the body keeps \r\n, so both line endings
// occur in one file.
INSTANTIATE_TEST_SUITE_P(
    Encodings,
    RegistryEncodingTest,
    ::testing::Values(
        RegistryCase{"utf8", QByteArray("Windows Registry Editor Version 5.00\r\n") + kBody},
        RegistryCase{"utf8bom",
                     QByteArray("\xEF\xBB\xBFWindows Registry Editor Version 5.00\n") + kBody},
        RegistryCase{"utf16",
                     utf16le(QByteArray("Windows Registry Editor Version 5.00\r\n") + kBody)},
        RegistryCase{"regedit4", QByteArray("REGEDIT4\r\n") + kBody}),
    [](const auto &info) { return std::string(info.param.name); });

struct BadCase
{
    const char *name;
    QByteArray bytes;
};

// Inherits load() but is a suite of its own, so the well-formed cases above are not run through
// the malformed test.
class RegistryMalformedTest : public RegistryEncodingTest
{};

TEST_P(RegistryMalformedTest, ReadsAsAbsent)
{
    const RegistryFile reg = load(GetParam().bytes);
    EXPECT_EQ(reg.value(QString::fromUtf16(kClient), QStringLiteral("Home")), std::nullopt);
}

// The body that reads well above yields nothing without its header line. The binary case passes
// its length because its first byte is zero, which would otherwise end the data at once. The last
// two lack a closing quote and a closing bracket.
INSTANTIATE_TEST_SUITE_P(
    Malformed,
    RegistryMalformedTest,
    ::testing::Values(
        RegistryCase{"noHeader", QByteArray(kBody)},
        RegistryCase{"empty", QByteArray()},
        RegistryCase{"binary", QByteArray("\x00\x01\x02\xFF", 4)},
        RegistryCase{
            "unterminated",
            "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT]\r\n\"Home\"=\"C:\\\\APP\r\n"},
        RegistryCase{
            "unclosedKey",
            "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT\r\n\"Home\"=\"x\"\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// A missing file does not make the constructor fail: the object exists, reports itself invalid and
// answers every lookup here with nullopt.
TEST(RegistryFile, MissingFileReadsAsAbsent)
{
    const RegistryFile reg(QStringLiteral("/nonexistent/dir/registry.reg"));
    EXPECT_FALSE(reg.isValid());
    EXPECT_EQ(reg.value(QString::fromUtf16(kClient), QStringLiteral("Home")), std::nullopt);
}

struct DefaultValueCase
{
    const char *name;
    const char *values; // lines of the CLIENT key
    std::optional<const char16_t *> expected;
};

// GoogleTest finds this function by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const DefaultValueCase &c, std::ostream *os)
{
    *os << c.name;
}

class RegistryDefaultValue : public ::testing::TestWithParam<DefaultValueCase>
{
protected:
    QTemporaryDir m_dir;
};

// Only a bare @ names the key's default value; "@" in quotes is a value of that name.
TEST_P(RegistryDefaultValue, IsNamedByABareAtSign)
{
    const QString path = m_dir.filePath(QStringLiteral("r.reg"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT]\r\n")
            + GetParam().values);
    f.close();
    const RegistryFile reg(path);
    const auto expected = GetParam().expected
                              ? std::optional<QString>(QString::fromUtf16(*GetParam().expected))
                              : std::nullopt;
    // An empty name and "@" are two ways to ask for the default value, so both must give the same
    // answer.
    EXPECT_EQ(reg.value(QString::fromUtf16(kClient), QString()), expected);
    EXPECT_EQ(reg.value(QString::fromUtf16(kClient), QStringLiteral("@")), expected);
}

// A quoted "@" never supplies the default, whether it stands alone, before or after the bare one.
// A quoted empty name does supply it.
INSTANTIATE_TEST_SUITE_P(
    RegistryFile,
    RegistryDefaultValue,
    ::testing::Values(
        DefaultValueCase{"bare", "@=\"default\"\r\n", u"default"},
        DefaultValueCase{"quotedOnly", "\"@\"=\"literal\"\r\n", std::nullopt},
        DefaultValueCase{"quotedAfterBare", "@=\"default\"\r\n\"@\"=\"literal\"\r\n", u"default"},
        DefaultValueCase{"quotedBeforeBare", "\"@\"=\"literal\"\r\n@=\"default\"\r\n", u"default"},
        DefaultValueCase{"emptyName", "\"\"=\"empty\"\r\n", u"empty"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
