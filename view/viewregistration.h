#pragma once

#include <QtGlobal>

class CDisplayInfo;
class CInvalidException;
struct ViewParts;

// 登録 and 履歴登録, and saving an edited record before 前コード / 次コード leave it: the
// pending input, the record's checks, the date cells, the start date and the registration.
class ViewRegistration
{
public:
    explicit ViewRegistration(ViewParts &parts);

    void OnRegister(bool asHistory);
    // False stops the command; saved tells that the record was registered.
    bool SaveBeforeLeaving(bool &saved);

private:
    bool registerRecord(bool asHistory);
    bool decideStartDate(bool asHistory, qint32 &start);
    bool askHistoryStart(bool isNew, qint32 &start);
    bool askLaterDate(qint32 from, qint32 &start);
    bool checkDateCells(const CDisplayInfo &record);
    void showInvalid(const CInvalidException &error);
    void raiseToEarliest(qint32 &date) const;

    ViewParts &m_p;
};
