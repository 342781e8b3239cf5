#pragma once

#include "suite/admin/publicdata.h"
#include "suite/components/masterwriter.h"

#include <QList>
#include <QString>

#include <functional>

class SeededRandom;

// The demo company: masters (organisations with dated changes, posts, code
// settings, closing days, handling accounts, settings) and employees with
// histories, dependents and transfer accounts. Everything follows from the seed;
// dates are fixed, not taken from today, so that a seed always gives the same data.
class DemoCompany
{
public:
    struct Options
    {
        quint64 seed = 1;
        int employees = 300;
        int photos = 6;
        int codeDigits = 6;
        bool allThreePeriods = false; // large data sets: exactly three periods each
        bool catchAll = true;         // the "その他従業員" record under code 000…0
    };

    struct Unit
    {
        qint32 key;
        qint32 from;
        qint32 to;
    };

    // Masters the employees refer to; filled by SeedMasters.
    struct Masters
    {
        QList<Unit> units;      // organisations employees can belong to, with their span
        QList<qint32> posts;    // most senior first
        QList<qint32> accounts; // handling accounts
        QList<qint16> closingDays;
        PostalData addresses;
        BankData banks;
    };

    explicit DemoCompany(const Options &options);

    static QString CompanyName();

    // Writes the masters (and the built-in bank and postal samples when the
    // database has none); call inside a transaction.
    Masters SeedMasters(MasterWriter &writer);
    // Writes the employees; progress(done, total) after each batch.
    void SeedEmployees(MasterWriter &writer,
                       const Masters &masters,
                       const std::function<void(int, int)> &progress = {});

    // The periods of employee number index (0-based), the same for the same seed.
    QList<MasterWriter::Period> MakeEmployee(int index,
                                             const Masters &masters,
                                             bool *female = nullptr) const;
    QString CodeOf(int index) const;

private:
    Options m_options;
};
