#pragma once

#include <QtGlobal>

class QWidget;

// What the employee document needs of its view: the organisation check and the
// notices. The view implements it; tests drive the document through a fake.
class IM7310DocView
{
public:
    // Notices (hint, payload):
    //   10 reset, payload null
    //   11 show this record, payload const CDisplayInfo *
    //   12 the usage periods changed, payload const HistoryList *
    //   13 the mode changed, payload const int * (the new mode)
    //   14 the reference period changed, payload const int * (0, or the last day shown)
    enum Notice : int {
        NoticeReset = 10,
        NoticeRecord = 11,
        NoticeHistory = 12,
        NoticeMode = 13,
        NoticeDate = 14
    };

    virtual ~IM7310DocView() = default;

    // True when the organisation exists at the document's reference date.
    virtual bool CheckOrganisation(qint32 organisationKey) = 0;
    virtual void OnDocumentNotice(int hint, const void *payload) = 0;
    // Owner of the component error box the document shows itself (Relock); may be null.
    virtual QWidget *MessageOwner() { return nullptr; }
};
