#pragma once

#include "platform/document.h"

#include <QString>

// The lists screen's document: the reference date and what the company settings say about
// dates. The lists themselves are read by the tabs when asked.
class CM7320Doc : public Platform::Document
{
    Q_OBJECT

public:
    CM7320Doc();

    bool OnNewDocument() override;

    qint32 ReferenceDate() const { return m_date; }
    void SetReferenceDate(qint32 date);
    qint16 DateForm() const { return m_dateForm; }
    QString CompanyName() const { return m_company; }
    int RetentionYears() const { return m_retentionYears; }
    void SetRetentionYears(int years);

    // View notice: the reference date or the retention changed.
    static constexpr int HintConditionsChanged = 1;

private:
    qint32 m_date;
    qint16 m_dateForm = 1;
    QString m_company;
    int m_retentionYears = 5;
};
