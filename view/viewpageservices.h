#pragma once

#include "pages/focusdirector.h"
#include "pages/pagehost.h"

class CDisplayInfo;
struct ViewParts;

// What the record pages, the focus director and the dialogs ask of the employee view: the
// state of the screen, beginning an edit, guidance and scrolling, the grid and date cells,
// the lookups and reference lists. Component errors inside are shown at the view's one catch
// point and end in the failure value.
class ViewPageServices final
    : public IPageHost
    , public IFocusView
{
public:
    explicit ViewPageServices(ViewParts &parts);

    // The key being handled, for the navigation direction of the grids.
    void NoteKey(int qtKey, bool shift);
    int LastKey() const { return m_navigationKey; }
    void ForgetKey() { m_navigationKey = 0; }
    // The focus on the first field of the page (tab selection).
    void FocusOfPage(int key);
    // A record from all pages, over the values shown for the fields no page holds.
    void GatherRecord(CDisplayInfo &record);

    // ---- IPageHost ------------------------------------------------------------------------
    int DocumentMode() const override;
    qint32 ReferenceDate() const override;
    qint16 DateForm() override;
    qint16 KanaForm() override;
    qint16 ReducedItemSet() const override;
    QSize UnitSize() const override;
    const CPicture &Picture(int kind) const override;
    QWidget *MessageOwner() const override;
    bool BeginEdit(bool reload) override;
    void MainPageIntoRecord(CDisplayInfo &record) override;
    void ShowMainPageAgain() override;
    void SetStatusText(int textId, const QString &text) override;
    void ScrollIntoView(QWidget *control) override;
    Platform::LRESULT KeyNavigate(Platform::WPARAM wParam, Platform::LPARAM lParam) override;
    bool IsNavigatingBackward() const override;
    void FocusCodeField() override;
    void SetCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits) override;
    void ClearCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits) override;
    bool TestCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits) override;
    void SetCharFormBits(CQmxTbl2 *grid, const QString &cell, int form) override;
    void ShowDateCells(qint32 date, CQmxTbl2 *grid, const DateCells &cells) override;
    qint32 DateFromCells(CQmxTbl2 *grid, const DateCells &cells) override;
    void RefreshDateCells(CQmxTbl2 *grid, const DateCells &cells) override;
    void SetHeaderName(const QString &lastName,
                       const QString &lastReading,
                       const QString &firstName,
                       const QString &firstReading) override;
    ILookup *Lookup(int type) override;
    CQMX88Master2 *MasterLookup() override;
    void OpenReferenceList(ILookup *lookup,
                           QWidget *opener,
                           QObject *caller,
                           qint32 date,
                           int openType,
                           const QString &initialText) override;
    void OpenMasterReferenceList(CQMX88Master2 *master,
                                 QWidget *opener,
                                 QObject *caller,
                                 qint32 date,
                                 int fieldKind,
                                 const QString &initialText) override;
    bool CheckOrganisation(qint32 organisationKey) override;

    // ---- IFocusView -----------------------------------------------------------------------
    QWidget *FocusPage(int page) const override;
    void ShowFocusPage(int page) override;
    QWidget *ViewControl(int id) const override;
    QList<QWidget *> ViewTabOrder() const override;
    void ScrollIntoView(QWidget *control, const QRect &rect) override;

private:
    void tellEmptyList(int openResult);

    ViewParts &m_p;
    int m_navigationKey = 0;
    bool m_navigationShift = false;
};
