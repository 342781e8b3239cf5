// What a write of the employee master checks first: dates, codes free and within their
// digits, references that exist, and that nobody changed the employee meanwhile.
#include "suite/components/sqlitecomponents.h"

#include "suite/components/employeemastercommon.h"
#include "suite/tools/qmxtools.h"

using namespace EmployeeMasterCommon;

namespace {

// Limits the length of a code and also the digits a code setting may allow; a setting above it is
// passed over in FirstFreeDate().
constexpr int MaxCodeLength = 13;

QString shortText(const QString &text)
{
    // Long or hostile texts are cut for messages only.
    QString t = text.left(20);
    // Control characters such as line breaks become question marks, so a code cannot break up the
    // message it is quoted in.
    for (QChar &c : t) {
        if (c.unicode() < 0x20)
            c = QChar(u'?');
    }
    return text.size() > 20 ? t + QStringLiteral("…") : t;
}

// Whether the statement, bound to the key, finds a row.
bool keyExists(AreaDatabase &db, const char *sql, qint32 key)
{
    Statement st = db.prepare(sql);
    st.bind(1, key);
    return st.step();
}

} // namespace

qint32 SqliteEmployeeMaster::FirstFreeDate(const QString &code, qint32 refDate, qint32 exceptKey)
{
    // Free from the end of the last period, held by anyone else, that reaches past refDate.
    qint32 free = refDate;
    {
        // The latest end counts, so gaps between other holders are not offered. If others hold the
        // code until 20200401 and from 20220101 to 20230401, a refDate of 20210601 gives 20230401,
        // although the code is unused on 20210601 itself.
        Statement st = m_db.prepare(
            "SELECT max(EmployeeEndDate) FROM Employee"
            " WHERE EmployeeCode = ?1 AND EmployeeEndDate > ?2 AND EmployeeOldID <> ?3");
        st.bind(1, code).bind(2, refDate).bind(3, exceptKey);
        // An aggregate returns a row even when nothing matched, with null in it; the code is then
        // free from refDate.
        if (st.step() && !st.isNull(0))
            free = qMax(free, st.int32(0));
    }
    // Somebody holds the code without an end, and 0 tells the caller that no date can be given.
    if (free >= OpenEnd)
        return 0;
    // Then the first code setting from that date on whose digits allow the length.
    Statement st = m_db.prepare("SELECT StartDate, EndDate, Digits FROM CodeSetting"
                                " WHERE SettingKind = 1 AND Classification = '130' AND EndDate > ?1"
                                " ORDER BY StartDate");
    st.bind(1, free);
    while (st.step()) {
        const qint32 start = st.int32(0);
        const int digits = st.int32(2);
        // Settings come in date order. With free at 20230401 and a code of six characters, a
        // setting of five digits up to 20240101 is skipped, and one of six digits from then on
        // gives 20240101. A fitting setting that began before free gives free itself.
        if (digits >= 1 && digits <= MaxCodeLength && code.size() <= digits)
            return qMax(start, free);
    }
    return 0;
}

qint16 SqliteEmployeeMaster::CheckEntryCode(const QString &code, qint32 refDate, Variant &date)
{
    // Such a code gets the same answer as one that never becomes free: result 0 and date 0.
    if (code.isEmpty() || code.size() > MaxCodeLength) {
        date = Variant(qint32(0));
        return 0;
    }
    const qint32 free = FirstFreeDate(code, refDate);
    date = Variant(free == refDate ? refDate : free);
    // The result is 1 only if the code can be used on refDate itself. Otherwise date holds the
    // first later date, or 0 for none.
    return free == refDate ? 1 : 0;
}

qint16 SqliteEmployeeMaster::CheckStartCode(const QString &code, qint32 refDate, Variant &date)
{
    return CheckEntryCode(code, refDate, date);
}

void SqliteEmployeeMaster::checkDate(qint32 date, const QString &what)
{
    // OpenEnd is refused even if it passes as a date, because it marks a period without end.
    if (!QmxTools::IsValidDate(date) || date >= OpenEnd)
        refuse(QStringLiteral("%1（%2）が正しい日付ではありません。").arg(what).arg(date),
               ComCode::E_INVALIDARG);
}

void SqliteEmployeeMaster::checkCode(const QString &code, qint32 from, qint32 to, qint32 exceptKey)
{
    if (code.isEmpty())
        refuse(QStringLiteral("従業員コードが入力されていません。"), ComCode::E_INVALIDARG);
    if (code.size() > MaxCodeLength)
        refuse(QStringLiteral("従業員コード「%1」が長すぎます（%2文字以内）。")
                   .arg(shortText(code))
                   .arg(MaxCodeLength),
               ComCode::E_INVALIDARG);
    // Two periods overlap when each starts before the other ends. One that ends on 20230401 does
    // not collide with a new one starting that day. The employee's own periods are left out
    // through exceptKey, so an employee can keep its code.
    Statement st = m_db.prepare("SELECT EmployeeStartDate, EmployeeEndDate FROM Employee"
                                " WHERE EmployeeCode = ?1 AND EmployeeOldID <> ?2"
                                " AND EmployeeStartDate < ?4 AND EmployeeEndDate > ?3 LIMIT 1");
    st.bind(1, code).bind(2, exceptKey).bind(3, from).bind(4, to);
    if (st.step()) {
        // The search for a free date runs only once a conflict is found, to word the message; 0
        // leads to the advice to choose another code.
        const qint32 free = FirstFreeDate(code, from, exceptKey);
        refuse(
            free > 0
                ? QStringLiteral(
                      "従業員コード「%1」は他の従業員が使用しています。このコードは %2 から使用できます。")
                      .arg(shortText(code), ComponentSupport::DateText(free))
                : QStringLiteral(
                      "従業員コード「%1」は他の従業員が使用しています。別のコードを指定してください。")
                      .arg(shortText(code)));
    }
    Statement digits = m_db.prepare(
        "SELECT Digits FROM CodeSetting WHERE SettingKind = 1"
        " AND Classification = '130' AND StartDate <= ?1 AND EndDate > ?1");
    // The setting valid on the first day decides; later settings within the period are not
    // consulted.
    digits.bind(1, from);
    // No setting at all and a setting below one digit are treated alike and refused with the first
    // message.
    const int allowed = digits.step() ? digits.int32(0) : 0;
    if (allowed < 1 || code.size() > allowed) {
        refuse(allowed < 1
                   ? QStringLiteral(
                         "%1 時点の従業員コードの設定がありません。コード設定を確かめてください。")
                         .arg(ComponentSupport::DateText(from))
                   : QStringLiteral(
                         "従業員コード「%1」は %2 時点のコードの桁数（%3桁）を超えています。")
                         .arg(shortText(code), ComponentSupport::DateText(from))
                         .arg(allowed),
               ComCode::E_INVALIDARG);
    }
}

void SqliteEmployeeMaster::checkReference(qint32 soshikiKey, qint32 postKey)
{
    // A key of 0 means that no organisation was given and passes unchecked, as it does for the
    // post below. Any period of the organisation will do, whether or not it is valid at the date
    // of the write.
    if (soshikiKey != 0
        && !keyExists(m_db, "SELECT 1 FROM Soshiki WHERE SoshikiOldID = ?1 LIMIT 1", soshikiKey))
        refuse(QStringLiteral(
                   "指定した組織（ID %1）は登録されていません。組織を選び直してください。")
                   .arg(soshikiKey),
               ComCode::E_INVALIDARG);
    if (postKey != 0 && !keyExists(m_db, "SELECT 1 FROM Post WHERE PostOldID = ?1 LIMIT 1", postKey))
        refuse(QStringLiteral(
                   "指定した役職（ID %1）は登録されていません。役職を選び直してください。")
                   .arg(postKey),
               ComCode::E_INVALIDARG);
}

void SqliteEmployeeMaster::requireEmployee(qint32 key)
{
    Statement st = m_db.prepare("SELECT 1 FROM EmployeeKey WHERE EmployeeOldID = ?1");
    st.bind(1, key);
    // Keys of 0 or below are refused without running the statement.
    if (key <= 0 || !st.step())
        refuse(QStringLiteral("対象の従業員が見つかりません。他の処理で削除された可能性があります。"
                              "従業員を読み込み直してください。"));
}

void SqliteEmployeeMaster::checkUpdateTime(qint32 key, const Variant &updateTime)
{
    Statement st = m_db.prepare(
        "SELECT EmployeeUpdateTime FROM EmployeeKey WHERE EmployeeOldID = ?1");
    st.bind(1, key);
    const double stored = st.step() ? st.real(0) : 0.0;
    // Exact equality of doubles is intended: the caller has to hand back the time just as it was
    // read, since even a rounding to seconds would count as a change.
    if (updateTime.toDouble() != stored)
        refuse(QStringLiteral("この従業員は、読み込んだ後に他の処理で変更されています。"
                              "従業員を読み込み直してから、もう一度登録してください。"));
}
