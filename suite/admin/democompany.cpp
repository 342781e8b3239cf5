/*
 * Fills an empty suite database with a fictitious company: first the master records, then the
 * employees who refer to them. SeedMasters writes constant tables through a MasterWriter and
 * gathers the keys it gets back in a Masters value; SeedEmployees needs that value and builds one
 * employee at a time from it. What an employee looks like is decided in DemoEmployee, which gets
 * the options, the masters and an index. Both steps write inside a transaction that the caller has
 * opened, and SeedEmployees commits and reopens it as it goes.
 */
#include "suite/admin/democompany.h"

#include "suite/admin/builtinsamples.h"
#include "suite/admin/demoemployee.h"
#include "suite/admin/portrait.h"
#include "suite/admin/seededrandom.h"

#include <stdexcept>
#include <string_view>

namespace {

// Dates are integers in the form yyyymmdd, so plain comparison orders them. Open stands for "no
// end" and must not be lower than the OpenEnd that DemoEmployee gives to last periods; otherwise
// no organisation would count as alive for them.
constexpr qint32 Founded = 19800401;
constexpr qint32 Open = 40001231;

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The organisations in the order they are written (their keys follow it). Shares: how many of
// the draws for new staff fall to one.
struct OrganisationRow
{
    const char16_t *code;
    const char16_t *name;
    const char16_t *shortName;
    // The parent's row has to come earlier in the table, because its key is looked up among those
    // already written.
    const char16_t *parent; // code; none for the head office
    qint32 start;
    qint32 end;
    // 0 keeps employees out of the organisation, as for the head office and the two divisions
    // above other departments.
    int shares;
};

constexpr OrganisationRow Organisations[] = {
    {u"100", u"本社", u"本社", nullptr, Founded, Open, 0},
    {u"110", u"総務部", u"総務", u"100", Founded, Open, 1},
    {u"120", u"経理部", u"経理", u"100", Founded, Open, 1},
    {u"130", u"人事部", u"人事", u"100", 19950401, Open, 1},
    {u"200", u"営業本部", u"営業本部", u"100", Founded, Open, 0},
    {u"210", u"東京営業部", u"東京営業", u"200", Founded, Open, 2},
    {u"220", u"大阪営業部", u"大阪営業", u"200", 19880401, Open, 1},
    {u"230", u"名古屋営業所", u"名古屋", u"200", 19980401, 20200401, 1},
    {u"300", u"開発本部", u"開発本部", u"100", 19920401, Open, 0},
    {u"310", u"システム開発部", u"システム", u"300", 19920401, Open, 2},
    {u"320", u"品質保証部", u"品証", u"300", 20000401, 20230401, 1},
    {u"330", u"DX推進室", u"DX", u"300", 20220401, Open, 1},
    // Manufacturing closed; production control took over.
    {u"400", u"製造部", u"製造", u"100", Founded, 20210401, 1},
    {u"410", u"生産管理部", u"生産管理", u"100", 20210401, Open, 1},
};

// An organisation that changed at the end of its row: from then on, open, under these names
// and this parent.
struct OrganisationChange
{
    const char16_t *code;
    const char16_t *name;
    const char16_t *shortName;
    const char16_t *parent;
};

// Each change begins on the day its row ends: 230 has its first names from 19980401 to 20200401
// and the new ones from 20200401 on. A row whose end is Open must have no entry here.
constexpr OrganisationChange OrganisationChanges[] = {
    // Nagoya grew from a sales office into a department.
    {u"230", u"名古屋営業部", u"名古屋営業", u"200"},
    // Quality assurance moved from development to the head office.
    {u"320", u"品質保証部", u"品証", u"100"},
};

const OrganisationChange *changeOf(const OrganisationRow &o)
{
    // The codes are compared as text; comparing the pointers would depend on where the literals
    // are stored.
    for (const OrganisationChange &c : OrganisationChanges) {
        if (std::u16string_view(c.code) == std::u16string_view(o.code))
            return &c;
    }
    return nullptr;
}

// The position in the table below matters, not only the code: DemoEmployee steps through the keys
// by index, where a smaller index is a higher rank. A post added at the end moves the starting
// rank of new staff.
struct PostRow
{
    const char16_t *code;
    const char16_t *name;
};

// Most senior first.
constexpr PostRow Posts[] = {{u"01", u"社長"},
                             {u"02", u"取締役"},
                             {u"03", u"部長"},
                             {u"04", u"次長"},
                             {u"05", u"課長"},
                             {u"06", u"係長"},
                             {u"07", u"主任"},
                             {u"08", u"一般"},
                             {u"09", u"嘱託"}};

struct ClosingDayRow
{
    qint16 code;
    const char16_t *name;
};

constexpr ClosingDayRow ClosingDays[] = {{1, u"末日締め"},
                                         {2, u"20日締め"},
                                         {3, u"25日締め"},
                                         {4, u"15日締め"}};

struct AccountRow
{
    const char16_t *code;
    const char16_t *name;
    const char16_t *longName;
    qint32 start;
};

// DemoEmployee draws from the first two accounts only when there are more than two, so these must
// be valid from the earliest period on; the third starts in 2010 and goes to no employee.
constexpr AccountRow HandlingAccounts[] = {
    {u"001", u"みずほ 東京営業部", u"みずほ銀行 東京営業部 普通 1234567", Founded},
    {u"002", u"三菱ＵＦＪ 本店", u"三菱ＵＦＪ銀行 本店 当座 0123456", Founded},
    {u"003", u"三井住友 神保町", u"三井住友銀行 神保町支店 普通 7654321", 20100401},
};

// Code settings: employee codes, handling accounts, organisation codes.
void seedCodeSettings(MasterWriter &w, int codeDigits)
{
    // The group 130 here is the one that employee records carry as EmployeeGroupCode. Its digits
    // must equal the length CodeOf produces, so both come from the same option.
    w.SetCodeSetting(1, QStringLiteral("130"), Founded, Open, qint16(codeDigits));
    w.SetCodeSetting(1, QStringLiteral("160"), Founded, Open, 3);
    w.SetOrganisationCodeLength(Founded, Open, 3);
    w.AddClassificationGroup(QStringLiteral("130"), QStringLiteral("従業員"));
}

// The organisation hierarchy with its dated changes; the organisations employees can belong to.
QList<DemoCompany::Unit> seedOrganisations(MasterWriter &w)
{
    QHash<QString, qint32> keys;
    // Gives 0 for the head office, which has no parent, and also for a code that has not been
    // written yet.
    auto keyOf = [&](const char16_t *code) { return code ? keys.value(text(code)) : 0; };
    QList<DemoCompany::Unit> units;
    for (const OrganisationRow &o : Organisations) {
        const qint32 key = w.AddOrganisation(text(o.code),
                                             text(o.name),
                                             text(o.shortName),
                                             keyOf(o.parent),
                                             o.start,
                                             o.end);
        keys.insert(text(o.code), key);
        // The change is a further period under the same key, so staff may stay across it. The unit
        // therefore runs to Open: 230 is offered from 19980401 without a break at 20200401, while
        // 400, which has no change, ends at 20210401.
        qint32 end = o.end;
        if (const OrganisationChange *c = changeOf(o)) {
            w.AddOrganisationPeriod(key,
                                    text(o.code),
                                    text(c->name),
                                    text(c->shortName),
                                    keyOf(c->parent),
                                    o.end,
                                    Open);
            end = Open;
        }
        // Weights are made by repetition: 210 with two shares is in the list twice, so an even
        // pick hits it twice as often as 110.
        for (int i = 0; i < o.shares; ++i)
            units.append({key, o.start, end});
    }
    return units;
}

void seedSettings(MasterWriter &w)
{
    w.SetSetting(QStringLiteral("DateForm"), Variant(qint32(1)));
    w.SetSetting(QStringLiteral("KanaForm"), Variant(qint32(1)));
    w.SetSetting(QStringLiteral("EarliestListDate"), Variant(qint32(Founded)));
    w.SetSetting(QStringLiteral("SysEarliestDate"), Variant(qint32(Founded)));
    w.SetSetting(QStringLiteral("SysCompanyName"), Variant(DemoCompany::CompanyName()));
    // An empty status text means the basic information is ready; any text stops the screens.
    w.SetSetting(QStringLiteral("StatusText"), Variant(QString()));
}

// The built-in bank and postal samples, each where the database has none of its own.
void seedPublicSamples(MasterWriter &w, const DemoCompany::Masters &m)
{
    // A SELECT without FROM gives exactly one row, so both counts come from the single step below.
    // The reset ends the read before rows are written to the same database.
    Statement st = w.database().prepare(
        "SELECT (SELECT count(*) FROM Bank), (SELECT count(*) FROM PostalCode)");
    const bool hasBanks = st.step() && st.int64(0) > 0;
    const bool hasPostal = st.int64(1) > 0;
    st.reset();
    if (!hasBanks)
        PublicData::AddBanks(w, m.banks);
    if (!hasPostal)
        PublicData::AddPostalCodes(w, m.addresses);
}

// The record under code 000…0 for everyone without a record of their own.
MasterWriter::Period catchAllPeriod(int codeDigits, qint32 organisation)
{
    // The code is as long as every other one but all zeros. CodeOf starts at 1, so no drawn
    // employee can collide with it.
    MasterWriter::Period p;
    p.start = Founded;
    p.code = QString(codeDigits, u'0');
    p.soshikiKey = organisation;
    p.values.insert(QStringLiteral("EmployeeGroupCode"), Variant(QStringLiteral("130")));
    p.values.insert(QStringLiteral("EmployeeName"), Variant(QStringLiteral("その他従業員")));
    p.values.insert(QStringLiteral("EmployeeKana"),
                    Variant(QStringLiteral("ソノタジュウギョウイン")));
    p.values.insert(QStringLiteral("EmployeeLastName"), Variant(QStringLiteral("その他従業員")));
    p.values.insert(QStringLiteral("EmployeeLastKana"),
                    Variant(QStringLiteral("ソノタジュウギョウイン")));
    // As the screen stores it (1 男): a gender outside 1 and 2 reads back as a change.
    p.values.insert(QStringLiteral("EmployeeGender"), Variant(qint32(1)));
    p.values.insert(QStringLiteral("EmployeeCondition"), Variant(qint32(1)));
    p.values.insert(QStringLiteral("EmployeeSpouseGender"), Variant(qint32(1)));
    return p;
}

} // namespace

DemoCompany::DemoCompany(const Options &options)
    : m_options(options)
{}

QString DemoCompany::CompanyName()
{
    return QStringLiteral("株式会社みなと商事");
}

QString DemoCompany::CodeOf(int index) const
{
    // Index 0 with six digits becomes 000001. The number is padded but never cut, so the count of
    // employees has to fit the digits: at most 999999 with six.
    return QStringLiteral("%1").arg(index + 1, m_options.codeDigits, 10, QLatin1Char('0'));
}

DemoCompany::Masters DemoCompany::SeedMasters(MasterWriter &w)
{
    // Checked before the first write, so a bad option leaves the database untouched.
    if (m_options.codeDigits < 1 || m_options.codeDigits > 13)
        throw std::invalid_argument("employee codes have 1 to 13 digits");
    Masters m;
    seedCodeSettings(w, m_options.codeDigits);
    m.units = seedOrganisations(w);
    // The keys are appended in table order, which keeps m.posts sorted from the most senior down,
    // as DemoEmployee expects.
    for (const PostRow &p : Posts)
        m.posts.append(w.AddPost(text(p.code), text(p.name), Founded));
    for (const ClosingDayRow &c : ClosingDays) {
        w.AddClosingDay(c.code, text(c.name));
        m.closingDays.append(c.code);
    }
    for (const AccountRow &a : HandlingAccounts)
        m.accounts.append(
            w.AddHandlingAccount(text(a.code), text(a.name), text(a.longName), a.start));
    seedSettings(w);
    // The samples are kept in the masters even when the database has banks or postal codes of its
    // own. Employees draw from these lists, so their data does not depend on what was imported
    // before.
    m.addresses = BuiltinSamples::PostalCodes();
    m.banks = BuiltinSamples::Banks();
    seedPublicSamples(w, m);
    return m;
}

QList<MasterWriter::Period> DemoCompany::MakeEmployee(int index,
                                                      const Masters &m,
                                                      bool *femaleOut) const
{
    // Each employee gets a generator of its own, so number 500 can be made without making the 499
    // before it. The gender is settled in the constructor and can be read before the periods are
    // drawn.
    DemoEmployee employee(m_options, m, index, CodeOf(index));
    if (femaleOut)
        *femaleOut = employee.female();
    return employee.Periods();
}

void DemoCompany::SeedEmployees(MasterWriter &w,
                                const Masters &m,
                                const std::function<void(int, int)> &progress)
{
    // The first unit is the first organisation with a share, 110, which lives from Founded to Open
    // and so covers this record's start.
    if (m_options.catchAll)
        w.AddEmployee({catchAllPeriod(m_options.codeDigits, m.units.first().key)});
    // One sequence serves all portraits in turn, apart from the employees' own. Changing the
    // number of photos therefore leaves names, careers and addresses as they were.
    SeededRandom photoRandom(m_options.seed ^ 0x5eedull);
    const int batch = 10000;
    for (int i = 0; i < m_options.employees; ++i) {
        bool female = false;
        QList<MasterWriter::Period> periods = MakeEmployee(i, m, &female);
        if (i < m_options.photos) {
            // The image is stored once and each period refers to it by the same key.
            const qint32 image = w.AddImage(Portrait::Jpeg(photoRandom, female));
            for (MasterWriter::Period &p : periods)
                p.values.insert(QStringLiteral("EmployeeImgID1"), Variant(image));
        }
        w.AddEmployee(periods);
        // Commits after every 10000 employees and after the last: 25000 employees give commits at
        // 10000, 20000 and 25000. A failure later on leaves the earlier batches in the database.
        // On return a new transaction is open, which the caller has to end; with no employees the
        // loop does nothing and the caller's first transaction is still the open one.
        if ((i + 1) % batch == 0 || i + 1 == m_options.employees) {
            w.commit();
            w.begin();
            if (progress)
                progress(i + 1, m_options.employees);
        }
    }
}
