#pragma once

#include "module/screenids.h"

#include <QtGlobal>

class QWidget;

// What the employee document needs of its view: the organisation check and the
// notices. The view implements it; tests drive the document through a fake.
class IM7310DocView
{
public:
    // Notices (hint, payload) as M7310::Notice describes them.
    using Notice = M7310::Notice;
    static constexpr Notice NoticeReset = M7310::NoticeReset;
    static constexpr Notice NoticeRecord = M7310::NoticeRecord;
    static constexpr Notice NoticeHistory = M7310::NoticeHistory;
    static constexpr Notice NoticeMode = M7310::NoticeMode;
    static constexpr Notice NoticeDate = M7310::NoticeDate;

    virtual ~IM7310DocView() = default;

    // True when the organisation exists at the document's reference date.
    virtual bool CheckOrganisation(qint32 organisationKey) = 0;
    virtual void OnDocumentNotice(int hint, const void *payload) = 0;
    // Owner of the component error box the document shows itself (Relock); may be null.
    virtual QWidget *MessageOwner() { return nullptr; }
};
