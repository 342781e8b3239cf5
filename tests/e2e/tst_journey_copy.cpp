// マスター複写 in the real host with keys only: an employee with a face photo is copied under a
// new code and registered; the stored copy carries the names, dependents, transfer account
// and its own copy of the photo, and the source is left as it was.
#include "tests/e2e/hostjourney.h"

#include "suite/components/areadatabase.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using QmxTest::HostJourney;

qint32 today()
{
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The rows one statement gives, each row its columns joined by "|".
QStringList rows(const QString &database, const char *sql, const QVariantList &arguments = {})
{
    AreaDatabase db(database, QStringLiteral("journey"));
    Statement st = db.prepare(sql);
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i).typeId() == QMetaType::QString)
            st.bind(i + 1, arguments.at(i).toString());
        else
            st.bind(i + 1, arguments.at(i).toLongLong());
    }
    QStringList result;
    while (st.step()) {
        QStringList columns;
        for (int c = 0; c < st.columnCount(); ++c)
            columns << st.text(c);
        result << columns.join(QLatin1Char('|'));
    }
    return result;
}

QByteArray imageBytes(const QString &database, qint64 number)
{
    AreaDatabase db(database, QStringLiteral("journey"));
    Statement st = db.prepare("SELECT ImageData FROM Image WHERE ImageID = ?1");
    st.bind(1, number);
    return st.step() ? st.blob(0) : QByteArray();
}

// What a copy must carry over from the version valid today (the key, code, dates of the
// period, image numbers and the writer's stamps are the copy's own).
const char *const kVersion
    = "SELECT EmployeeLastName, EmployeeLastKana, Employee1stName, Employee1stKana,"
      " EmployeeGender, EmployeeBirthday, EmployeeCondition, EmployeeEnterDate,"
      " EmployeeSoshikiOldID, EmployeePostOldID, EmployeeZipCode, EmployeeAddress,"
      " EmployeeTel, EmployeeGroupCode"
      " FROM Employee WHERE EmployeeCode = ?1 AND EmployeeStartDate <= ?2"
      " AND EmployeeEndDate > ?2";
const char *const kDependents
    = "SELECT d.FuyoSeq, d.FuyoName, d.FuyoKana, d.FuyoRelation, d.FuyoBirthday, d.FuyoGender"
      " FROM Dependent d JOIN Employee e ON e.EmployeeID = d.EmployeeID"
      " WHERE e.EmployeeCode = ?1 AND e.EmployeeStartDate <= ?2 AND e.EmployeeEndDate > ?2"
      " ORDER BY d.FuyoSeq";
const char *const kTransfer
    = "SELECT b.FmBankCode, b.FmBankBranchCode, b.FmAccountKindTcp, b.FmAccountNo,"
      " b.FmAcceptMessage FROM BankTransfer b JOIN Employee e ON e.EmployeeID = b.EmployeeID"
      " WHERE e.EmployeeCode = ?1 AND e.EmployeeStartDate <= ?2 AND e.EmployeeEndDate > ?2";
const char *const kImageNumber
    = "SELECT EmployeeImgID1 FROM Employee WHERE EmployeeCode = ?1 AND EmployeeStartDate <= ?2"
      " AND EmployeeEndDate > ?2";

class JourneyCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The copy's photo passes through a temporary file: keep those of this journey apart.
        m_oldTmp = qgetenv("TMPDIR");
        m_hadTmp = qEnvironmentVariableIsSet("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        j = std::make_unique<HostJourney>();
        QMX_ASSERT_JOURNEY_READY(*j);
        ASSERT_TRUE(j->openHost()) << j->error().toStdString();
    }
    void TearDown() override
    {
        j.reset();
        if (m_hadTmp)
            qputenv("TMPDIR", m_oldTmp);
        else
            qunsetenv("TMPDIR");
    }

    QString database() const { return j->databasePath(); }
    QStringList version(const QString &code) const
    {
        return rows(database(), kVersion, {code, today()});
    }
    qint64 imageNumber(const QString &code) const
    {
        const QStringList r = rows(database(), kImageNumber, {code, today()});
        return r.isEmpty() ? -1 : r.first().toLongLong();
    }
    // The face photo as the basic-information page paints it.
    QImage shownPhoto() const
    {
        QWidget *photo = j->widget(QStringLiteral("IDC_FACE_PHOTO"));
        return photo ? photo->grab().toImage() : QImage();
    }

    QTemporaryDir m_tmp;
    QByteArray m_oldTmp;
    bool m_hadTmp = false;
    std::unique_ptr<HostJourney> j;
};

// Types the code into the code-input dialog and confirms with Enter (Enter moves to OK first).
HostJourney::DialogKeys typeCodeAndConfirm(HostJourney &j, const QString &code)
{
    return [&j, code](QDialog &dialog) {
        j.type(code);
        for (int i = 0; i < 3 && dialog.isVisible(); ++i)
            j.enter();
    };
}

TEST_F(JourneyCopy, CopyWithThePhotoIsStoredUnderTheNewCodeWithItsOwnImage)
{
    // The first employee of the demo company with a face photo and dependents.
    const QStringList sources
        = rows(database(),
               "SELECT e.EmployeeCode FROM Employee e WHERE e.EmployeeImgID1 > 0"
               " AND e.EmployeeStartDate <= ?1 AND e.EmployeeEndDate > ?1"
               " AND EXISTS (SELECT 1 FROM Dependent d WHERE d.EmployeeID = e.EmployeeID)"
               " AND EXISTS (SELECT 1 FROM BankTransfer b WHERE b.EmployeeID = e.EmployeeID)"
               " ORDER BY e.EmployeeCode",
               {today()});
    ASSERT_FALSE(sources.isEmpty());
    const QString source = sources.first();
    const QString copy = QStringLiteral("000900");
    ASSERT_TRUE(version(copy).isEmpty());
    const QStringList sourceVersion = version(source);
    const QStringList sourceDependents = rows(database(), kDependents, {source, today()});
    const QStringList sourceTransfer = rows(database(), kTransfer, {source, today()});
    const qint64 sourceImage = imageNumber(source);
    const QByteArray sourceBytes = imageBytes(database(), sourceImage);
    ASSERT_FALSE(sourceBytes.isEmpty());
    const QStringList sourceKeys
        = rows(database(),
               "SELECT EmployeeOldID, EmployeeID FROM Employee WHERE EmployeeCode = ?1",
               {source});

    j->enterCode(source);
    ASSERT_EQ(j->state(), 3) << "the source opens editable";
    const QString sourceHead = j->headName();
    const QImage sourcePhoto = shownPhoto();
    ASSERT_FALSE(sourcePhoto.isNull());

    // マスター複写: the new code in the code-input dialog; the screen becomes a new entry
    // still showing the source.
    j->answerDialog(typeCodeAndConfirm(*j, copy));
    ASSERT_TRUE(j->command(QStringLiteral("マスター複写")));
    EXPECT_EQ(j->dialogNames(), QStringList{QStringLiteral("CQMXCIDlg")});
    EXPECT_EQ(j->pendingDialogs(), 0);
    EXPECT_EQ(j->state(), 1);
    EXPECT_EQ(j->codeText(), copy);
    EXPECT_EQ(j->headName(), sourceHead);
    EXPECT_EQ(shownPhoto(), sourcePhoto);
    auto *history = j->widget(QStringLiteral("IDC_HISTORY"));
    ASSERT_NE(history, nullptr);
    EXPECT_FALSE(history->isEnabled());

    // 登録: stored, the screen is reset.
    ASSERT_TRUE(j->command(QStringLiteral("登録")));
    EXPECT_EQ(j->boxes().texts(), QStringList());
    EXPECT_EQ(j->state(), 0);
    EXPECT_EQ(j->codeText(), QString());
    EXPECT_NE(shownPhoto(), sourcePhoto) << "an empty screen shows no photo";

    // The stored copy: the source's data under its own key, code and image.
    const QStringList copyVersion = version(copy);
    ASSERT_EQ(copyVersion.size(), 1);
    EXPECT_EQ(copyVersion, sourceVersion);
    EXPECT_EQ(rows(database(), kDependents, {copy, today()}), sourceDependents);
    EXPECT_EQ(rows(database(), kTransfer, {copy, today()}), sourceTransfer);
    const QStringList copyKeys = rows(database(),
                                      "SELECT EmployeeOldID FROM Employee WHERE EmployeeCode = ?1",
                                      {copy});
    ASSERT_EQ(copyKeys.size(), 1);
    for (const QString &key : sourceKeys)
        EXPECT_NE(key.section(QLatin1Char('|'), 0, 0), copyKeys.first());
    const qint64 copyImage = imageNumber(copy);
    EXPECT_GT(copyImage, 0);
    EXPECT_NE(copyImage, sourceImage);
    EXPECT_EQ(imageBytes(database(), copyImage), sourceBytes);

    // The source is as it was, with its own image.
    EXPECT_EQ(version(source), sourceVersion);
    EXPECT_EQ(rows(database(),
                   "SELECT EmployeeOldID, EmployeeID FROM Employee"
                   " WHERE EmployeeCode = ?1",
                   {source}),
              sourceKeys);
    EXPECT_EQ(imageNumber(source), sourceImage);
    EXPECT_EQ(imageBytes(database(), sourceImage), sourceBytes);
    // The photo's temporary file went once it was stored.
    EXPECT_EQ(QDir(m_tmp.path()).entryList(QDir::Files), QStringList());

    // The copy opened again shows the source's name and photo.
    j->enterCode(copy);
    EXPECT_EQ(j->state(), 3);
    EXPECT_EQ(j->headName(), sourceHead);
    EXPECT_EQ(shownPhoto(), sourcePhoto);

    // The copy's history is its registration, with its own photo; the source has none.
    const QStringList lines = j->historyLines(copy);
    EXPECT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.filter(QStringLiteral("  新規登録  ")).size(), lines.size());
    EXPECT_EQ(lines.filter(QStringLiteral("顔写真:  → 追加 ")).size(), 1)
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(j->historyLines(source).isEmpty());
}

TEST_F(JourneyCopy, CancelledCodeInputKeepsTheSourceEditable)
{
    const QString source = QStringLiteral("000001");
    j->enterCode(source);
    ASSERT_EQ(j->state(), 3);
    j->answerDialog([&](QDialog &) { j->key(Qt::Key_Escape); });
    ASSERT_TRUE(j->command(QStringLiteral("マスター複写")));
    EXPECT_EQ(j->dialogNames(), QStringList{QStringLiteral("CQMXCIDlg")});
    EXPECT_EQ(j->state(), 3);
    EXPECT_EQ(j->codeText(), source);
    EXPECT_EQ(j->boxes().count(), 0);
}

// A copy registered from a search result ends the search's conditions (the new employee is
// stored as any new one), but the screen stays in search mode at the first employee of the
// whole order.
TEST_F(JourneyCopy, CopyOfASearchResultIsStoredAndTheSearchGoesOnInTheWholeOrder)
{
    const QStringList first = rows(database(),
                                   "SELECT EmployeeCode FROM Employee WHERE EmployeeStartDate <= ?1"
                                   " AND EmployeeEndDate > ?1 ORDER BY EmployeeCode LIMIT 1",
                                   {today()});
    ASSERT_EQ(first.size(), 1);
    j->answerDialog(j->searchByReading(QStringLiteral("ハヤシ")));
    ASSERT_TRUE(j->command(QStringLiteral("検索")));
    const QString source = j->codeText();
    ASSERT_TRUE(source.size() == 6 && source != first.first()) << source.toStdString();
    ASSERT_EQ(j->state(), 2);
    const QStringList sourceVersion = version(source);
    const QString copy = QStringLiteral("000901");
    ASSERT_TRUE(version(copy).isEmpty());

    j->answerDialog(typeCodeAndConfirm(*j, copy));
    ASSERT_TRUE(j->command(QStringLiteral("マスター複写")));
    EXPECT_EQ(j->state(), 1);
    EXPECT_EQ(j->codeText(), copy);
    ASSERT_TRUE(j->command(QStringLiteral("登録")));
    EXPECT_EQ(j->boxes().texts(), QStringList());
    EXPECT_EQ(version(copy), sourceVersion);
    EXPECT_EQ(version(source), sourceVersion);
    EXPECT_EQ(j->state(), 2);
    EXPECT_EQ(j->codeText(), first.first());
    QWidget *searchEnd = j->widget(QStringLiteral("IDC_SEARCH_END"));
    EXPECT_TRUE(searchEnd && searchEnd->isVisible());
}

} // namespace
