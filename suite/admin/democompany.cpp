#include "suite/admin/democompany.h"

#include "suite/admin/builtinsamples.h"
#include "suite/admin/namepool.h"
#include "suite/admin/portrait.h"
#include "suite/admin/seededrandom.h"
#include "suite/tools/qmxtools.h"

#include <stdexcept>

namespace {

constexpr qint32 Founded = 19800401;
constexpr qint32 Open = 40001231;

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

qint32 makeDate(int year, int month, int day)
{
    return year * 10000 + month * 100 + day;
}

int yearOf(qint32 date)
{
    return date / 10000;
}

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
    return QStringLiteral("0") + QString::number(r.between(11, 99)) + u'-' + digits(r, 3) + u'-'
           + digits(r, 4);
}

QString halfWidth(const QString &kana)
{
    return QmxTools::ConvertKana(kana, 2);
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
    return QStringLiteral("%1").arg(index + 1, m_options.codeDigits, 10, QLatin1Char('0'));
}

DemoCompany::Masters DemoCompany::SeedMasters(MasterWriter &w)
{
    if (m_options.codeDigits < 1 || m_options.codeDigits > 13)
        throw std::invalid_argument("employee codes have 1 to 13 digits");
    Masters m;
    // Code settings: employee codes, handling accounts, organisation codes.
    w.SetCodeSetting(1, QStringLiteral("130"), Founded, Open, qint16(m_options.codeDigits));
    w.SetCodeSetting(1, QStringLiteral("160"), Founded, Open, 3);
    w.SetOrganisationCodeLength(Founded, Open, 3);
    w.AddClassificationGroup(QStringLiteral("130"), QStringLiteral("従業員"));

    // Organisation hierarchy with dated changes.
    const qint32 head = w.AddOrganisation(QStringLiteral("100"),
                                          QStringLiteral("本社"),
                                          QStringLiteral("本社"),
                                          0,
                                          Founded);
    const qint32 admin = w.AddOrganisation(QStringLiteral("110"),
                                           QStringLiteral("総務部"),
                                           QStringLiteral("総務"),
                                           head,
                                           Founded);
    const qint32 accounting = w.AddOrganisation(QStringLiteral("120"),
                                                QStringLiteral("経理部"),
                                                QStringLiteral("経理"),
                                                head,
                                                Founded);
    const qint32 personnel = w.AddOrganisation(QStringLiteral("130"),
                                               QStringLiteral("人事部"),
                                               QStringLiteral("人事"),
                                               head,
                                               19950401);
    const qint32 sales = w.AddOrganisation(QStringLiteral("200"),
                                           QStringLiteral("営業本部"),
                                           QStringLiteral("営業本部"),
                                           head,
                                           Founded);
    const qint32 tokyo = w.AddOrganisation(QStringLiteral("210"),
                                           QStringLiteral("東京営業部"),
                                           QStringLiteral("東京営業"),
                                           sales,
                                           Founded);
    const qint32 osaka = w.AddOrganisation(QStringLiteral("220"),
                                           QStringLiteral("大阪営業部"),
                                           QStringLiteral("大阪営業"),
                                           sales,
                                           19880401);
    // Nagoya grew from a sales office into a department.
    const qint32 nagoya = w.AddOrganisation(QStringLiteral("230"),
                                            QStringLiteral("名古屋営業所"),
                                            QStringLiteral("名古屋"),
                                            sales,
                                            19980401,
                                            20200401);
    w.AddOrganisationPeriod(nagoya,
                            QStringLiteral("230"),
                            QStringLiteral("名古屋営業部"),
                            QStringLiteral("名古屋営業"),
                            sales,
                            20200401,
                            Open);
    const qint32 dev = w.AddOrganisation(QStringLiteral("300"),
                                         QStringLiteral("開発本部"),
                                         QStringLiteral("開発本部"),
                                         head,
                                         19920401);
    const qint32 system = w.AddOrganisation(QStringLiteral("310"),
                                            QStringLiteral("システム開発部"),
                                            QStringLiteral("システム"),
                                            dev,
                                            19920401);
    // Quality assurance moved from development to the head office.
    const qint32 quality = w.AddOrganisation(QStringLiteral("320"),
                                             QStringLiteral("品質保証部"),
                                             QStringLiteral("品証"),
                                             dev,
                                             20000401,
                                             20230401);
    w.AddOrganisationPeriod(quality,
                            QStringLiteral("320"),
                            QStringLiteral("品質保証部"),
                            QStringLiteral("品証"),
                            head,
                            20230401,
                            Open);
    const qint32 dx = w.AddOrganisation(QStringLiteral("330"),
                                        QStringLiteral("DX推進室"),
                                        QStringLiteral("DX"),
                                        dev,
                                        20220401);
    // Manufacturing closed; production control took over.
    const qint32 factory = w.AddOrganisation(QStringLiteral("400"),
                                             QStringLiteral("製造部"),
                                             QStringLiteral("製造"),
                                             head,
                                             Founded,
                                             20210401);
    const qint32 production = w.AddOrganisation(QStringLiteral("410"),
                                                QStringLiteral("生産管理部"),
                                                QStringLiteral("生産管理"),
                                                head,
                                                20210401);
    m.units = {{admin, Founded, Open},
               {accounting, Founded, Open},
               {personnel, 19950401, Open},
               {tokyo, Founded, Open},
               {tokyo, Founded, Open},
               {osaka, 19880401, Open},
               {nagoya, 19980401, Open},
               {system, 19920401, Open},
               {system, 19920401, Open},
               {quality, 20000401, Open},
               {dx, 20220401, Open},
               {factory, Founded, 20210401},
               {production, 20210401, Open}};

    const QList<std::pair<const char16_t *, const char16_t *>> posts = {{u"01", u"社長"},
                                                                        {u"02", u"取締役"},
                                                                        {u"03", u"部長"},
                                                                        {u"04", u"次長"},
                                                                        {u"05", u"課長"},
                                                                        {u"06", u"係長"},
                                                                        {u"07", u"主任"},
                                                                        {u"08", u"一般"},
                                                                        {u"09", u"嘱託"}};
    for (const auto &p : posts)
        m.posts.append(w.AddPost(text(p.first), text(p.second), Founded));

    const QList<std::pair<qint16, const char16_t *>> closing = {{1, u"末日締め"},
                                                                {2, u"20日締め"},
                                                                {3, u"25日締め"},
                                                                {4, u"15日締め"}};
    for (const auto &c : closing) {
        w.AddClosingDay(c.first, text(c.second));
        m.closingDays.append(c.first);
    }
    m.accounts.append(w.AddHandlingAccount(QStringLiteral("001"),
                                           QStringLiteral("みずほ 東京営業部"),
                                           QStringLiteral("みずほ銀行 東京営業部 普通 1234567"),
                                           Founded));
    m.accounts.append(w.AddHandlingAccount(QStringLiteral("002"),
                                           QStringLiteral("三菱ＵＦＪ 本店"),
                                           QStringLiteral("三菱ＵＦＪ銀行 本店 当座 0123456"),
                                           Founded));
    m.accounts.append(w.AddHandlingAccount(QStringLiteral("003"),
                                           QStringLiteral("三井住友 神保町"),
                                           QStringLiteral("三井住友銀行 神保町支店 普通 7654321"),
                                           20100401));

    w.SetSetting(QStringLiteral("DateForm"), Variant(qint32(1)));
    w.SetSetting(QStringLiteral("KanaForm"), Variant(qint32(1)));
    w.SetSetting(QStringLiteral("EarliestListDate"), Variant(qint32(Founded)));
    w.SetSetting(QStringLiteral("SysEarliestDate"), Variant(qint32(Founded)));
    w.SetSetting(QStringLiteral("SysCompanyName"), Variant(CompanyName()));
    // An empty status text means the basic information is ready; any text stops the screens.
    w.SetSetting(QStringLiteral("StatusText"), Variant(QString()));

    m.addresses = BuiltinSamples::PostalCodes();
    m.banks = BuiltinSamples::Banks();
    {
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
    return m;
}

QList<MasterWriter::Period> DemoCompany::MakeEmployee(int index,
                                                      const Masters &m,
                                                      bool *femaleOut) const
{
    SeededRandom r(m_options.seed * 1000003ull + quint64(index));
    const bool female = r.percent(42);
    if (femaleOut)
        *femaleOut = female;
    const auto &surnames = NamePool::Surnames();
    const NameReading last = surnames.at(r.skewed(int(surnames.size())));
    const NameReading first = r.pick(female ? NamePool::FemaleNames() : NamePool::MaleNames());
    const QString lastName = text(last.name), lastKana = text(last.kana);
    const QString firstName = text(first.name), firstKana = text(first.kana);

    // Entry: mostly new graduates on 1 April, some mid-career hires.
    const int latestEntryYear = m_options.allThreePeriods ? 2019 : 2024;
    const int entryYear = r.between(1982, latestEntryYear);
    const bool graduate = r.percent(70);
    const int entryAge = graduate ? r.between(18, 24) : r.between(25, 45);
    const qint32 birthday = makeDate(entryYear - entryAge - (graduate ? 1 : 0),
                                     r.between(1, 12),
                                     r.between(1, 28));
    const qint32 enter = graduate ? makeDate(entryYear, 4, 1)
                                  : makeDate(entryYear, r.between(1, 12), 1);

    // Period starts: yearly changes on 1 April or 1 October up to 2025.
    QList<qint32> starts{enter};
    int periods = m_options.allThreePeriods
                      ? 3
                      : (entryYear >= 2024 ? 1 : (entryYear >= 2022 ? 2 : r.between(1, 3)));
    for (int i = 1; i < periods; ++i) {
        const int prevYear = yearOf(starts.last());
        const int span = 2025 - prevYear - (periods - 1 - i);
        if (span < 1)
            break;
        const int year = prevYear + r.between(1, qMax(1, qMin(span, 8)));
        const qint32 date = makeDate(year, r.percent(75) ? 4 : 10, 1);
        if (date <= starts.last() || year > 2025)
            break;
        starts.append(date);
    }
    if (m_options.allThreePeriods) {
        while (starts.size() < 3)
            starts.append(makeDate(yearOf(starts.last()) + 1, 4, 1));
    }

    // One home, perhaps a move; one post ladder; organisations valid for each period.
    PostalRecord home = r.pick(m.addresses);
    const qint16 smb = r.pick(m.closingDays);
    const qint32 account = m.accounts.at(r.below(int(m.accounts.size()) > 2 ? 2 : 1));
    int postIndex = int(m.posts.size()) - 2 - (r.percent(60) ? 0 : r.below(3));
    const bool married = r.percent(yearOf(birthday) < 1990 ? 70 : 35);
    const NameReading spouse = r.pick(female ? NamePool::MaleNames() : NamePool::FemaleNames());
    const qint32 spouseBirthday = makeDate(yearOf(birthday) + r.between(-4, 4),
                                           r.between(1, 12),
                                           r.between(1, 28));
    struct Child
    {
        NameReading name;
        qint32 birthday;
        bool girl;
    };
    QList<Child> children;
    if (married) {
        const int count = r.below(4);
        for (int c = 0; c < count; ++c) {
            const bool girl = r.percent(50);
            const NameReading name = r.pick(girl ? NamePool::FemaleNames() : NamePool::MaleNames());
            children.append({name,
                             makeDate(qMax(yearOf(birthday) + 24, 1985) + r.between(2, 14),
                                      r.between(1, 12),
                                      r.between(1, 28)),
                             girl});
        }
    }
    const BankRecord &bank = r.pick(m.banks);
    const BranchRecord &branch = r.pick(bank.branches);
    const QString accountNo = digits(r, 7);
    const bool retires = !m_options.allThreePeriods && starts.size() >= 2 && r.percent(8);

    QList<MasterWriter::Period> list;
    qint32 unit = 0;
    for (int i = 0; i < starts.size(); ++i) {
        MasterWriter::Period p;
        p.start = starts.at(i);
        p.end = i + 1 < starts.size() ? starts.at(i + 1) : Open;
        p.code = CodeOf(index);
        // Keep the organisation while it lives; otherwise pick one alive for the whole period.
        auto alive = [&](const Unit &u) { return u.from <= p.start && u.to >= p.end; };
        bool keep = false;
        for (const Unit &u : m.units) {
            if (u.key == unit && alive(u) && (i == 0 || r.percent(60)))
                keep = true;
        }
        if (!keep) {
            QList<qint32> candidates;
            for (const Unit &u : m.units) {
                if (alive(u))
                    candidates.append(u.key);
            }
            unit = candidates.isEmpty() ? m.units.first().key : r.pick(candidates);
        }
        p.soshikiKey = unit;
        if (i > 0 && postIndex > 2 && r.percent(55))
            --postIndex; // promotion
        if (i > 0 && r.percent(30))
            home = r.pick(m.addresses); // moved house

        const bool retired = retires && i == starts.size() - 1;
        auto &v = p.values;
        v.insert(QStringLiteral("EmployeeGroupCode"), Variant(QStringLiteral("130")));
        v.insert(QStringLiteral("EmployeeName"), Variant(lastName + firstName));
        v.insert(QStringLiteral("EmployeeKana"), Variant(lastKana + firstKana));
        v.insert(QStringLiteral("EmployeeLastName"), Variant(lastName));
        v.insert(QStringLiteral("EmployeeLastKana"), Variant(lastKana));
        v.insert(QStringLiteral("Employee1stName"), Variant(firstName));
        v.insert(QStringLiteral("Employee1stKana"), Variant(firstKana));
        v.insert(QStringLiteral("EmployeeGender"), Variant(qint32(female ? 2 : 1)));
        v.insert(QStringLiteral("EmployeeBirthday"), Variant(birthday));
        v.insert(QStringLiteral("EmployeeCondition"), Variant(qint32(retired ? 3 : 1)));
        v.insert(QStringLiteral("EmployeeEnterDate"), Variant(enter));
        if (retired)
            v.insert(QStringLiteral("EmployeeRetireDate"), Variant(QmxTools::AddDays(p.start, -1)));
        v.insert(QStringLiteral("EmployeePostOldID"), Variant(m.posts.at(postIndex)));
        v.insert(QStringLiteral("EmployeeZipCode"),
                 Variant(home.zip.left(3) + u'-' + home.zip.mid(3)));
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
                     Variant(QStringLiteral("コーポ") + lastName.left(1)
                             + QString::number(r.between(101, 805))));
            v.insert(QStringLiteral("EmployeeBuildingKana"), Variant(QStringLiteral("コーポ")));
        }
        v.insert(QStringLiteral("EmployeeTel"), Variant(phoneFor(r, home.prefecture)));
        v.insert(QStringLiteral("EmployeeMobileTel"),
                 Variant(QStringLiteral("0") + QString::number(r.pick(QList<int>{70, 80, 90}))
                         + u'-' + digits(r, 4) + u'-' + digits(r, 4)));
        v.insert(QStringLiteral("EmployeeEMail"),
                 Variant(QStringLiteral("emp") + CodeOf(index)
                         + QStringLiteral("@minato-shoji.example.jp")));
        if (married) {
            v.insert(QStringLiteral("EmployeeSpouse"), Variant(qint32(1)));
            v.insert(QStringLiteral("EmployeeSpouseName"),
                     Variant(lastName + u'　' + text(spouse.name)));
            v.insert(QStringLiteral("EmployeeSpouseKana"),
                     Variant(lastKana + u'　' + text(spouse.kana)));
            v.insert(QStringLiteral("EmployeeSpouseBirthday"), Variant(spouseBirthday));
            v.insert(QStringLiteral("EmployeeSpouseType"), Variant(qint32(1)));
            v.insert(QStringLiteral("EmployeeSpouseLiveWith"), Variant(qint32(1)));
        }
        v.insert(QStringLiteral("EmployeeSpouseGender"), Variant(qint32(female ? 1 : 2)));
        v.insert(QStringLiteral("EmployeeSmb"), Variant(qint32(smb)));
        v.insert(QStringLiteral("EmployeeAccountOldID"), Variant(account));

        int seq = 0;
        for (const auto &child : children) {
            if (child.birthday >= p.end)
                continue;
            QHash<QString, Variant> d;
            d.insert(QStringLiteral("FuyoSeq"), Variant(qint32(++seq)));
            d.insert(QStringLiteral("FuyoName"), Variant(lastName + u'　' + text(child.name.name)));
            d.insert(QStringLiteral("FuyoKana"), Variant(lastKana + u'　' + text(child.name.kana)));
            d.insert(QStringLiteral("FuyoRelation"), Variant(qint32(3)));
            d.insert(QStringLiteral("FuyoBirthday"), Variant(child.birthday));
            d.insert(QStringLiteral("FuyoGender"), Variant(qint32(child.girl ? 2 : 1)));
            d.insert(QStringLiteral("FuyoLiveWith"), Variant(qint32(1)));
            d.insert(QStringLiteral("FuyoKind"),
                     Variant(qint32(2))); // a relative; the spouse is in the employee row
            p.dependents.append(d);
        }
        auto &b = p.bankTransfer;
        b.insert(QStringLiteral("FmBankCode"), Variant(bank.code));
        b.insert(QStringLiteral("FmBankName"), Variant(bank.name));
        b.insert(QStringLiteral("FmBankKana"), Variant(bank.kana));
        b.insert(QStringLiteral("FmBankBranchCode"), Variant(branch.code));
        b.insert(QStringLiteral("FmBankBranchName"), Variant(branch.name));
        b.insert(QStringLiteral("FmBankBranchKana"), Variant(branch.kana));
        b.insert(QStringLiteral("FmService"), Variant(qint32(1)));
        b.insert(QStringLiteral("FmAccountKindTcp"), Variant(qint32(1)));
        // Empty, as the employee screen writes it with every transfer account: a first save
        // without edits changes nothing.
        b.insert(QStringLiteral("FmAccountKindAnser"), Variant(QString()));
        b.insert(QStringLiteral("FmAccountNo"), Variant(accountNo));
        b.insert(QStringLiteral("FmAcceptMessage"), Variant(halfWidth(lastKana + u' ' + firstKana)));
        b.insert(QStringLiteral("FmFeeType"), Variant(qint32(1)));
        b.insert(QStringLiteral("FmBelongCode"), Variant(QStringLiteral("0000000000")));
        b.insert(QStringLiteral("FmYubinSubcode"), Variant(QStringLiteral("123")));
        list.append(p);
    }
    return list;
}

void DemoCompany::SeedEmployees(MasterWriter &w,
                                const Masters &m,
                                const std::function<void(int, int)> &progress)
{
    if (m_options.catchAll) {
        MasterWriter::Period p;
        p.start = Founded;
        p.code = QString(m_options.codeDigits, u'0');
        p.soshikiKey = m.units.first().key;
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
        w.AddEmployee({p});
    }
    SeededRandom photoRandom(m_options.seed ^ 0x5eedull);
    const int batch = 10000;
    for (int i = 0; i < m_options.employees; ++i) {
        bool female = false;
        QList<MasterWriter::Period> periods = MakeEmployee(i, m, &female);
        if (i < m_options.photos) {
            const qint32 image = w.AddImage(Portrait::Jpeg(photoRandom, female));
            for (MasterWriter::Period &p : periods)
                p.values.insert(QStringLiteral("EmployeeImgID1"), Variant(image));
        }
        w.AddEmployee(periods);
        if ((i + 1) % batch == 0 || i + 1 == m_options.employees) {
            w.commit();
            w.begin();
            if (progress)
                progress(i + 1, m_options.employees);
        }
    }
}
