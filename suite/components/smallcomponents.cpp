// Basic information, string, image store, system information and usage log.
#include "suite/components/sqlitecomponents.h"

#include "suite/schema/comerror.h"
#include "suite/schema/qmxschema.h"
#include "suite/tools/qmxtools.h"

#include <QDateTime>

// ---- Support -------------------------------------------------------------------------

namespace ComponentSupport {

// Counts in UTC: 25569 is the day number of 1970-01-01, where the system's milliseconds start, so
// noon of that day gives 25569.5.
double NowOleDate()
{
    // Days since 1899-12-30, the date-time of the automation types.
    return double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0 + 25569.0;
}

// Orders codes of digits before all other texts. Digit codes go by CompareCodes, and those it
// calls equal go by length, the shorter first; other texts compare by character. Callers should
// use only the sign, as the value from CompareCodes is passed on. Zero comes back only for
// identical texts, so different codes keep a fixed order.
int CompareCodeOrder(const QString &a, const QString &b)
{
    // Only ASCII 0 to 9 count. An empty text or one with full-width digits is not a digit code and
    // sorts after them.
    auto digits = [](const QString &s) {
        if (s.isEmpty())
            return false;
        for (QChar c : s) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    const bool da = digits(a);
    const bool db = digits(b);
    if (da != db)
        return da ? -1 : 1;
    if (da) {
        const int c = QmxTools::CompareCodes(a, b);
        if (c != 0)
            return c;
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
    }
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// 20240401 splits into 2024, 4 and 1 and gives 2024年4月1日, without leading zeros. A number that is
// no calendar day is shown as it is.
QString DateText(qint32 date)
{
    if (!QmxTools::IsValidDate(date))
        return QString::number(date);
    return QStringLiteral("%1年%2月%3日").arg(date / 10000).arg(date / 100 % 100).arg(date % 100);
}

} // namespace ComponentSupport

// ---- Basic information --------------------------------------------------------------

SqliteBasicInfo::SqliteBasicInfo(const QString &databasePath)
    : m_db(databasePath, QStringLiteral("IBasicInfo"))
{}

// There is nothing to set up or close here: the constructor names the database, and each call
// prepares its own statement.
void SqliteBasicInfo::Initialize(qint32) {}

void SqliteBasicInfo::Terminate() {}

// The default stands in both for a missing row and for a NULL value.
qint32 SqliteBasicInfo::setting(const char *name, qint32 defaultValue)
{
    Statement st = m_db.prepare("SELECT Value FROM Setting WHERE Name = ?1");
    st.bind(1, QString::fromLatin1(name));
    if (!st.step() || st.isNull(0))
        return defaultValue;
    return st.int32(0);
}

// Read as text, so it does not go through setting(); without the row the text is empty.
QString SqliteBasicInfo::GetStatusText()
{
    Statement st = m_db.prepare("SELECT Value FROM Setting WHERE Name = 'StatusText'");
    return st.step() ? st.text(0) : QString();
}

qint16 SqliteBasicInfo::GetDateForm()
{
    return qint16(setting("DateForm", 1));
}

qint16 SqliteBasicInfo::GetKanaForm()
{
    return qint16(setting("KanaForm", 1));
}

qint32 SqliteBasicInfo::GetEarliestListDate()
{
    return setting("EarliestListDate", 0);
}

qint16 SqliteBasicInfo::GetReducedItemSet()
{
    return qint16(setting("ReducedItemSet", 0));
}

// A setting holds from its StartDate up to but not including its EndDate, so on the day where two
// settings meet only the later one applies. Without a match the answer is 0.
qint16 SqliteBasicInfo::GetCodeKind(qint32 kind, const QString &classification, qint32 date)
{
    Statement st = m_db.prepare(
        "SELECT CodeKind FROM CodeSetting WHERE SettingKind = ?1 AND Classification = ?2"
        " AND StartDate <= ?3 AND EndDate > ?3");
    st.bind(1, kind).bind(2, classification).bind(3, date);
    return st.step() ? qint16(st.int32(0)) : qint16(0);
}

qint16 SqliteBasicInfo::GetCodeDigits(qint32 kind, const QString &classification, qint32 date)
{
    // Dates are compared as plain numbers: 20240231 lies between 20240201 and 20240301 and would
    // find a setting, although there is no such day.
    if (!QmxTools::IsValidDate(date))
        return 0; // not a calendar day: inside a span by number only
    Statement st = m_db.prepare(
        "SELECT Digits FROM CodeSetting WHERE SettingKind = ?1 AND Classification = ?2"
        " AND StartDate <= ?3 AND EndDate > ?3");
    st.bind(1, kind).bind(2, classification).bind(3, date);
    return st.step() ? qint16(st.int32(0)) : qint16(0);
}

void SqliteBasicInfo::GetCodePeriod(
    qint32 kind, const QString &classification, qint16 digits, qint32 &start, qint32 &end)
{
    // Both stay 0 when no setting matches, which is how the caller sees that there is no period.
    start = 0;
    end = 0;
    Statement st = m_db.prepare(
        "SELECT StartDate, EndDate, Digits FROM CodeSetting"
        " WHERE SettingKind = ?1 AND Classification = ?2 ORDER BY StartDate");
    st.bind(1, kind).bind(2, classification);
    // digits 0: the whole span; otherwise the latest run of adjoining settings with those digits.
    qint32 runStart = 0;
    qint32 runEnd = 0;
    while (st.step()) {
        const qint32 s = st.int32(0);
        const qint32 e = st.int32(1);
        if (digits == 0) {
            // Here 0 means that no start has been taken yet, not a date.
            if (start == 0 || s < start)
                start = s;
            end = qMax(end, e);
            continue;
        }
        if (st.int32(2) != digits)
            continue;
        // Extends the run when this setting starts on the day the last one ended:
        // 20100401-20150401 and 20150401-20200401 give 20100401-20200401. A gap, or a setting with
        // other digits between, starts a new run. This relies on the rows coming in StartDate
        // order. The test of runStart keeps a first row that starts at 0 from counting as a
        // continuation.
        if (runEnd == s && runStart != 0) {
            runEnd = e;
        } else {
            runStart = s;
            runEnd = e;
        }
        // Overwritten with each matching row, so the latest run is what remains.
        start = runStart;
        end = runEnd;
    }
}

qint16 SqliteBasicInfo::GetOrganisationCodeLength(qint32 date)
{
    return GetCodeDigits(1, QStringLiteral("SOSHIKI"), date);
}

// ---- String ---------------------------------------------------------------------------

QString SqliteStringComponent::Normalize(const QString &text)
{
    // Fixed-length texts arrive padded with blanks; nothing else is changed.
    QString t = text;
    // Removes only ordinary blanks at the end; leading blanks and full-width ones stay. A text of
    // nothing but blanks becomes empty.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

QString SqliteStringComponent::NormalizeKana(const QString &reading)
{
    // Readings are kept in full-width katakana.
    return QmxTools::ConvertKana(Normalize(reading), 1);
}

QString SqliteStringComponent::DisplayKana(const QString &reading, qint16 kanaForm)
{
    // Only forms 0 to 2 are handed to the conversion; with any other value the reading comes back
    // unchanged.
    if (kanaForm < 0 || kanaForm > 2)
        return reading;
    return QmxTools::ConvertKana(reading, kanaForm);
}

// ---- Image store ------------------------------------------------------------------------

SqliteImageStore::SqliteImageStore(const QString &databasePath)
    : m_db(databasePath, QStringLiteral("IImageStore"))
{}

// Both outputs are cleared first, so a number of 0 or less, or one without a row, gives an empty
// Variant and length 0 instead of an error.
void SqliteImageStore::LoadImageData(qint32 imageNumber, Variant &bytes, qint32 &length)
{
    bytes = Variant();
    length = 0;
    Statement st = m_db.prepare("SELECT ImageData FROM Image WHERE ImageID = ?1");
    st.bind(1, imageNumber);
    if (imageNumber > 0 && st.step()) {
        const QByteArray data = st.blob(0);
        bytes = Variant::fromBytes(data);
        length = qint32(data.size());
    }
}

// Returns the number under which the image now stands. It can differ from the one passed in, so
// the caller must store the returned number.
qint32 SqliteImageStore::StoreImageData(qint32 imageNumber, const Variant &bytes)
{
    if (bytes.type() != Variant::ByteArray || bytes.toBytes().isEmpty())
        throw ComError(ComCode::E_INVALIDARG,
                       QStringLiteral("IImageStore"),
                       QStringLiteral(
                           "保存する画像のデータがありません。画像ファイルを確かめてください。"));
    // The look at Employee and the write belong to one transaction, so that the answer about
    // sharing still holds when the image is replaced.
    AreaDatabase::Transaction tx(m_db);
    qint32 number = 0;
    // An image that a period of an employee refers to is never overwritten: an
    // earlier period (or a refused registration) would show the new picture.
    bool shared = false;
    if (imageNumber > 0) {
        Statement used = m_db.prepare(
            "SELECT 1 FROM Employee WHERE EmployeeImgID1 = ?1 OR EmployeeImgID2 = ?1 LIMIT 1");
        used.bind(1, imageNumber);
        shared = used.step();
    }
    if (imageNumber > 0 && !shared) {
        Statement st = m_db.prepare(
            "UPDATE Image SET ImageData = ?2, ImageUpdateTime = ?3 WHERE ImageID = ?1");
        st.bind(1, imageNumber)
            .bindBlob(2, bytes.toBytes())
            .bind(3, ComponentSupport::NowOleDate())
            .run();
        // No row changed means that there is no image with this number; number stays 0 and the
        // insert below stores the picture under a new one.
        if (m_db.changes() > 0)
            number = imageNumber;
    }
    // Reached for a number of 0 or less, a shared image and a missing one. If image 12 is in use
    // by an employee, it stays as it is and the new picture gets another number.
    if (number == 0) {
        Statement st = m_db.prepare(
            "INSERT INTO Image (ImageData, ImageUpdateTime) VALUES (?1, ?2)");
        st.bindBlob(1, bytes.toBytes()).bind(2, ComponentSupport::NowOleDate()).run();
        // Read before the commit, directly after the insert whose number it is.
        number = qint32(m_db.lastInsertId());
    }
    tx.commit();
    return number;
}

// ---- System information -----------------------------------------------------------------

SqliteSystemInfo::SqliteSystemInfo(const QString &databasePath)
    : m_db(databasePath, QStringLiteral("ISystemInfo"))
{}

// Builds a recordset of exactly one row, whose fields are filled from the settings of the same
// name.
RecordsetPtr SqliteSystemInfo::GetSystemInfo()
{
    auto rs = Recordset::create(QmxSchema::SystemInfoFields());
    rs->addNew();
    Statement st = m_db.prepare("SELECT Name, Value FROM Setting WHERE Name LIKE 'Sys%'");
    while (st.step()) {
        const QString name = st.text(0);
        // A setting whose name begins with Sys but has no field in the schema is passed over.
        const int index = rs->fieldIndex(name);
        if (index < 0)
            continue;
        // The field decides how the stored value is read, as text or as a 32-bit number.
        if (rs->fields().at(index).type == AdoType::WChar)
            rs->setValue(index, Variant(st.text(1)));
        else
            rs->setValue(index, Variant(st.int32(1)));
    }
    // Fields without a setting get an empty text or 0, so that readers need not handle empty
    // values.
    for (int i = 0; i < rs->fieldCount(); ++i) {
        if (rs->value(i).isEmpty())
            rs->setValue(i,
                         rs->fields().at(i).type == AdoType::WChar ? Variant(QString())
                                                                   : Variant(qint32(0)));
    }
    // The new row is completed first, then made the current one for the caller.
    rs->update();
    rs->moveFirst();
    return rs;
}

// ---- Usage log ------------------------------------------------------------------------------

SqliteUsageLog::SqliteUsageLog(const QString &databasePath, std::shared_ptr<UsageLogWriter> writer)
    : m_db(databasePath, QStringLiteral("IUsageLog"))
    , m_writer(std::move(writer))
{}

// The time is taken here, in UTC with milliseconds, so a delay in the writer's thread does not
// shift it. Computer and module names are cut to 64 characters. The row carries the area's path,
// which tells the writer where it belongs.
void SqliteUsageLog::LogEvent(qint32 event,
                              const QString &computerName,
                              const QString &moduleName,
                              qint32 vendorType,
                              qint32 extra)
{
    // The area was reached above; the row itself is written by the writer's thread.
    m_writer->post(UsageLogRow{m_db.path(),
                               QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs),
                               event,
                               computerName.left(64),
                               moduleName.left(64),
                               vendorType,
                               extra});
}
