#pragma once

#include "suite/admin/democompany.h"
#include "suite/admin/namepool.h"
#include "suite/admin/seededrandom.h"

// One employee of the demo company, drawn from a sequence of its own: the person, the career,
// the home and family first, then the periods one after the other. The draws keep their order,
// so that a seed and an index always give the same employee.
class DemoEmployee
{
public:
    DemoEmployee(const DemoCompany::Options &options,
                 const DemoCompany::Masters &masters,
                 int index,
                 const QString &code);

    bool female() const { return m_female; }
    // The periods, oldest first; draws them, so call it once.
    QList<MasterWriter::Period> Periods();

private:
    struct Child
    {
        NameReading name;
        qint32 birthday;
        bool girl;
    };
    using Values = QHash<QString, Variant>;

    void drawName();
    int drawEntry();
    void drawStarts(int entryYear);
    void drawHousehold();
    void drawChildren();
    MasterWriter::Period drawPeriod(int i);
    qint32 drawUnit(int i, qint32 start, qint32 end);
    void insertPerson(Values &v, qint32 start, bool retired) const;
    void insertHome(Values &v);
    void insertSpouse(Values &v) const;
    QList<Values> dependentsBefore(qint32 end) const;
    Values bankTransfer() const;

    const DemoCompany::Masters &m_masters;
    const bool m_allThreePeriods;
    const QString m_code;
    SeededRandom m_r;

    bool m_female = false;
    QString m_lastName, m_lastKana, m_firstName, m_firstKana;
    qint32 m_birthday = 0;
    qint32 m_enter = 0;
    QList<qint32> m_starts;
    bool m_retires = false;

    PostalRecord m_home;
    qint16 m_smb = 0;
    qint32 m_account = 0;
    int m_postIndex = 0;
    qint32 m_unit = 0;

    bool m_married = false;
    NameReading m_spouse{};
    qint32 m_spouseBirthday = 0;
    QList<Child> m_children;

    const BankRecord *m_bank = nullptr;
    const BranchRecord *m_branch = nullptr;
    QString m_accountNo;
};
