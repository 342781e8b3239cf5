#pragma once

#include "pages/datecells.h"
#include "platform/windowmessage.h"

#include <QSize>
#include <QString>
#include <QtGlobal>

class CDisplayInfo;
class CPicture;
class CQMX88Master2;
class CQmxTbl2;
class ILookup;
class QObject;
class QWidget;

// The employee view's services as the record pages see them. Component errors inside a
// service are shown by the view (component error box) and end in the failure value.
class IPageHost
{
public:
    // Lookups by type (Lookup / MasterLookup).
    enum LookupType : int {
        LookupOrganisation = 0, // ILookup, kind 88
        LookupPost = 1,         // ILookup, kind 81
        LookupMaster = 2,       // CQMX88Master2, kind 71 (payment page)
        LookupFourth = 3,       // ILookup, kind 53 (payment page)
    };

    virtual ~IPageHost() = default;

    // ---- State of the screen ----------------------------------------------------------
    // The document's mode 0 to 4.
    virtual int DocumentMode() const = 0;
    // The document's reference date.
    virtual qint32 ReferenceDate() const = 0;
    // Basic-information component: date form (not 0 era) and kana form (0, 1, 2).
    virtual qint16 DateForm() = 0;
    virtual qint16 KanaForm() = 0;
    // The document's reduced-item-set flag (1: reduced).
    virtual qint16 ReducedItemSet() const = 0;
    // Width and height in pixels of "Ｗ" in the screen font.
    virtual QSize UnitSize() const = 0;
    // The document's face photo (kind 0) or map (kind 1).
    virtual const CPicture &Picture(int kind) const = 0;
    const CPicture &FacePicture() const { return Picture(0); }
    // Owner of the pages' message boxes.
    virtual QWidget *MessageOwner() const = 0;

    // ---- Editing ----------------------------------------------------------------------
    // Asks to begin editing a read-only record; true when editing may go on. A refusal is
    // told to the user later (posted), after the caller's event has finished.
    virtual bool BeginEdit(bool reload) = 0;
    // The basic-information page's fields into a record (dependents page).
    virtual void MainPageIntoRecord(CDisplayInfo &record) = 0;
    // The image dialog changed a picture: the basic-information page paints it again.
    virtual void ShowMainPageAgain() = 0;

    // ---- Focus, keys and guidance --------------------------------------------------------
    // Status guidance in the host's message bar: the resource text of textId when it is
    // above 0, else text.
    virtual void SetStatusText(int textId, const QString &text) = 0;
    // Scrolls the view so that the control is visible.
    virtual void ScrollIntoView(QWidget *control) = 0;
    // UM_KEY_NAVIGATE passed on by a page: wParam the field, lParam key << 16 | Shift.
    // Answers -1 when the focus moved (key consumed), else 0.
    virtual Platform::LRESULT KeyNavigate(Platform::WPARAM wParam, Platform::LPARAM lParam) = 0;
    // True when the key being handled moves backward (Shift+Tab/Enter, Left, Up).
    virtual bool IsNavigatingBackward() const = 0;
    // Puts the focus on the header's code field.
    virtual void FocusCodeField() = 0;

    // ---- Grid cells ---------------------------------------------------------------------
    // Attribute `attribute` of row 0 of the cell with bits set / cleared / tested. Style
    // (1) bit 1 also colours the cell (single-line colours on, 3D face off).
    virtual void SetCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
        = 0;
    virtual void ClearCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
        = 0;
    virtual bool TestCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
        = 0;
    // Character form of a cell: 0, 1 or 2 (another value: the bits themselves).
    virtual void SetCharFormBits(CQmxTbl2 *grid, const QString &cell, int form) = 0;

    // ---- Date cells (era, year, month, day, weekday "(日)".."(土)") ------------------------
    virtual void ShowDateCells(qint32 date, CQmxTbl2 *grid, const DateCells &cells) = 0;
    // The Western date the cells hold, 0 when they hold none or an invalid one.
    virtual qint32 DateFromCells(CQmxTbl2 *grid, const DateCells &cells) = 0;
    // After a date cell changed: empties zero cells of an invalid date, else shows it again.
    virtual void RefreshDateCells(CQmxTbl2 *grid, const DateCells &cells) = 0;
    // The header's name cell from the names and readings.
    virtual void SetHeaderName(const QString &lastName,
                               const QString &lastReading,
                               const QString &firstName,
                               const QString &firstReading)
        = 0;

    // ---- Lookups and reference lists -----------------------------------------------------
    // The lookup of type 0, 1 or 3 (null for 2 or when there is none). Owned by the view.
    virtual ILookup *Lookup(int type) = 0;
    // The master-lookup object (type 2), or null. Owned by the view.
    virtual CQMX88Master2 *MasterLookup() = 0;
    // Opens a lookup's reference window beside opener; the answer (UM_REF_SELECTED or
    // UM_REF_FOCUS_BACK, wParam the opener) arrives at caller. For the type 3 lookup and
    // open type 2 the initial text is passed as a number.
    virtual void OpenReferenceList(ILookup *lookup,
                                   QWidget *opener,
                                   QObject *caller,
                                   qint32 date,
                                   int openType,
                                   const QString &initialText)
        = 0;
    virtual void OpenMasterReferenceList(CQMX88Master2 *master,
                                         QWidget *opener,
                                         QObject *caller,
                                         qint32 date,
                                         int fieldKind,
                                         const QString &initialText)
        = 0;
    // True when the organisation exists at the reference date.
    virtual bool CheckOrganisation(qint32 organisationId) = 0;
};
