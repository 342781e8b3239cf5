/*
 * Answers the pages and the focus director by passing each request to the part of the view that
 * can serve it, reached through the shared ViewParts. Its own state is the last key and its shift
 * flag, which NoteKey must record before a grid asks for the direction. Work that can raise
 * component errors mostly runs inside the view's Guarded, with the result preset to the failure
 * value, so an error caught there leaves that value standing. BeginEdit is the gate from viewing
 * to editing; GatherRecord goes the other way and collects the fields into a record.
 */
#include "view/viewpageservices.h"

#include "controls/tabctrlex.h"
#include "module/commonservices.h"
#include "module/screenids.h"
#include "pages/m7310page.h"
#include "platform/mainframe.h"
#include "record/displayinfo.h"
#include "record/m7310doc.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxcontrols.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/dialogs/qmxmaster2.h"
#include "view/cellservices.h"
#include "view/m7310view.h"
#include "view/viewcodeentry.h"
#include "view/viewheader.h"
#include "view/viewlookups.h"
#include "view/viewpagestack.h"
#include "view/viewparts.h"
#include "view/viewrules.h"
#include "view/viewstates.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace M7310;

namespace {

// Picture returns a reference, so the fallback must outlive the call; a function static does.
const CPicture &emptyPicture()
{
    static const CPicture none;
    return none;
}

// Qt reports Shift+Tab as a key of its own, Key_Backtab, while the rules know one tab key and a
// shift flag. Keys that do not navigate give 0.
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

// Keeps a reference to the parts, not a copy: parts filled in later are seen here, and the
// ViewParts object must outlive this one.
ViewPageServices::ViewPageServices(ViewParts &parts)
    : m_p(parts)
{}

void ViewPageServices::NoteKey(int qtKey, bool shift)
{
    m_navigationKey = qtKey;
    m_navigationShift = shift;
}

// ---- State --------------------------------------------------------------------------------

int ViewPageServices::DocumentMode() const
{
    return m_p.document ? m_p.document->GetMode() : 0;
}

qint32 ViewPageServices::ReferenceDate() const
{
    return m_p.document ? m_p.document->GetReferenceDate() : 0;
}

qint16 ViewPageServices::DateForm()
{
    // Without the basic settings the date form falls back to 1, whereas the kana form below falls
    // back to 0.
    return m_p.basic ? m_p.basic->GetDateForm() : 1;
}

qint16 ViewPageServices::KanaForm()
{
    return m_p.basic ? m_p.basic->GetKanaForm() : 0;
}

qint16 ViewPageServices::ReducedItemSet() const
{
    return m_p.document ? m_p.document->GetReducedItemSet() : 0;
}

QSize ViewPageServices::UnitSize() const
{
    return m_p.unit;
}

const CPicture &ViewPageServices::Picture(int kind) const
{
    return m_p.document ? m_p.document->GetPicture(kind) : emptyPicture();
}

QWidget *ViewPageServices::MessageOwner() const
{
    return m_p.view;
}

// ---- Editing ------------------------------------------------------------------------------

bool ViewPageServices::BeginEdit(bool reload)
{
    // Checks run from the cheapest to the record access: mode, period, lock, reload. Refusals are
    // posted to the view instead of being shown here, so the caller gets its false first.
    CM7310Doc *document = m_p.document;
    if (!document)
        return false;
    const int mode = document->GetMode();
    // Modes other than view and search need no switch, so this answers true without touching the
    // lock or the record.
    if (mode != CM7310Doc::ModeView && mode != CM7310Doc::ModeSearch)
        return true;
    // Tested before the lock, so that a refusal for the wrong period takes no lock.
    if (!m_p.header->IsCurrentPeriodSelected()) {
        Platform::postMessage(m_p.view, UM_EDIT_REFUSED, RefusedOutsidePeriod);
        return false;
    }
    // Stays false unless the lambda reaches its end. A return inside the lambda leaves just the
    // lambda, and an error caught by Guarded skips the assignment too.
    bool result = false;
    m_p.view->Guarded([&] {
        // Relock runs just when the document is not locked yet, because && stops at the first
        // false operand.
        if (!document->IsLocked() && !document->Relock()) {
            Platform::postMessage(m_p.view, UM_EDIT_REFUSED, RefusedNoEditRight);
            return;
        }
        // Read after the lock is held, so the edit starts from the record as it stands under the
        // lock.
        if (reload && !document->LoadRecord(true)) {
            Platform::postMessage(m_p.view, UM_EDIT_REFUSED, RefusedPeriodUnreadable);
            return;
        }
        // The mode changes last: a failed lock or reload leaves the document in view or search
        // mode.
        document->SetMode(CM7310Doc::ModeEdit);
        result = true;
    });
    return result;
}

void ViewPageServices::GatherRecord(CDisplayInfo &record)
{
    // Fields no page shows keep the values shown: a page not built in loses nothing.
    if (m_p.document && m_p.document->GetMode() != CM7310Doc::ModeEmpty)
        record = m_p.document->GetRecord();
    // Must follow the copy of the document's record, which would otherwise overwrite the code
    // typed in the header. The pages write after it, so for a field set twice the later writer
    // wins.
    record.EmployeeCode = ViewRules::TrimCode(m_p.header->CodeText());
    for (IM7310Page *page : m_p.pages->Pages()) {
        if (page)
            page->GatherRecord(record);
    }
}

void ViewPageServices::MainPageIntoRecord(CDisplayInfo &record)
{
    // Overlays the main page's fields on whatever the caller's record already holds; the other
    // pages are not asked.
    if (IM7310Page *main = m_p.pages->Page(M7310ViewPages::MainPage))
        main->GatherRecord(record);
}

void ViewPageServices::ShowMainPageAgain()
{
    if (IM7310Page *main = m_p.pages->Page(M7310ViewPages::MainPage)) {
        // The pictures are renewed first, since update() merely queues the repaint that will draw
        // them.
        main->RefreshPictures();
        main->PageWidget()->update();
    }
}

// ---- Focus, keys and guidance ----------------------------------------------------------------

void ViewPageServices::SetStatusText(int textId, const QString &text)
{
    Platform::MainFrame *main = Platform::MainFrame::Of(m_p.view);
    if (!main)
        return;
    // A positive id wins over the text. With neither an id nor a text the message already shown
    // stays; it is not cleared.
    if (textId > 0)
        main->SetMessageText(m_p.view, ResourceText(textId));
    else if (!text.isEmpty())
        main->SetMessageText(m_p.view, text);
}

void ViewPageServices::ScrollIntoView(QWidget *control)
{
    CM7310View *view = m_p.view;
    // mapTo needs the viewport to be an ancestor of the control, so controls outside the form,
    // such as those of a dialog, are left alone.
    if (!control || !view->Form()->isAncestorOf(control))
        return;
    QWidget *viewport = view->ScrollArea()->viewport();
    // In viewport coordinates, so the present scroll position is already included: a control at x
    // 500 of the form, scrolled by 120, has its left edge at 380. The position from and the answer
    // to are scroll bar values instead.
    const QRect rect(control->mapTo(viewport, QPoint(0, 0)), control->size());
    QScrollBar *h = view->ScrollArea()->horizontalScrollBar();
    QScrollBar *v = view->ScrollArea()->verticalScrollBar();
    const QPoint from(h->value(), v->value());
    const QPoint to = ViewRules::ScrollToShow(rect,
                                              viewport->rect(),
                                              from,
                                              m_p.unit.width(),
                                              m_p.unit.height());
    if (to != from) {
        h->setValue(to.x());
        v->setValue(to.y());
    }
}

void ViewPageServices::ScrollIntoView(QWidget *control, const QRect &)
{
    // The rectangle is ignored; the control as a whole is brought into view.
    ScrollIntoView(control);
}

Platform::LRESULT ViewPageServices::KeyNavigate(Platform::WPARAM wParam, Platform::LPARAM lParam)
{
    return m_p.codeEntry->KeyNavigate(wParam, lParam);
}

bool ViewPageServices::IsNavigatingBackward() const
{
    // Backtab counts as shifted even if the noted flag is false: Key_Backtab with false is passed
    // on as VK_TAB with true.
    return ViewRules::IsBackward(virtualKeyOf(m_navigationKey),
                                 m_navigationShift || m_navigationKey == Qt::Key_Backtab);
}

void ViewPageServices::FocusCodeField()
{
    CQmxEdit *code = m_p.header ? m_p.header->CodeField() : nullptr;
    if (code && code->isEnabled())
        code->setFocus(Qt::OtherFocusReason);
}

// ---- Cells ----------------------------------------------------------------------------------

void ViewPageServices::SetCellBits(
    CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
{
    if (grid)
        ViewCells::SetCellBits(*grid, cell, subIndex, attribute, bits);
}

void ViewPageServices::ClearCellBits(
    CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
{
    if (grid)
        ViewCells::ClearCellBits(*grid, cell, subIndex, attribute, bits);
}

bool ViewPageServices::TestCellBits(
    CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
{
    // A null grid tests as false, matching the set and clear calls, which do nothing for it.
    return grid && ViewCells::TestCellBits(*grid, cell, subIndex, attribute, bits);
}

void ViewPageServices::SetCharFormBits(CQmxTbl2 *grid, const QString &cell, int form)
{
    if (grid)
        ViewCells::SetCharFormBits(*grid, cell, form);
}

void ViewPageServices::ShowDateCells(qint32 date, CQmxTbl2 *grid, const DateCells &cells)
{
    if (!grid)
        return;
    // DateForm() is called inside the lambda, so an error while reading the form is caught
    // together with one from the cells.
    m_p.view->Guarded([&] { ViewCells::ShowDateCells(*grid, cells, DateForm(), date); });
}

qint32 ViewPageServices::DateFromCells(CQmxTbl2 *grid, const DateCells &cells)
{
    // Also the answer for a null grid and after a caught error, so callers cannot tell these from
    // a date of 0.
    qint32 date = 0;
    if (grid)
        m_p.view->Guarded([&] { date = ViewCells::DateFromCells(*grid, cells, DateForm()); });
    return date;
}

void ViewPageServices::RefreshDateCells(CQmxTbl2 *grid, const DateCells &cells)
{
    if (!grid)
        return;
    m_p.view->Guarded([&] { ViewCells::RefreshDateCells(*grid, cells, DateForm()); });
}

void ViewPageServices::SetHeaderName(const QString &lastName,
                                     const QString &lastReading,
                                     const QString &firstName,
                                     const QString &firstReading)
{
    m_p.states->SetHeaderName(lastName, lastReading, firstName, firstReading);
}

// ---- Lookups ----------------------------------------------------------------------------------

ILookup *ViewPageServices::Lookup(int type)
{
    // Null for type 2, which MasterLookup serves, and for a type that has not been prepared yet.
    return m_p.lookups->OfType(type);
}

CQMX88Master2 *ViewPageServices::MasterLookup()
{
    return m_p.lookups->Master();
}

void ViewPageServices::OpenReferenceList(ILookup *lookup,
                                         QWidget *opener,
                                         QObject *caller,
                                         qint32 date,
                                         int openType,
                                         const QString &initialText)
{
    // Callers can pass on the result of Lookup unchecked: null opens nothing.
    if (!lookup)
        return;
    m_p.view->Guarded([&] {
        WaitCursor wait;
        // The notice for an empty list is raised within the same guard as the opening.
        tellEmptyList(m_p.lookups->OpenList(*lookup, opener, caller, date, openType, initialText));
    });
}

void ViewPageServices::OpenMasterReferenceList(CQMX88Master2 *master,
                                               QWidget *opener,
                                               QObject *caller,
                                               qint32 date,
                                               int fieldKind,
                                               const QString &initialText)
{
    if (!master)
        return;
    m_p.view->Guarded([&] {
        // The initial text is wrapped even when empty, unlike the path through OpenReferenceList,
        // which passes a default Variant for empty text in most cases.
        tellEmptyList(master->OpenRefWnd(fieldKind, Variant(initialText), date, caller, opener));
    });
}

// A reference list that answers 1 has nothing to offer: text 1795.
void ViewPageServices::tellEmptyList(int openResult)
{
    if (openResult == 1)
        ShowMessage(m_p.view, ResourceText(1795), StyleNotice);
}

bool ViewPageServices::CheckOrganisation(qint32 organisationKey)
{
    bool found = false;
    // Looks at the reference date of the document. An error gives the same false as an unknown
    // organisation.
    m_p.view->Guarded(
        [&] { found = m_p.lookups->HasOrganisation(organisationKey, ReferenceDate()); });
    return found;
}

// ---- Pages and the focus director ---------------------------------------------------------------

QWidget *ViewPageServices::FocusPage(int page) const
{
    // Asking for the widget builds a page that has not been built yet.
    return m_p.pages->PageWidget(page);
}

void ViewPageServices::ShowFocusPage(int page)
{
    m_p.pages->ShowPage(page);
}

void ViewPageServices::FocusOfPage(int key)
{
    CFocusDirector *focus = m_p.focus;
    const int mode = DocumentMode();
    // In view and search mode the focus is left where it is.
    if (!focus || mode == CM7310Doc::ModeView || mode == CM7310Doc::ModeSearch)
        return;
    // Finds a grid by its objectName anywhere below the page. A missing page, or a child of that
    // name with another type, gives null, and the cases below then do nothing.
    auto gridOf = [this](int page, const char *name) -> CQmxTbl2 * {
        QWidget *widget = m_p.pages->PageWidget(page);
        return widget ? widget->findChild<CQmxTbl2 *>(QLatin1String(name)) : nullptr;
    };
    // The key is one more than the page index: key 1 goes to the grid on page 0, key 2 to page 1,
    // key 3 to page 2. Key 0 stands for the code field in the header.
    switch (key) {
    case 0:
        focus->MoveFocus(m_p.header->CodeField(), false);
        break;
    case 1:
        if (CQmxTbl2 *career = gridOf(0, "IDC_CAREER")) {
            career->setFocus(Qt::OtherFocusReason);
            // Set after the grid has the focus and before the director is told, so the director
            // takes over a grid whose start cell is already chosen.
            career->SetCurrentCell(0, QStringLiteral("POST"));
            focus->MoveFocus(career, false);
        }
        break;
    case 2:
        if (CQmxTbl2 *contact = gridOf(1, "IDC_CONTACT")) {
            contact->setFocus(Qt::OtherFocusReason);
            contact->SetCurrentCell(0, QStringLiteral("NAME3"));
            focus->MoveFocus(contact, false);
        }
        break;
    case 3:
        if (QWidget *fuyo = m_p.pages->PageWidget(2)) {
            // Looked up as a plain QWidget, since no start cell is set here; the director gets the
            // list as it is.
            if (QWidget *list = fuyo->findChild<QWidget *>(QStringLiteral("IDC_FUYOLIST")))
                focus->MoveFocus(list, false);
        }
        break;
    default:
        break;
    }
}

QWidget *ViewPageServices::ViewControl(int id) const
{
    // The tab control belongs to the page stack, so the header cannot find it by id.
    if (id == ViewIds::IDC_TAB)
        return m_p.pages->Tab();
    return m_p.header->Control(id);
}

QList<QWidget *> ViewPageServices::ViewTabOrder() const
{
    // TabOrder returns its list by value, so appending the tab control changes just this copy.
    QList<QWidget *> order = m_p.header->TabOrder();
    order.append(m_p.pages->Tab());
    return order;
}
