/*
 * Sends awkward texts, such as quotes, wildcards, a NUL, lone surrogates and a very long string,
 * through employee registration, lookup and the search conditions. Each row of the table at the
 * end runs the parameterised test once: it registers the text between two ordinary employees,
 * reads it back, then steps through the codes under one condition at a time. A separate test uses
 * such strings as the employee code itself.
 */
#include "componentfixture.h"

#include "suite/schema/comerror.h"

namespace {

// One row of the table.
struct HostileCase
{
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters and digits only.
    const char *name;
    QString text;
};

class HostileText
    : public ComponentTest
    , public ::testing::WithParamInterface<HostileCase>
{};

// Stored and read back unit for unit, found literally by every prefix condition,
// and never matching the neighbour "X" rows.
TEST_P(HostileText, StoredAndFoundLiterally)
{
    const QString text = GetParam().text;
    // Three rows come this way on a server: Nul and the two lone surrogates. The others go on to
    // the full test there too.
    if (QmxTest::OnServer() && (!text.isValidUtf16() || text.contains(QChar(u'\0')))) {
        // The server keeps UTF-8 without NUL: such text is refused whole, never stored altered.
        EXPECT_THROW(registerNew({QStringLiteral("0002"), text, text, 0, 0, 1, 1, text}, 20200101),
                     ComError);
        EXPECT_TRUE(master()->FindCode(4, 0, QStringLiteral("0002"), 20200101)->isEmpty());
        return;
    }
    // 0001 and 0003 lie on either side of the text's own code. A condition that took % or _ as a
    // wildcard would bring them up along with 0002.
    registerNew({QStringLiteral("0001"),
                 QStringLiteral("Xa"),
                 QStringLiteral("Xa"),
                 0,
                 0,
                 1,
                 1,
                 QStringLiteral("Xa")},
                20200101);
    const qint32 key = registerNew({QStringLiteral("0002"), text, text, 0, 0, 1, 1, text}, 20200101);
    registerNew({QStringLiteral("0003"),
                 QStringLiteral("Xb"),
                 QStringLiteral("Xb"),
                 0,
                 0,
                 1,
                 1,
                 QStringLiteral("Xb")},
                20200101);
    auto version = master()->ReadVersion(key, 20200101);
    // QString compares its whole length, so whatever follows a NUL counts as well.
    EXPECT_TRUE(version->value(QStringLiteral("EmployeeLastName")).toString() == text);
    EXPECT_TRUE(version->value(QStringLiteral("EmployeeLastKana")).toString() == text);
    EXPECT_TRUE(version->value(QStringLiteral("EmployeeTel")).toString() == text);
    // The first three conditions look at columns that hold the text; the other seven look at
    // values the registration did not set to it.
    for (const char *column : {"CoEmpFamilyName",
                               "CoEmpFamilyKana",
                               "CoTel",
                               "CoZip",
                               "CoEMail",
                               "CoMobile",
                               "CoFax",
                               "CoEmployeeCodeFrom",
                               "CoSoshikiCodeRoot",
                               "CoPostCodeFrom"}) {
        // A new recordset for each column, so that no condition from the previous pass is still in
        // force.
        auto cond = QmxSchema::CreateRecordset(
            QmxSchema::BuildFieldTable(QmxSchema::ConditionFields()));
        cond->addNew();
        cond->setValue(QString::fromLatin1(column), Variant(text));
        cond->update();
        QStringList found;
        QString code;
        // Starting from the empty code, each answer is the starting point of the next step. Three
        // employees need at most four calls; the limit of five ends the loop even if a step failed
        // to move on.
        for (int guard = 0; guard < 5; ++guard) {
            auto rs = master()->NextCode(cond, code, 20200101);
            if (rs->isEmpty())
                break;
            code = rs->value(QStringLiteral("EmployeeCode")).toString();
            found.append(code);
        }
        const QString c = QString::fromLatin1(column);
        // How many codes lie at or above the text depends on how it sorts against 0001 to 0003, so
        // the code condition only gets an upper limit. The conditions left over must find nobody.
        if (c == QLatin1String("CoEmpFamilyName") || c == QLatin1String("CoEmpFamilyKana")
            || c == QLatin1String("CoTel"))
            EXPECT_EQ(found, QStringList{QStringLiteral("0002")}) << column;
        else if (c == QLatin1String("CoEmployeeCodeFrom"))
            EXPECT_LE(found.size(), 3) << column;
        else
            EXPECT_TRUE(found.isEmpty()) << column;
    }
    // The same text as a code is refused or stored, never run.
    try {
        auto found = master()->FindCode(4, 0, text, 20200101);
        EXPECT_TRUE(found->isEmpty());
        Variant from;
        master()->CheckEntryCode(text, 20200101, from);
    } catch (const ComError &e) {
        // Refusing is a valid outcome, but the error has to say something.
        EXPECT_FALSE(e.description().isEmpty());
    }
    // The table is still there and 0002 is in it exactly once, which would fail if the text of the
    // Comment row had run as SQL.
    auto again = master()->FindCode(4, 0, QStringLiteral("0002"), 20200101);
    EXPECT_EQ(again->recordCount(), 1);
}

// Three units long: anything that stops at the NUL would give back just the first letter.
QString withNul()
{
    QString s = QStringLiteral("a");
    s.append(QChar(u'\0'));
    s.append(QStringLiteral("b"));
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    HostileText,
    ::testing::Values(HostileCase{"Quote", QStringLiteral("O'Brien")},
                      HostileCase{"Percent", QStringLiteral("%")},
                      HostileCase{"Underscore", QStringLiteral("_")},
                      HostileCase{"Backslash", QStringLiteral("\\")},
                      HostileCase{"Comment", QStringLiteral("'; DROP TABLE Employee;--")},
                      HostileCase{"Nul", withNul()},
                      HostileCase{"Long", QString(10000, QChar(u'長'))},
                      HostileCase{"LoneHighSurrogate", QString(QChar(0xD800)) + QStringLiteral("x")},
                      HostileCase{"LoneLowSurrogate", QString(QChar(0xDC00))}),
    [](const auto &info) { return std::string(info.param.name); });

// The codes pile up in one area, which is what gives the count its force. When % is looked up, the
// code before it is already stored, so a pattern match would count two instead of one.
TEST_F(ComponentTest, HostileCodesAreStoredLiterally)
{
    for (const QString &code :
         {QStringLiteral("';--"), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("\\")}) {
        registerNew({code, QStringLiteral("名")}, 20200101);
        auto found = master()->FindCode(4, 0, code, 20200101);
        ASSERT_EQ(found->recordCount(), 1) << code.toStdString();
        EXPECT_EQ(found->value(QStringLiteral("EmployeeCode")).toString(), code);
    }
    // Ten thousand characters pass as a name in the table above, but as a code they are refused.
    EXPECT_THROW(registerNew({QString(10000, QChar(u'9')), QStringLiteral("名")}, 20200101),
                 ComError);
}

} // namespace
