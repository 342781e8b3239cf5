#pragma once

#include <QWidget>
#include <QtGlobal>

class CDisplayInfo;

// What the employee view asks of each record page (basic information, contact,
// dependents, payment). A page is a QWidget that also implements this; the view reaches
// it only through this interface and the page reaches the view only through IPageHost.
class IM7310Page
{
public:
    virtual ~IM7310Page() = default;

    // The page's widget (the page itself, which is a QWidget).
    virtual QWidget *PageWidget() { return dynamic_cast<QWidget *>(this); }

    // Shows the record's fields.
    virtual void ShowRecord(const CDisplayInfo &record) = 0;
    // Writes the page's fields into the record.
    virtual void GatherRecord(CDisplayInfo &record) = 0;
    // Empties the page for a new entry.
    virtual void ClearForNew() = 0;
    // Shows the names that come from lookups again (after 更新).
    virtual void RedisplayLookups() = 0;
    // 参照: opens the reference list of the focused field, when it has one.
    virtual void OpenReferenceForFocus() = 0;
    // The document's mode 0 to 4, given before the header follows it.
    virtual void SetScreenMode(int mode) = 0;
    // The settings that depend on a date (code digits, era lists, ...); firstTime once at
    // the initial load.
    virtual void ApplyInputFormats(bool firstTime, qint32 date) = 0;

    // Optional parts: only some pages have them; the defaults do nothing.
    // Ends the edit in progress; false when it failed a check (registration stops).
    virtual bool CommitPendingInput() { return true; }
    // Basic information: locks or unlocks the names (classification match).
    virtual void SetNamesEditable(bool editable) { Q_UNUSED(editable); }
    // Contact: locks or unlocks the whole page.
    virtual void SetEditable(bool editable) { Q_UNUSED(editable); }
    // Repaints after the image dialog changed a picture (basic information).
    virtual void RefreshPictures() {}
    // Alt with the letter key typed in the header's fields while this page is shown: true
    // when the page took the user to the mnemonic's target.
    virtual bool takeMnemonic(int key)
    {
        Q_UNUSED(key);
        return false;
    }
};
