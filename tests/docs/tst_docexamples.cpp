// Every settings example printed in the README and under docs/ must mean, to the program's own
// readers, what the page says it means.
#include "suite/dialogs/qmx88profile.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/testhome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <ostream>

namespace {

struct Example
{
    QString where; // file:line of the block's first line
    QStringList lines;
};

// GoogleTest finds this overload by argument type and prints the place, such as README.md:12, for
// a failing parameter instead of raw bytes.
void PrintTo(const Example &example, std::ostream *os)
{
    *os << example.where.toStdString();
}

// README comes first, then the pages directly in docs sorted by name, which keeps the test order
// stable. Subfolders are not searched.
QStringList documentationPages()
{
    const QDir source(QStringLiteral(QMX_SOURCE_DIR));
    QStringList pages{source.filePath(QStringLiteral("README.md"))};
    const QDir docs(source.filePath(QStringLiteral("docs")));
    for (const QString &name : docs.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        pages.append(docs.filePath(name));
    return pages;
}

bool isSectionLine(const QString &line)
{
    // The whole trimmed line must be one bracket pair with something in it: "[DESIGN]" matches,
    // "[]" and "[a] b" do not.
    static const QRegularExpression section(QStringLiteral("^\\[[^\\]]+\\]$"));
    return section.match(line.trimmed()).hasMatch();
}

// Indented code blocks (four spaces) of one page that contain a [section] line.
QList<Example> examplesOf(const QString &page)
{
    QFile file(page);
    // An unreadable page yields no examples rather than an error; PagesCarrySettingsExamples
    // notices only when too few remain overall.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QList<Example> examples;
    Example current;
    // Runs at every line outside a block, so it must cope with an empty one: any_of over no lines
    // is false and nothing is added. The reset happens either way, which drops blocks without a
    // section line.
    auto finish = [&] {
        if (std::any_of(current.lines.cbegin(), current.lines.cend(), isSectionLine))
            examples.append(current);
        current = {};
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // A blank line ends the block. An example with a gap in the middle becomes two, and the
        // second part is kept only if it has a section line of its own.
        if (line.startsWith(QStringLiteral("    ")) && !line.trimmed().isEmpty()) {
            if (current.lines.isEmpty())
                current.where = QStringLiteral("%1:%2").arg(QFileInfo(page).fileName()).arg(i + 1);
            // Removes just the four spaces that mark the block; deeper indentation stays part of
            // the line.
            current.lines.append(line.mid(4));
        } else {
            finish();
        }
    }
    finish();
    return examples;
}

QList<Example> allExamples()
{
    QList<Example> all;
    for (const QString &page : documentationPages())
        all.append(examplesOf(page));
    return all;
}

struct KeyLine
{
    QString section;
    QString key;
    QString value;
};

// Pairs each key with the latest section line above it, or with an empty section if there is none.
// Only the first "=" splits, so "a = b=c" gives key "a" and value "b=c". Lines starting with ";"
// are skipped.
QList<KeyLine> keyLines(const Example &example)
{
    QList<KeyLine> keys;
    QString section;
    for (const QString &raw : example.lines) {
        const QString line = raw.trimmed();
        if (isSectionLine(line))
            section = line.mid(1, line.size() - 2).trimmed();
        else if (!line.startsWith(u';') && line.contains(u'='))
            keys.append(
                {section, line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed()});
    }
    return keys;
}

QByteArray fileText(const Example &example)
{
    return example.lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// GoogleTest builds a new fixture for each test, so a file written for one example is not there
// for the next.
class ConfigExample : public ::testing::TestWithParam<Example>
{
protected:
    QmxTest::TestHome m_home;
};

TEST(DocumentationExamples, PagesCarrySettingsExamples)
{
    // The era table and the dialog font at least; a scanner that finds nothing checks nothing.
    EXPECT_GE(allExamples().size(), 2);
}

TEST_P(ConfigExample, EveryValueReadsBackAsPrinted)
{
    const Example &example = GetParam();
    m_home.writeFile(QStringLiteral("example.cfg"), fileText(example));
    const QString path = m_home.filePath(QStringLiteral("example.cfg"));
    for (const KeyLine &k : keyLines(example)) {
        const QString read = QmxTools::ReadProfileString(path, k.section, k.key);
        EXPECT_EQ(read.toStdString(), k.value.toStdString()) << k.key.toStdString();
        // The reader keeps "; ..." after a value as part of it: a comment belongs on its own line.
        EXPECT_FALSE(read.contains(u';'))
            << k.key.toStdString() << " reads as \"" << read.toStdString() << "\"";
    }
}

// The first match wins, ignoring case. A missing key gives -1, which can never equal a table size,
// so an era example without Count fails; a value that is no number gives 0.
int printedInt(const QList<KeyLine> &keys, const QString &section, const QString &key)
{
    for (const KeyLine &k : keys) {
        if (k.section.compare(section, Qt::CaseInsensitive) == 0
            && k.key.compare(key, Qt::CaseInsensitive) == 0)
            return k.value.toInt();
    }
    return -1;
}

// The keywords libpq takes in a connection string or service file.
QSet<QString> libpqKeywords()
{
    QSet<QString> names;
    // The array ends at an entry with a null keyword, and the pointer itself is null when memory
    // runs out. The names are copied into the set before the array is freed.
    PQconninfoOption *options = PQconndefaults();
    for (PQconninfoOption *o = options; o && o->keyword; ++o)
        names.insert(QString::fromUtf8(o->keyword));
    PQconninfoFree(options);
    return names;
}

// A service file may name its section freely, so it is recognised by its keys. The comparison is
// case-sensitive.
bool isServiceFile(const QList<KeyLine> &keys)
{
    return std::any_of(keys.cbegin(), keys.cend(), [](const KeyLine &k) {
        return k.key == u"host" || k.key == u"dbname";
    });
}

TEST_P(ConfigExample, MeansWhatThePageSays)
{
    const Example &example = GetParam();
    const QList<KeyLine> keys = keyLines(example);
    ASSERT_FALSE(keys.isEmpty());
    // The first key's section picks the reader for the whole block; a second section in the same
    // example does not get a branch of its own.
    const QString section = keys.first().section.toUpper();
    if (section == u"GENGO") {
        // EraTable takes no path, so the file must be in the home under this name before the call.
        m_home.writeFile(QStringLiteral("BIN/GENGO.cfg"), fileText(example));
        const QList<QmxTools::Era> eras = QmxTools::EraTable();
        EXPECT_EQ(eras.size(), printedInt(keys, QStringLiteral("GENGO"), QStringLiteral("Count")));
        // The set drops duplicates: eras numbered 1, 2 and 2 leave two entries against three eras,
        // and the size check fails.
        QSet<int> numbers;
        for (const QmxTools::Era &era : eras) {
            EXPECT_TRUE(QmxTools::IsValidDate(era.startDate)) << era.startDate;
            EXPECT_FALSE(era.name.isEmpty());
            numbers.insert(era.number);
        }
        EXPECT_EQ(numbers.size(), eras.size());
    } else if (section == u"DESIGN") {
        m_home.writeFile(QStringLiteral("QMX88.CFG"), fileText(example));
        const QFont font = QMX88Profile::GetDialogFont();
        // Only the font name and size are compared here; other keys of the section are covered by
        // the read-back test alone.
        for (const KeyLine &k : keys) {
            if (k.key == u"DialogFontName") {
                EXPECT_EQ(font.family().toStdString(), k.value.toStdString());
            } else if (k.key == u"DialogFontSize") {
                EXPECT_EQ(font.pointSize(), k.value.toInt());
            }
        }
    } else if (isServiceFile(keys)) {
        // A libpq service file: libpq must know every keyword it names.
        const QSet<QString> known = libpqKeywords();
        for (const KeyLine &k : keys)
            EXPECT_TRUE(known.contains(k.key)) << k.key.toStdString() << " is no libpq keyword";
    } else {
        // Failing on an unknown section forces whoever documents a new kind of setting to add its
        // check here.
        ADD_FAILURE() << "no reader checks the example with [" << section.toStdString()
                      << "]: add one here";
    }
}

// The examples are collected when the suite is registered, before any test body runs. The place
// becomes the test name with other characters replaced: README.md:12 turns into README_md_12.
INSTANTIATE_TEST_SUITE_P(Pages,
                         ConfigExample,
                         ::testing::ValuesIn(allExamples()),
                         [](const ::testing::TestParamInfo<Example> &info) {
                             QString name = info.param.where;
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                          QStringLiteral("_"));
                             return name.toStdString();
                         });

} // namespace
