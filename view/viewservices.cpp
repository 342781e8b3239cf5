/*
 * Provides the view's services around the document, the pages and the focus. State queries fall
 * back to fixed defaults when there is no document or basic component; cell and date calls pass
 * through to ViewCells. pageWidget may build a page, while builtPageWidget just reports one that
 * exists. A navigation key goes through KeyNavigate, which commits a changed code first and then
 * moves on to the period list or hands over to m_focus. ShowFocusPage changes the page without
 * touching the focus, SelectPage also moves the focus.
 */
#include "view/m7310view.h"

#include "controls/tabctrlex.h"
#include "module/commonservices.h"
#include "module/screenids.h"
#include "pages/m7310page.h"
#include "platform/mainframe.h"
#include "record/displayinfo.h"
#include "record/m7310doc.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"
#include "view/cellservices.h"
#include "view/viewrules.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace M7310;

namespace {

// The static lives until the program ends, so Picture can return a reference to it when there is
// no document.
const CPicture &emptyPicture()
{
    static const CPicture none;
    return none;
}

// Backtab loses its direction here, so a caller has to carry the shift state separately, as
// IsNavigatingBackward does.
int virtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QmxControls::VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QmxControls::VK_RETURN;
    case Qt::Key_Left:
        return QmxControls::VK_LEFT;
    case Qt::Key_Up:
        return QmxControls::VK_UP;
    case Qt::Key_Right:
        return QmxControls::VK_RIGHT;
    case Qt::Key_Down:
        return QmxControls::VK_DOWN;
    default:
        return 0;
    }
}

} // namespace

// ---- State --------------------------------------------------------------------------------

int CM7310View::DocumentMode() const
{
    return m_document ? m_document->GetMode() : 0;
}

qint32 CM7310View::ReferenceDate() const
{
    return m_document ? m_document->GetReferenceDate() : 0;
}

qint16 CM7310View::DateForm()
{
    // 1 is the era form, so dates are read as era dates when there is no basic component.
    return m_basic ? m_basic->GetDateForm() : 1;
}

qint16 CM7310View::KanaForm()
{
    return m_basic ? m_basic->GetKanaForm() : 0;
}

qint16 CM7310View::ReducedItemSet() const
{
    return m_document ? m_document->GetReducedItemSet() : 0;
}

const CPicture &CM7310View::Picture(int kind) const
{
    return m_document ? m_document->GetPicture(kind) : emptyPicture();
}

IM7310Page *CM7310View::Page(int key) const
{
    // Out-of-range keys give nullptr, which lets callers pass -1 for no page.
    return key >= 0 && key < M7310ViewPages::PageCount ? m_pages[key] : nullptr;
}

QWidget *CM7310View::pageWidget(int key) const
{
    IM7310Page *page = Page(key);
    return page ? page->PageWidget() : nullptr;
}

QWidget *CM7310View::builtPageWidget(int key) const
{
    // Valid only while the objects in m_pages are LazyPage objects; a static_cast does not check
    // it.
    const auto *page = static_cast<const M7310ViewPages::LazyPage *>(Page(key));
    return page ? page->BuiltWidget() : nullptr;
}

// ---- Editing ------------------------------------------------------------------------------

bool CM7310View::BeginEdit(bool reload)
{
    if (!m_document)
        return false;
    const int mode = m_document->GetMode();
    // In the other modes there is nothing to switch, and the result is true without a lock or a
    // reload.
    if (mode != CM7310Doc::ModeView && mode != CM7310Doc::ModeSearch)
        return true;
    if (!isCurrentPeriodSelected()) {
        Platform::postMessage(this, UM_EDIT_REFUSED, RefusedOutsidePeriod);
        return false;
    }
    // The returns inside the lambda leave the lambda alone, so result stays false on a refusal and
    // becomes true after the mode has changed.
    bool result = false;
    Guarded([&] {
        if (!m_document->IsLocked() && !m_document->Relock()) {
            Platform::postMessage(this, UM_EDIT_REFUSED, RefusedNoEditRight);
            return;
        }
        // The lock comes before the reload: done the other way round, the record could change
        // between the reading and the lock.
        if (reload && !m_document->LoadRecord(ViewRules::TrimCode(m_code->Text()), true)) {
            Platform::postMessage(this, UM_EDIT_REFUSED, RefusedPeriodUnreadable);
            return;
        }
        m_document->SetMode(CM7310Doc::ModeEdit);
        result = true;
    });
    return result;
}

void CM7310View::GatherRecord(CDisplayInfo &record)
{
    // Fields no page shows keep the values shown: a page not built in loses nothing.
    if (m_document && m_document->GetMode() != CM7310Doc::ModeEmpty)
        record = m_document->GetRecord();
    // The code comes from the header field whatever the document holds. The pages follow and write
    // over the copied values, so the copy has to come first.
    record.EmployeeCode = ViewRules::TrimCode(m_code->Text());
    for (IM7310Page *page : m_pages) {
        if (page)
            page->GatherRecord(record);
    }
}

// Unlike GatherRecord this starts from the record passed in and takes neither the document's
// values nor the code field.
void CM7310View::MainPageIntoRecord(CDisplayInfo &record)
{
    if (IM7310Page *main = m_pages[M7310ViewPages::MainPage])
        main->GatherRecord(record);
}

void CM7310View::ShowMainPageAgain()
{
    if (IM7310Page *main = m_pages[M7310ViewPages::MainPage]) {
        main->RefreshPictures();
        main->PageWidget()->update();
    }
}

// ---- Focus, keys and guidance ----------------------------------------------------------------

void CM7310View::SetStatusText(int textId, const QString &text)
{
    Platform::MainFrame *main = Platform::MainFrame::Of(this);
    if (!main)
        return;
    if (textId > 0)
        main->SetMessageText(ResourceText(textId));
    else if (!text.isEmpty())
        main->SetMessageText(text);
}

void CM7310View::ScrollIntoView(QWidget *control)
{
    if (!control || !Form()->isAncestorOf(control))
        return;
    QWidget *viewport = ScrollArea()->viewport();
    // Relative to the viewport, so a negative top means scrolled out above, as ScrollToShow
    // expects. mapTo works only towards an ancestor, hence the test above.
    const QRect rect(control->mapTo(viewport, QPoint(0, 0)), control->size());
    QScrollBar *h = ScrollArea()->horizontalScrollBar();
    QScrollBar *v = ScrollArea()->verticalScrollBar();
    const QPoint from(h->value(), v->value());
    const QPoint to = ViewRules::ScrollToShow(rect,
                                              viewport->rect(),
                                              from,
                                              m_unitWidth,
                                              m_unitHeight);
    if (to != from) {
        // A scroll bar clamps to its range, so a target past the edge, such as one with the margin
        // added at the top, ends at the edge.
        h->setValue(to.x());
        v->setValue(to.y());
    }
}

void CM7310View::ScrollIntoView(QWidget *control, const QRect &)
{
    ScrollIntoView(control);
}

Platform::LRESULT CM7310View::KeyNavigate(Platform::WPARAM wParam, Platform::LPARAM lParam)
{
    // wParam carries the field's address; lParam has the key in its upper part and the shift flag
    // in the lower 16 bits: 0x00090001 is key 9 with Shift. The result is -1 when the focus has
    // been dealt with here and 0 when the key is left to the caller.
    auto *field = reinterpret_cast<QWidget *>(wParam);
    const int key = int(lParam >> 16);
    const bool shift = (lParam & 0xFFFF) != 0;
    if (field == m_code && ViewRules::TrimCode(m_code->Text()) != m_lastCode)
        matchClassification(nullptr);
    const int step = ViewRules::NavigationStep(key, shift);
    if (step == 0 || !field)
        return 0;
    // Enter and Tab commit the code before the focus moves: a field reached first would be
    // entered for editing while the employee is still loading, perhaps read-only.
    const QString code = ViewRules::TrimCode(m_code->Text());
    if (field == m_code && (key == QmxControls::VK_RETURN || key == QmxControls::VK_TAB)
        && code != m_lastCode) {
        // Acceptance shows in m_lastCode becoming equal to the code; the next test relies on that.
        OnCodeEntered();
        if (m_lastCode != code)
            return -1; // refused: the focus stays where the refusal put it
    }
    // Forward from the code goes straight to the period list. While a new record is entered, or
    // with the list disabled, m_focus chooses the next field.
    if (step > 0 && field == m_code && m_history->isEnabled()
        && DocumentMode() != CM7310Doc::ModeNew) {
        m_history->setFocus(Qt::TabFocusReason);
        return -1;
    }
    return m_focus && m_focus->MoveFocus(field, step < 0) ? -1 : 0;
}

bool CM7310View::IsNavigatingBackward() const
{
    // Qt reports Shift+Tab as Key_Backtab, so that key counts as shifted even without the stored
    // flag.
    return ViewRules::IsBackward(virtualKeyOf(m_navigationKey),
                                 m_navigationShift || m_navigationKey == Qt::Key_Backtab);
}

void CM7310View::FocusCodeField()
{
    if (m_code && m_code->isEnabled())
        m_code->setFocus(Qt::OtherFocusReason);
}

// ---- Cells ----------------------------------------------------------------------------------

void CM7310View::SetCellBits(
    CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
{
    // A null grid is tolerated by the cell methods, so a findChild result can be passed on
    // unchecked: setters do nothing, TestCellBits gives false and DateFromCells 0.
    if (grid)
        ViewCells::SetCellBits(*grid, cell, subIndex, attribute, bits);
}

void CM7310View::ClearCellBits(
    CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
{
    if (grid)
        ViewCells::ClearCellBits(*grid, cell, subIndex, attribute, bits);
}

bool CM7310View::TestCellBits(
    CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
{
    return grid && ViewCells::TestCellBits(*grid, cell, subIndex, attribute, bits);
}

void CM7310View::SetCharFormBits(CQmxTbl2 *grid, const QString &cell, int form)
{
    if (grid)
        ViewCells::SetCharFormBits(*grid, cell, form);
}

void CM7310View::ShowDateCells(qint32 date,
                               CQmxTbl2 *grid,
                               const QString &era,
                               const QString &year,
                               const QString &month,
                               const QString &day,
                               const QString &weekday)
{
    if (!grid)
        return;
    Guarded([&] {
        ViewCells::ShowDateCells(*grid, {era, year, month, day, weekday}, DateForm(), date);
    });
}

qint32 CM7310View::DateFromCells(CQmxTbl2 *grid,
                                 const QString &era,
                                 const QString &year,
                                 const QString &month,
                                 const QString &day)
{
    // Stays 0 when the grid is missing or the conversion does not finish.
    qint32 date = 0;
    if (grid) {
        Guarded([&] {
            date = ViewCells::DateFromCells(*grid, {era, year, month, day, QString()}, DateForm());
        });
    }
    return date;
}

void CM7310View::RefreshDateCells(CQmxTbl2 *grid,
                                  const QString &era,
                                  const QString &year,
                                  const QString &month,
                                  const QString &day,
                                  const QString &weekday)
{
    if (!grid)
        return;
    Guarded([&] {
        ViewCells::RefreshDateCells(*grid, {era, year, month, day, weekday}, DateForm());
    });
}

// ---- Lookups ----------------------------------------------------------------------------------

ILookup *CM7310View::Lookup(int type)
{
    return lookupOfType(type);
}

CQMX88Master2 *CM7310View::MasterLookup()
{
    return m_master2.get();
}

bool CM7310View::CheckOrganisation(qint32 organisationKey)
{
    if (!m_lookup0)
        return false;
    bool found = false;
    Guarded([&] {
        Variant reserved;
        RecordsetPtr rs = m_lookup0->QueryList(3,
                                               Variant(organisationKey),
                                               ReferenceDate(),
                                               reserved);
        if (rs) {
            found = !rs->isEmpty();
            rs->close();
        }
    });
    return found;
}

// ---- Pages and the focus director ---------------------------------------------------------------

QWidget *CM7310View::FocusPage(int page) const
{
    return pageWidget(page);
}

void CM7310View::showPageArea(int key)
{
    // Has to precede the loop: adoptPage may replace the page's entry in m_pageAreas, and the loop
    // should show the page rather than its empty area. A key outside the range hides every area.
    pageWidget(key); // a page shown for the first time is built now
    for (int k = 0; k < M7310ViewPages::PageCount; ++k) {
        if (QWidget *area = m_pageAreas[k])
            area->setVisible(k == key);
    }
}

void CM7310View::ShowFocusPage(int page)
{
    if (m_tab && m_tab->PositionOfKey(page) >= 0) {
        // Unblocked, currentChanged would run SelectPage, and that would move the focus while the
        // caller is placing it.
        const QSignalBlocker block(m_tab);
        m_tab->SelectByKey(page);
    }
    showPageArea(page);
}

// A page whose tab was removed is still shown. When the tab bar's own signal leads here, the key
// is already selected and just the area and the focus follow.
void CM7310View::SelectPage(int key)
{
    if (!m_tab)
        return;
    if (m_tab->PositionOfKey(key) >= 0 && m_tab->GetSelectedKey() != key) {
        const QSignalBlocker block(m_tab);
        m_tab->SelectByKey(key);
    }
    showPageArea(key);
    focusOfPage(key);
}

// Enters the page by stepping forward from a control before it: the code field for page 0,
// otherwise a control on the preceding page. In view and search mode the focus stays put, as
// entering a field could start editing.
void CM7310View::focusOfPage(int key)
{
    const int mode = DocumentMode();
    if (!m_focus || mode == CM7310Doc::ModeView || mode == CM7310Doc::ModeSearch)
        return;
    auto gridOf = [this](int page, const char *name) -> CQmxTbl2 * {
        QWidget *widget = pageWidget(page);
        return widget ? widget->findChild<CQmxTbl2 *>(QLatin1String(name)) : nullptr;
    };
    switch (key) {
    case 0:
        m_focus->MoveFocus(m_code, false);
        break;
    case 1:
        if (CQmxTbl2 *career = gridOf(0, "IDC_CAREER")) {
            career->setFocus(Qt::OtherFocusReason);
            career->SetCurrentCell(0, QStringLiteral("POST"));
            m_focus->MoveFocus(career, false);
        }
        break;
    case 2:
        if (CQmxTbl2 *contact = gridOf(1, "IDC_CONTACT")) {
            contact->setFocus(Qt::OtherFocusReason);
            contact->SetCurrentCell(0, QStringLiteral("NAME3"));
            m_focus->MoveFocus(contact, false);
        }
        break;
    case 3:
        if (QWidget *fuyo = pageWidget(2)) {
            if (QWidget *list = fuyo->findChild<QWidget *>(QStringLiteral("IDC_FUYOLIST")))
                m_focus->MoveFocus(list, false);
        }
        break;
    default:
        break;
    }
}

QWidget *CM7310View::ViewControl(int id) const
{
    using namespace ViewIds;
    switch (id) {
    case IDC_HISTORY:
        return m_history;
    case IDC_CLASS:
        return m_class;
    case IDC_CLASS_REF:
        return m_classRef;
    case IDC_CODE:
        return m_code;
    case IDC_CODE_REF:
        return m_codeRef;
    case IDC_REGIST:
        return m_regist;
    case IDC_REGIST_AS:
        return m_registAs;
    case IDC_DELETE:
        return m_delete;
    case IDC_RESET:
        return m_reset;
    case IDC_SEARCH_END:
        return m_searchEnd;
    case IDC_TAB:
        return m_tab;
    case IDC_HEADNAME:
        return m_headName;
    default:
        return nullptr;
    }
}

QList<QWidget *> CM7310View::ViewTabOrder() const
{
    // m_headName is left out because createControls gives it no focus. Hidden and disabled
    // controls are listed too, so the user of the list has to pass over them.
    return {m_class,
            m_classRef,
            m_regist,
            m_registAs,
            m_delete,
            m_reset,
            m_searchEnd,
            m_code,
            m_codeRef,
            m_history,
            m_tab};
}
