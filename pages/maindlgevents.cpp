/*
 * Handles what the user does on the basic information page: changes in the grids, code checks,
 * reference lists and movement by key. A changed code goes from careerChanged through codeChanged
 * to checkCode, which asks the master and fills in name and id. A rejected code is replaced by the
 * old one, and a posted message brings the focus back after the grid has finished its change.
 * navigateKey and focusExit leave the order of the input items to the focus director, but first
 * look at m_focusHold. Rows chosen in a reference list come in through event as window messages.
 */
#include "pages/maindlg.h"

#include "controls/inputrules.h"
#include "module/commonservices.h"
#include "module/moduletexts.h"
#include "module/screenids.h"
#include "pages/focusdirector.h"
#include "pages/imereading.h"
#include "pages/maindlgrules.h"
#include "pages/pagehost.h"
#include "pages/pagemessages.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/dialogs/referencewindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

using namespace MainPageRules;

namespace {

// These values are also the argument for the host's Lookup, so they cannot be renumbered here
// alone.
enum LookupType : int { Organisation = 0, Post = 1 };
// The kind tells QueryList what the value is: checkCode searches by code text, lookupById by id.
constexpr int FieldKindCode = 2;
constexpr int FieldKindId = 3;
constexpr int OpenTypeList = 2;
constexpr int TextUnknownOrganisation = 369;

// Items the Alt mnemonics move on from: before 姓, after 旧姓（ふりがな）, after 生年月日（日）.
constexpr int BeforeNames = -1;
constexpr int AfterNames = 7;
constexpr int AfterPersonal = 12;

QString soshikiCell()
{
    return QStringLiteral("SOSHIKI");
}

QString postCell()
{
    return QStringLiteral("POST");
}

QString text(const RecordsetPtr &row, const char *field)
{
    return row->value(QLatin1String(field)).toString();
}

} // namespace

void CMainDlg::connectGrids()
{
    // Entering and leaving are handled alike for the three grids. Changes are connected one by one
    // below, because each grid has its own follow-up work.
    for (CQmxTbl2 *grid : {m_names, m_personal, m_career}) {
        connect(grid, &CQmxTbl2::cellEntered, this, [this](int, const QString &cell, int, bool *) {
            cellEntered(cell);
        });
        connect(grid, &CQmxTbl2::focusExit, this, [this, grid](int, int, int key, bool *cancel) {
            focusExit(grid, key, cancel);
        });
    }
    connect(m_names,
            &CQmxTbl2::cellChanged,
            this,
            [this](int, const QString &cell, int, const QVariant &now, const QVariant &old, int, int) {
                namesChanged(cell, now, old);
            });
    connect(m_personal,
            &CQmxTbl2::cellChanged,
            this,
            [this](int, const QString &cell, int, const QVariant &, const QVariant &, int, int) {
                personalChanged(cell);
            });
    connect(m_career,
            &CQmxTbl2::cellChanged,
            this,
            [this](int,
                   const QString &cell,
                   int column,
                   const QVariant &now,
                   const QVariant &old,
                   int,
                   int) { careerChanged(cell, column, now, old); });
    connect(m_career,
            &CQmxTbl2::cellButtonPressed,
            this,
            [this](int, const QString &cell, int, int) { referenceButton(cell, m_career); });
}

// The focus is often on an editor inside a grid, so the parents are walked up until a grid or the
// page itself is reached.
CQmxTbl2 *CMainDlg::gridOf(QObject *object) const
{
    for (QObject *o = object; o && o != this; o = o->parent()) {
        // A reference window is a child of its grid, but its keys are its own.
        if (o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            return nullptr;
        if (o == m_names || o == m_personal || o == m_career)
            return static_cast<CQmxTbl2 *>(o);
    }
    return nullptr;
}

// The page's key pre-translation. Alt+A, Alt+B and Alt+G are the captions' mnemonics.
// Tab, Enter, Up and Down in the grids follow the 41 input items, not the grids' own
// order, so that locked cells and switched-off input stops are skipped inside a grid too.
bool CMainDlg::eventFilter(QObject *watched, QEvent *event)
{
    // An application filter can see one key press several times as it passes from receiver to
    // receiver; testing for the focused widget makes the page act once.
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    auto *widget = static_cast<QWidget *>(watched);
    // The modifiers must be Alt and nothing else, so Alt with Shift does not count as a mnemonic.
    if (key->modifiers() == Qt::AltModifier && isAncestorOf(widget))
        return mnemonic(key->key());
    CQmxTbl2 *grid = gridOf(watched);
    return grid && navigateKey(grid, watched, key);
}

bool CMainDlg::navigateKey(CQmxTbl2 *grid, QObject *target, QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    auto *combo = qobject_cast<QComboBox *>(target);
    bool backward = false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Shift+Tab can arrive as Backtab or as Tab with Shift, and both go backward.
        backward = key->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While the drop-down list is open, Enter belongs to it and confirms the choice.
        if (combo && combo->view() && combo->view()->isVisible())
            return false;
        backward = modifiers & Qt::ShiftModifier;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (combo)
            return false; // the combo's own choice
        backward = key->key() == Qt::Key_Up;
        break;
    default:
        return false;
    }
    // Position and cell name are taken before the edit is ended, because that clears the current
    // cell and both are needed afterwards.
    const int item = m_director.ItemOf(grid);
    if (item < 0)
        return false;
    const QString cell = grid->CurrentCell();
    grid->SetCurrentCell(0, QString()); // ends the edit: the checks run now
    // The hold lasts for one key. After a new, valid post code the first Tab confirms it and stays
    // on the cell; a second Tab without a further change finds the flag true again and moves on.
    if (grid == m_career && !m_focusHold) {
        // The focus stays on the cell whose check just failed (or whose post was set).
        m_focusHold = true;
        focusCell(grid, cell);
        return true;
    }
    // With no item to go to, the cell that was just cleared becomes current again, so the focus is
    // not lost.
    if (!m_director.MoveFrom(item, backward))
        focusCell(grid, cell);
    return true;
}

// Alt+A, Alt+B, Alt+G: the first enabled input item of the names, personal or career grid.
bool CMainDlg::mnemonic(int key)
{
    // Each constant names the item before the wanted block, and the director moves forward from
    // there. Alt+B, for example, starts from item 7.
    switch (key) {
    case Qt::Key_A:
        return m_director.MoveFrom(BeforeNames, false);
    case Qt::Key_B:
        return m_director.MoveFrom(AfterNames, false);
    case Qt::Key_G:
        return m_director.MoveFrom(AfterPersonal, false);
    default:
        return false;
    }
}

void CMainDlg::cellEntered(const QString &cell)
{
    m_host.BeginEdit(true);
    // Id 0 means the cell has no guide text, and the status text stays as it is.
    if (const int id = guideTextId(cell))
        m_host.SetStatusText(id, QString());
}

void CMainDlg::focusExit(CQmxTbl2 *grid, int key, bool *cancel)
{
    if (grid == m_career && !m_focusHold) {
        // The focus stays on the cell whose check just failed.
        *cancel = true;
        m_focusHold = true;
        return;
    }
    const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    // The grid's own move is cancelled only when the director has moved the focus; otherwise
    // cancel stays as the grid passed it.
    if (m_director.MoveFocus(grid, backwardNavigation(key, shift)))
        *cancel = true;
}

void CMainDlg::namesChanged(const QString &cell, const QVariant &newValue, const QVariant &oldValue)
{
    if (newValue == oldValue)
        return;
    m_failedCheck = false;
    // The reading is filled in before the cells are collected, so that an abbreviation composed
    // below already contains it. Changes to reading cells skip this step.
    if (nameIndex(cell) >= 0)
        takeRecordedReading(*m_names, cell, readingCellOf(cell), m_kanaForm, recordedReading);
    NameCells cells;
    for (int i = 0; i < 4; ++i) {
        cells.name[i] = cellText(m_names, QStringLiteral("NAME%1").arg(i));
        cells.kana[i] = cellText(m_names, QStringLiteral("KANA%1").arg(i));
    }
    if (composesAbbreviation(cell, cells))
        composeAbbreviation(cells);
    // Read from the grid again, after the steps above have written to it, so that the header shows
    // the same names and readings as the cells.
    m_host.SetHeaderName(cellText(m_names, QStringLiteral("NAME0")),
                         cellText(m_names, QStringLiteral("KANA0")),
                         cellText(m_names, QStringLiteral("NAME1")),
                         cellText(m_names, QStringLiteral("KANA1")));
}

// The abbreviation and its reading from the surname and given name, cut to their limits.
void CMainDlg::composeAbbreviation(const NameCells &cells)
{
    using namespace InputRules;
    // Name and reading are cut separately: the name by its length limit, the reading by its own
    // limit and in the page's kana form.
    const QString name = CutToTextInput(*m_work,
                                        LimitLength,
                                        AbbreviationLimit,
                                        InputName,
                                        joinNames(cells.name[0], cells.name[1]));
    const QString reading = CutToTextInput(*m_work,
                                           LimitReading,
                                           AbbreviationReadingLimit,
                                           m_kanaForm,
                                           joinNames(cells.kana[0], cells.kana[1]));
    // Blanks are removed after the cut, because shortening the joined text can leave one at its
    // end.
    setCell(m_names, QStringLiteral("NAME2"), withoutTrailingBlanks(name));
    setCell(m_names, QStringLiteral("KANA2"), withoutTrailingBlanks(reading));
    m_names->Redraw();
}

void CMainDlg::personalChanged(const QString &cell)
{
    m_failedCheck = false;
    // The other parts of the date follow from these four, so the host works out the birth date's
    // cells again. The empty prefix selects them.
    if (cell == QLatin1String("GENGO") || cell == QLatin1String("YEAR")
        || cell == QLatin1String("MONTH") || cell == QLatin1String("DAY"))
        refreshDate(m_personal, QString());
}

void CMainDlg::careerChanged(const QString &cell,
                             int column,
                             const QVariant &newValue,
                             const QVariant &oldValue)
{
    // Codes leave early, because codeChanged decides about m_failedCheck itself; clearing it here
    // would be wrong for a rejected code.
    if (cell == soshikiCell() || cell == postCell()) {
        codeChanged(cell == soshikiCell() ? Organisation : Post,
                    cell,
                    column,
                    newValue.toString(),
                    oldValue.toString());
        return;
    }
    m_failedCheck = false;
    // The matching prefix selects the date to refresh: RETIREMONTH, for example, refreshes the
    // retirement cells and leaves the entry date alone.
    for (const QString &prefix : {QStringLiteral("ENTER"), QStringLiteral("RETIRE")}) {
        for (const char *part : {"GENGO", "YEAR", "MONTH", "DAY"}) {
            if (cell == prefix + QLatin1String(part)) {
                refreshDate(m_career, prefix);
                return;
            }
        }
    }
    // The state has just changed, so the retirement date is locked or unlocked at once.
    if (cell == QLatin1String("COND"))
        lockRetirement(!retirementUnlocked(newValue.toInt()));
}

void CMainDlg::codeChanged(
    int type, const QString &cell, int column, const QString &newValue, const QString &oldValue)
{
    // The failed check has already emptied the name cell. Putting the old code back is therefore
    // not enough: it is checked once more to bring back its name and id.
    if (!checkCode(type, newValue)) {
        m_focusHold = false;
        setCell(m_career, cell, oldValue);
        checkCode(type, oldValue);
        // Posted, because the grid is still in the middle of its change notification and would
        // carry on after a direct focus change. The string is allocated for the message; event
        // takes it over and deletes it.
        Platform::postMessage(this,
                              M7310::UM_FOCUS_CAREER_CELL,
                              Platform::WPARAM(new QString(cell)),
                              column);
        // Kept for CommitPendingInput, since the cell now shows the old code and no longer reveals
        // that the input was refused.
        m_failedCheck = true;
        m_career->Redraw();
        return;
    }
    m_failedCheck = false;
    // checkCode does not write the post code itself, so it is stored here. An accepted post also
    // holds the focus once, which an accepted organisation does not.
    if (type == Post) {
        setCell(m_career, cell, newValue);
        m_focusHold = false;
    }
    m_career->Redraw();
}

// Looks the code up at the reference date and shows its name; false (after a message)
// when the master does not hold it.
bool CMainDlg::checkCode(int type, const QString &value)
{
    if (!m_career)
        return true;
    // In modes 0 and 2 nothing is looked up: name and id keep their values and the change is let
    // through.
    const int mode = m_host.DocumentMode();
    if (mode == 0 || mode == 2)
        return true;
    const QString nameCell = type == Organisation ? QStringLiteral("SOSHIKINAME")
                                                  : QStringLiteral("POSTNAME");
    qint32 &id = type == Organisation ? m_soshikiId : m_postId;
    // An empty code is valid and means no organisation or post, so id and name are cleared without
    // a query.
    if (value.isEmpty()) {
        id = 0;
        setCell(m_career, nameCell, QString());
        return true;
    }
    RecordsetPtr row;
    // Without a lookup the row stays null, and the code is treated like one the master does not
    // hold.
    if (ILookup *lookup = m_host.Lookup(type)) {
        Variant reserved;
        row = lookup->QueryList(FieldKindCode, Variant(value), m_host.ReferenceDate(), reserved);
    }
    if (row && !row->isEmpty()) {
        IStringComponent &s = strings();
        if (type == Organisation) {
            id = row->value(QStringLiteral("SoshikiOldID")).toInt32();
            setCell(m_career, nameCell, s.Normalize(text(row, "SoshikiName")));
            // The organisation cell takes over the code as the master writes it, which may differ
            // from what was typed.
            setCell(m_career, soshikiCell(), s.Normalize(text(row, "SoshikiCode")));
        } else {
            id = row->value(QStringLiteral("PostOldID")).toInt32();
            setCell(m_career, nameCell, s.Normalize(text(row, "PostName")));
        }
        row->close();
        return true;
    }
    if (row)
        row->close();
    // The name must not stay beside a code it does not belong to. The id is left alone;
    // codeChanged sets it by checking the old code again.
    setCell(m_career, nameCell, QString());
    M7310::ShowMessage(m_host.MessageOwner(),
                       type == Post ? M7310::ModuleText(M7310::ModuleTextId::UnknownPost)
                                    : M7310::ResourceText(TextUnknownOrganisation),
                       M7310::StyleNotice);
    return false;
}

void CMainDlg::referenceButton(const QString &cell, QWidget *opener)
{
    const int mode = m_host.DocumentMode();
    if (mode == 0) {
        M7310::ShowMessage(m_host.MessageOwner(),
                           M7310::ModuleText(M7310::ModuleTextId::EnterEmployeeCode),
                           M7310::StyleNotice);
        // The cell is made current before the focus goes to the employee code, so the grid still
        // has its place when the user returns.
        m_career->SetCurrentCell(0, cell);
        m_host.FocusCodeField();
        return;
    }
    if (mode == 2) {
        M7310::ShowMessage(m_host.MessageOwner(),
                           M7310::ModuleText(M7310::ModuleTextId::NoData),
                           M7310::StyleNotice);
        return;
    }
    if (cell != soshikiCell() && cell != postCell())
        return;
    ILookup *lookup = m_host.Lookup(cell == soshikiCell() ? Organisation : Post);
    if (!lookup)
        return;
    M7310::WaitCursor wait;
    // The page is passed as the receiver: the chosen row comes back later as a message, which
    // event hands to referenceSelected.
    m_host.OpenReferenceList(lookup,
                             opener,
                             this,
                             m_host.ReferenceDate(),
                             OpenTypeList,
                             cellText(m_career, cell));
}

void CMainDlg::OpenReferenceForFocus()
{
    // The grids keep their current cell when the focus leaves them: only the focused one counts.
    QWidget *focus = QApplication::focusWidget();
    if (focus != m_career && !m_career->isAncestorOf(focus))
        return;
    const QString cell = m_career->CurrentCell();
    if (cell == soshikiCell() || cell == postCell())
        m_career->PressRefButton();
}

void CMainDlg::referenceSelected(const Platform::WindowMessage &message)
{
    RecordsetPtr row = QmxDialogs::ReferenceRow(message);
    // The message carries the object that opened the list. A list opened from elsewhere must not
    // write into the career grid.
    auto *opener = reinterpret_cast<QObject *>(message.wParam);
    const bool fromCareer = opener
                            && (opener == m_career
                                || m_career->isAncestorOf(qobject_cast<QWidget *>(opener)));
    // The message does not say which field was meant, so the current cell decides. If the user has
    // left both code cells by then, the choice is dropped.
    const QString cell = m_career->CurrentCell();
    if (!row || !fromCareer || (cell != soshikiCell() && cell != postCell()))
        return;
    IStringComponent &s = strings();
    const bool organisation = cell == soshikiCell();
    if (!row->isEmpty()) {
        if (organisation) {
            // Code, name and id come from the same row, so they fit together without another
            // checkCode.
            setCell(m_career, soshikiCell(), s.Normalize(text(row, "SoshikiCode")));
            setCell(m_career, QStringLiteral("SOSHIKINAME"), s.Normalize(text(row, "SoshikiName")));
            m_soshikiId = row->value(QStringLiteral("SoshikiOldID")).toInt32();
        } else {
            setCell(m_career, postCell(), s.Normalize(text(row, "PostCode")));
            setCell(m_career, QStringLiteral("POSTNAME"), s.Normalize(text(row, "PostName")));
            m_postId = row->value(QStringLiteral("PostOldID")).toInt32();
        }
        m_career->Redraw();
        focusCell(m_career, cell);
    }
    row->close();
    // After an organisation the focus goes on to the next item, even when the row was empty; after
    // a post it stays on the cell.
    if (organisation)
        m_director.MoveFocus(m_career, false);
}

void CMainDlg::focusCell(CQmxTbl2 *grid, const QString &cell)
{
    grid->SetCurrentCell(0, cell);
    grid->setFocus(Qt::OtherFocusReason);
}

// Looks the remembered id up again at the new reference date.
bool CMainDlg::lookupById(int type, qint32 id)
{
    ILookup *lookup = m_host.Lookup(type);
    if (!lookup)
        return false;
    Variant reserved;
    // The id finds the entry even if its code or name is different at the new reference date.
    RecordsetPtr row = lookup->QueryList(FieldKindId, Variant(id), m_host.ReferenceDate(), reserved);
    if (!row || row->isEmpty()) {
        if (row)
            row->close();
        return false;
    }
    const QString code = text(row, type == Organisation ? "SoshikiCode" : "PostCode");
    row->close();
    const QString cell = type == Organisation ? soshikiCell() : postCell();
    setCell(m_career, cell, code);
    // Name and id are filled in by the same check as for typed input. Its result is not passed on:
    // true here means that the id was found.
    checkCode(type, strings().Normalize(code));
    return true;
}

void CMainDlg::RedisplayLookups()
{
    const int mode = m_host.DocumentMode();
    if (mode != 0 && mode != 2) {
        // An id of 0 is skipped without a message. Organisation and post are handled
        // independently, so a failure of the first does not stop the second.
        if (m_soshikiId > 0 && !lookupById(Organisation, m_soshikiId))
            M7310::ShowMessage(m_host.MessageOwner(),
                               M7310::ModuleText(M7310::ModuleTextId::OrganisationNotShownAgain),
                               M7310::StyleError);
        if (m_postId > 0 && !lookupById(Post, m_postId))
            M7310::ShowMessage(m_host.MessageOwner(),
                               M7310::ModuleText(M7310::ModuleTextId::PostNotShownAgain),
                               M7310::StyleError);
    }
    m_career->Redraw();
}

bool CMainDlg::event(QEvent *event)
{
    Platform::WindowMessage *message = Platform::asWindowMessage(event);
    if (!message)
        return QWidget::event(event);
    // Messages common to the pages are answered first; what remains is compared with the two focus
    // messages, and anything else goes to QWidget.
    if (answerPageMessage(*message, m_host, {.referenceSelected = [this](const auto &m) {
            referenceSelected(m);
        }}))
        return true;
    if (message->msg != M7310::UM_FOCUS_CAREER_CELL && message->msg != M7310::UM_FOCUS_NAME_CELL)
        return QWidget::event(event);
    // Takes ownership of the string allocated by the sender, so it is deleted on leaving, whether
    // or not a cell gets the focus.
    std::unique_ptr<QString> cell(reinterpret_cast<QString *>(message->wParam));
    if (cell)
        focusCell(message->msg == M7310::UM_FOCUS_CAREER_CELL ? m_career : m_names, *cell);
    return true;
}
