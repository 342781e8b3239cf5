#pragma once

#include "record/historyitem.h"

#include <QString>
#include <QtGlobal>

class CDisplayInfo;
struct ViewParts;

// How the screen follows the document: the mode applied to header and pages, showing and
// clearing a record, reset, the reference-date text, the usage periods and the settings of a
// date. Keeps what the screen remembers between the document's notices.
class ViewStates
{
public:
    explicit ViewStates(ViewParts &parts);

    void ApplyMode(int mode);
    void ShowRecord(const CDisplayInfo *record);
    // emptyCode: the code field and the last code are emptied too.
    void Clear(bool emptyCode);
    void Reset();
    void ShowReferenceDate(bool plain, qint32 date);
    void FillPeriods(const HistoryList &periods);
    void OnPeriodSelected(int index);
    void ApplySettings(bool firstTime, qint32 date);
    // Unlocks or locks the pages' names by the shown employee's group code (none: null).
    void MatchClassification(const QString *groupCode);
    void SetHeaderName(const QString &lastName,
                       const QString &lastReading,
                       const QString &firstName,
                       const QString &firstReading);
    // UM_EDIT_REFUSED.
    qint64 OnEditRefused(int reason);
    // Mode 4 becomes 3 in search mode, else 2.
    void SetModeAfterView();

    bool IsSearchMode() const { return m_searchMode; }
    // The employee code last entered or shown in the code field.
    const QString &LastCode() const { return m_lastCode; }
    void SetLastCode(const QString &code) { m_lastCode = code; }
    // The shown record's update time, handed back when it is registered or re-coded.
    double UpdateTime() const { return m_updateTime; }

private:
    ViewParts &m_p;
    bool m_searchMode = false;
    QString m_lastCode;
    double m_updateTime = 0.0;
};
