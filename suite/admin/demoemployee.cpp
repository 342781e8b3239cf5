/*
 * Draws one employee from a random sequence seeded by the run's seed and the employee's index. The
 * constructor settles what holds for the whole career, such as name, birthday, period starts,
 * family and bank account; Periods then walks through the starts and turns each into a record.
 * Organisation, post and home are carried from one period to the next in members, so the periods
 * must be drawn in order. Every draw moves the shared generator, so adding, removing or reordering
 * one changes all later values of that employee.
 */
#include "suite/admin/demoemployee.h"

#include "suite/tools/qmxtools.h"

namespace {

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// 2024, 4, 1 becomes 20240401. Nothing is checked here; the callers draw days from 1 to 28, which
// exist in every month.
qint32 makeDate(int year, int month, int day)
{
    return year * 10000 + month * 100 + day;
}

int yearOf(qint32 date)
{
    return date / 10000;
}

// Built as text so that leading zeros survive, as account and phone numbers need.
QString digits(SeededRandom &r, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + r.below(10));
    return s;
}

QString phoneFor(SeededRandom &r, const QString &prefecture)
{
    if (prefecture == QStringLiteral("東京都"))
        return QStringLiteral("03-") + digits(r, 4) + u'-' + digits(r, 4);
    if (prefecture == QStringLiteral("大阪府"))
        return QStringLiteral("06-") + digits(r, 4) + u'-' + digits(r, 4);
    // A two-digit area number after the 0, then three and four digits: ten in all, as many as the
    // numbers for the two big cities above.
    return QStringLiteral("0") + QString::number(r.between(11, 99)) + u'-' + digits(r, 3) + u'-'
           + digits(r, 4);
}

QString halfWidth(const QString &kana)
{
    return QmxTools::ConvertKana(kana, 2);
}

} // namespace

// The masters are kept by reference and must outlive this object. The multiplier keeps
// neighbouring seeds apart: seed 1 uses 1000003 plus the index and would reach the sequence of
// seed 2 only at index 1000003.
DemoEmployee::DemoEmployee(const DemoCompany::Options &options,
                           const DemoCompany::Masters &masters,
                           int index,
                           const QString &code)
    : m_masters(masters)
    , m_allThreePeriods(options.allThreePeriods)
    , m_code(code)
    , m_r(options.seed * 1000003ull + quint64(index))
{
    drawName();
    // The entry has to be drawn first, since it sets m_enter, the first period's start, and
    // returns the year that decides how many periods fit.
    drawStarts(drawEntry());
    drawHousehold();
}

void DemoEmployee::drawName()
{
    // The gender comes first because it chooses the pool of first names here and, reversed, that
    // of the spouse.
    m_female = m_r.percent(42);
    const auto &surnames = NamePool::Surnames();
    const NameReading last = surnames.at(m_r.skewed(int(surnames.size())));
    const NameReading first = m_r.pick(m_female ? NamePool::FemaleNames() : NamePool::MaleNames());
    m_lastName = text(last.name);
    m_lastKana = text(last.kana);
    m_firstName = text(first.name);
    m_firstKana = text(first.kana);
}

// Entry: mostly new graduates on 1 April, some mid-career hires. The year of entry.
int DemoEmployee::drawEntry()
{
    SeededRandom &r = m_r;
    // With three periods wanted, entry stops at 2019 so that two later starts still fit in the
    // years up to 2025.
    const int latestEntryYear = m_allThreePeriods ? 2019 : 2024;
    const int entryYear = r.between(1982, latestEntryYear);
    const bool graduate = r.percent(70);
    const int entryAge = graduate ? r.between(18, 24) : r.between(25, 45);
    // The extra year for graduates makes sure they have reached the drawn age on 1 April. Entering
    // in 2010 at 22 gives a birth year of 1987: someone born in December is 22 that day, but would
    // be 21 if born in 1988.
    m_birthday = makeDate(entryYear - entryAge - (graduate ? 1 : 0),
                          r.between(1, 12),
                          r.between(1, 28));
    m_enter = graduate ? makeDate(entryYear, 4, 1) : makeDate(entryYear, r.between(1, 12), 1);
    return entryYear;
}

// Period starts: yearly changes on 1 April or 1 October up to 2025.
void DemoEmployee::drawStarts(int entryYear)
{
    SeededRandom &r = m_r;
    QList<qint32> &starts = m_starts;
    starts = {m_enter};
    // Recent hires have had less time for changes: entry in 2024 gives one period, 2022 or 2023
    // gives two, and earlier years one to three.
    int periods = m_allThreePeriods
                      ? 3
                      : (entryYear >= 2024 ? 1 : (entryYear >= 2022 ? 2 : r.between(1, 3)));
    for (int i = 1; i < periods; ++i) {
        const int prevYear = yearOf(starts.last());
        // The years left, less one for each start still to come. Entry in 2019 with three periods
        // gives 2025 - 2019 - 1 = 5, so the second start falls in 2020 to 2024 and leaves 2025 for
        // the third. The step is also limited to eight years.
        const int span = 2025 - prevYear - (periods - 1 - i);
        if (span < 1)
            break;
        const int year = prevYear + r.between(1, qMax(1, qMin(span, 8)));
        const qint32 date = makeDate(year, r.percent(75) ? 4 : 10, 1);
        // Starts have to rise strictly, because each one is also the end of the period before it.
        if (date <= starts.last() || year > 2025)
            break;
        starts.append(date);
    }
    if (m_allThreePeriods) {
        while (starts.size() < 3)
            starts.append(makeDate(yearOf(starts.last()) + 1, 4, 1));
    }
}

// One home, perhaps a move; one post ladder; a spouse and children perhaps; one bank account.
void DemoEmployee::drawHousehold()
{
    SeededRandom &r = m_r;
    const DemoCompany::Masters &m = m_masters;
    m_home = r.pick(m.addresses);
    m_smb = r.pick(m.closingDays);
    m_account = m.accounts.at(r.below(int(m.accounts.size()) > 2 ? 2 : 1));
    // Counts from the end of the list: with nine posts the start is index 7, 一般, and the last post
    // is never drawn. Four in ten draw again and may begin one or two ranks higher, at 6 or 5.
    m_postIndex = int(m.posts.size()) - 2 - (r.percent(60) ? 0 : r.below(3));
    m_married = r.percent(yearOf(m_birthday) < 1990 ? 70 : 35);
    // Spouse and birthday are drawn for the unmarried too and then left unused by insertSpouse.
    // Only the first name is needed, since the couple shares the surname.
    m_spouse = r.pick(m_female ? NamePool::MaleNames() : NamePool::FemaleNames());
    m_spouseBirthday = makeDate(yearOf(m_birthday) + r.between(-4, 4),
                                r.between(1, 12),
                                r.between(1, 28));
    drawChildren();
    // Bank and branch are pointers into the masters' lists, so those lists must not change while
    // this object is in use.
    m_bank = &r.pick(m.banks);
    m_branch = &r.pick(m_bank->branches);
    m_accountNo = digits(r, 7);
    // Retirement needs at least two starts, because the last period is then the time after
    // leaving.
    m_retires = !m_allThreePeriods && m_starts.size() >= 2 && r.percent(8);
}

void DemoEmployee::drawChildren()
{
    if (!m_married)
        return;
    SeededRandom &r = m_r;
    const int count = r.below(4);
    for (int c = 0; c < count; ++c) {
        const bool girl = r.percent(50);
        const NameReading name = r.pick(girl ? NamePool::FemaleNames() : NamePool::MaleNames());
        // A parent born in 1960 gives the later of 1984 and 1985, so the children are born from
        // 1987 to 1999. The birth years of parent and child are at least 26 apart.
        m_children.append({name,
                           makeDate(qMax(yearOf(m_birthday) + 24, 1985) + r.between(2, 14),
                                    r.between(1, 12),
                                    r.between(1, 28)),
                           girl});
    }
}

QList<MasterWriter::Period> DemoEmployee::Periods()
{
    QList<MasterWriter::Period> list;
    // Each call of drawPeriod starts from the organisation, post and home the previous one left,
    // so a second run would continue the career instead of repeating it.
    for (int i = 0; i < m_starts.size(); ++i)
        list.append(drawPeriod(i));
    return list;
}

MasterWriter::Period DemoEmployee::drawPeriod(int i)
{
    MasterWriter::Period p;
    p.start = m_starts.at(i);
    // The end is the first day that no longer belongs to the period: it equals the next start, and
    // the last period runs to OpenEnd.
    p.end = i + 1 < m_starts.size() ? m_starts.at(i + 1) : OpenEnd;
    p.code = m_code;
    m_unit = drawUnit(i, p.start, p.end);
    p.soshikiKey = m_unit;
    // Moves one step up the list at most once per period and stops at index 2, 部長, so nobody is
    // promoted into the top two posts.
    if (i > 0 && m_postIndex > 2 && m_r.percent(55))
        --m_postIndex; // promotion
    if (i > 0 && m_r.percent(30))
        m_home = m_r.pick(m_masters.addresses); // moved house

    const bool retired = m_retires && i == m_starts.size() - 1;
    insertPerson(p.values, p.start, retired);
    insertHome(p.values);
    insertSpouse(p.values);
    p.values.insert(QStringLiteral("EmployeeSmb"), Variant(qint32(m_smb)));
    p.values.insert(QStringLiteral("EmployeeAccountOldID"), Variant(m_account));
    p.dependents = dependentsBefore(p.end);
    // Pay is transferred while the employee is employed: the period after the retirement has
    // no transfer account, as the screen stores one whose bank fields are cleared.
    if (!retired)
        p.bankTransfer = bankTransfer();
    return p;
}

// Keeps the organisation while it lives; otherwise picks one alive for the whole period.
qint32 DemoEmployee::drawUnit(int i, qint32 start, qint32 end)
{
    // The organisation must cover the whole period. For 20180401 to 20220401 neither 製造部, which
    // ends in 2021, nor DX推進室, which begins on the last date, qualifies.
    auto alive = [&](const DemoCompany::Unit &u) { return u.from <= start && u.to >= end; };
    bool keep = false;
    for (const DemoCompany::Unit &u : m_masters.units) {
        // The loop does not stop at a hit, so an organisation listed twice draws twice at 60
        // percent and is kept with 84 percent. In the first period m_unit holds no drawn
        // organisation yet.
        if (u.key == m_unit && alive(u) && (i == 0 || m_r.percent(60)))
            keep = true;
    }
    if (keep)
        return m_unit;
    // Repeated entries are copied as they are, which carries the shares over into the pick below.
    QList<qint32> candidates;
    for (const DemoCompany::Unit &u : m_masters.units) {
        if (alive(u))
            candidates.append(u.key);
    }
    return candidates.isEmpty() ? m_masters.units.first().key : m_r.pick(candidates);
}

void DemoEmployee::insertPerson(Values &v, qint32 start, bool retired) const
{
    v.insert(QStringLiteral("EmployeeGroupCode"), Variant(QStringLiteral("130")));
    v.insert(QStringLiteral("EmployeeName"), Variant(m_lastName + m_firstName));
    v.insert(QStringLiteral("EmployeeKana"), Variant(m_lastKana + m_firstKana));
    v.insert(QStringLiteral("EmployeeLastName"), Variant(m_lastName));
    v.insert(QStringLiteral("EmployeeLastKana"), Variant(m_lastKana));
    v.insert(QStringLiteral("Employee1stName"), Variant(m_firstName));
    v.insert(QStringLiteral("Employee1stKana"), Variant(m_firstKana));
    v.insert(QStringLiteral("EmployeeGender"), Variant(qint32(m_female ? 2 : 1)));
    v.insert(QStringLiteral("EmployeeBirthday"), Variant(m_birthday));
    v.insert(QStringLiteral("EmployeeCondition"), Variant(qint32(retired ? 3 : 1)));
    v.insert(QStringLiteral("EmployeeEnterDate"), Variant(m_enter));
    // The last day of work is the day before this period: a start of 20200401 gives 20200331.
    if (retired)
        v.insert(QStringLiteral("EmployeeRetireDate"), Variant(QmxTools::AddDays(start, -1)));
    // Reads the index after drawPeriod has applied a promotion, so the period shows the new post.
    v.insert(QStringLiteral("EmployeePostOldID"), Variant(m_masters.posts.at(m_postIndex)));
}

// Unlike the other insert methods this one draws: house number, building and phones come from the
// generator here, so its place within drawPeriod is part of the sequence.
void DemoEmployee::insertHome(Values &v)
{
    SeededRandom &r = m_r;
    const PostalRecord &home = m_home;
    // Seven digits are split after the third: 1000001 becomes 100-0001.
    v.insert(QStringLiteral("EmployeeZipCode"), Variant(home.zip.left(3) + u'-' + home.zip.mid(3)));
    v.insert(QStringLiteral("EmployeeAdoj"), Variant(home.prefecture));
    v.insert(QStringLiteral("EmployeeAdojKana"), Variant(home.prefectureKana));
    v.insert(QStringLiteral("EmployeeTav"), Variant(home.municipality));
    v.insert(QStringLiteral("EmployeeTavKana"), Variant(home.municipalityKana));
    v.insert(QStringLiteral("EmployeeAddress"),
             Variant(home.town + QString::number(r.between(1, 5)) + u'-'
                     + QString::number(r.between(1, 20)) + u'-'
                     + QString::number(r.between(1, 15))));
    if (r.percent(40)) {
        v.insert(QStringLiteral("EmployeeBuilding"),
                 Variant(QStringLiteral("コーポ") + m_lastName.left(1)
                         + QString::number(r.between(101, 805))));
        v.insert(QStringLiteral("EmployeeBuildingKana"), Variant(QStringLiteral("コーポ")));
    }
    v.insert(QStringLiteral("EmployeeTel"), Variant(phoneFor(r, home.prefecture)));
    v.insert(QStringLiteral("EmployeeMobileTel"),
             Variant(QStringLiteral("0") + QString::number(r.pick(QList<int>{70, 80, 90})) + u'-'
                     + digits(r, 4) + u'-' + digits(r, 4)));
    // The code makes the address different for each employee and the same in all periods.
    v.insert(QStringLiteral("EmployeeEMail"),
             Variant(QStringLiteral("emp") + m_code + QStringLiteral("@minato-shoji.example.jp")));
}

void DemoEmployee::insertSpouse(Values &v) const
{
    if (m_married) {
        v.insert(QStringLiteral("EmployeeSpouse"), Variant(qint32(1)));
        v.insert(QStringLiteral("EmployeeSpouseName"),
                 Variant(m_lastName + u'　' + text(m_spouse.name)));
        v.insert(QStringLiteral("EmployeeSpouseKana"),
                 Variant(m_lastKana + u'　' + text(m_spouse.kana)));
        v.insert(QStringLiteral("EmployeeSpouseBirthday"), Variant(m_spouseBirthday));
        v.insert(QStringLiteral("EmployeeSpouseType"), Variant(qint32(1)));
        v.insert(QStringLiteral("EmployeeSpouseLiveWith"), Variant(qint32(1)));
    }
    // Written for the unmarried too, as in the catch-all record, and opposite to the employee's
    // own gender.
    v.insert(QStringLiteral("EmployeeSpouseGender"), Variant(qint32(m_female ? 1 : 2)));
}

// The children born before the end of the period; the spouse is in the employee row.
QList<DemoEmployee::Values> DemoEmployee::dependentsBefore(qint32 end) const
{
    QList<Values> rows;
    int seq = 0;
    for (const Child &child : m_children) {
        // A child born on the end date belongs to the next period, which begins that day.
        if (child.birthday >= end)
            continue;
        Values d;
        // Numbers run from 1 without gaps over the children included, in the order they were drawn
        // and not by age. If the first drawn is born after the second, the second has number 1
        // until the first appears and number 2 from then on.
        d.insert(QStringLiteral("FuyoSeq"), Variant(qint32(++seq)));
        d.insert(QStringLiteral("FuyoName"), Variant(m_lastName + u'　' + text(child.name.name)));
        d.insert(QStringLiteral("FuyoKana"), Variant(m_lastKana + u'　' + text(child.name.kana)));
        d.insert(QStringLiteral("FuyoRelation"), Variant(qint32(3)));
        d.insert(QStringLiteral("FuyoBirthday"), Variant(child.birthday));
        d.insert(QStringLiteral("FuyoGender"), Variant(qint32(child.girl ? 2 : 1)));
        d.insert(QStringLiteral("FuyoLiveWith"), Variant(qint32(1)));
        d.insert(QStringLiteral("FuyoKind"), Variant(qint32(2))); // a relative
        rows.append(d);
    }
    return rows;
}

// Draws nothing: bank, branch and account number were settled in the constructor, so every period
// with a transfer shows the same account.
DemoEmployee::Values DemoEmployee::bankTransfer() const
{
    Values b;
    b.insert(QStringLiteral("FmBankCode"), Variant(m_bank->code));
    b.insert(QStringLiteral("FmBankName"), Variant(m_bank->name));
    b.insert(QStringLiteral("FmBankKana"), Variant(m_bank->kana));
    b.insert(QStringLiteral("FmBankBranchCode"), Variant(m_branch->code));
    b.insert(QStringLiteral("FmBankBranchName"), Variant(m_branch->name));
    b.insert(QStringLiteral("FmBankBranchKana"), Variant(m_branch->kana));
    b.insert(QStringLiteral("FmService"), Variant(qint32(1)));
    b.insert(QStringLiteral("FmAccountKindTcp"), Variant(qint32(1)));
    // Empty, as the employee screen writes it with every transfer account: a first save
    // without edits changes nothing.
    b.insert(QStringLiteral("FmAccountKindAnser"), Variant(QString()));
    b.insert(QStringLiteral("FmAccountNo"), Variant(m_accountNo));
    b.insert(QStringLiteral("FmAcceptMessage"), Variant(halfWidth(m_lastKana + u' ' + m_firstKana)));
    b.insert(QStringLiteral("FmFeeType"), Variant(qint32(1)));
    b.insert(QStringLiteral("FmBelongCode"), Variant(QStringLiteral("0000000000")));
    b.insert(QStringLiteral("FmYubinSubcode"), Variant(QStringLiteral("123")));
    return b;
}
