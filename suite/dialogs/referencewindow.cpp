/*
 * Lets the user pick one row of an IReferenceList in a modeless window and answers the asking side
 * with a posted message. OpenReferenceWindow finds or creates the window, gives it the list and
 * then lets ShowAt choose the starting row; this order matters, since ShowAt and search read the
 * list SetList stored. Keys, heading clicks and typed text then become moves in CReferenceModel,
 * which holds a part of the list and fetches more at its ends. Choosing and giving up both hide
 * the window, reactivate the opener and post to the notify object. The flag m_answered keeps a
 * later close from posting a second answer.
 */
#include "suite/dialogs/referencewindow.h"

#include "platform/unitsize.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxcontrols.h"
#include "suite/dialogs/qmx88profile.h"
#include "suite/dialogs/referencemodel.h"
#include "suite/tools/qmxtools.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint UM_REF_SELECTED = 0x0466;
constexpr uint UM_REF_FOCUS_BACK = 0x0468;

// UM_REF_SELECTED that owns the chosen row for as long as the message lives.
class RowMessage : public Platform::WindowMessage
{
public:
    // The base is initialised before the member, so row.get() is read before std::move empties the
    // parameter. The raw address in lParam stays valid because m_row shares ownership of the same
    // recordset.
    RowMessage(Platform::WPARAM opener, RecordsetPtr row)
        : WindowMessage(UM_REF_SELECTED, opener, Platform::LPARAM(row.get()))
        , m_row(std::move(row))
    {}
    RecordsetPtr row() const { return m_row; }

private:
    RecordsetPtr m_row;
};

QString titleOf(qint32 kind)
{
    switch (kind) {
    case 4:
        return QStringLiteral("分類の参照");
    case 53:
        return QStringLiteral("締日の参照");
    case 71:
        return QStringLiteral("取扱口座の参照");
    case 74:
        return QStringLiteral("従業員の参照");
    case 81:
        return QStringLiteral("役職の参照");
    case 88:
    case 91:
        return QStringLiteral("組織の参照");
    default:
        return QStringLiteral("参照");
    }
}

bool isKana(QChar c)
{
    // The first range takes in hiragana and full-width katakana, the second half-width katakana.
    // For example, U+30A2 passes, while a kanji such as U+6F22 or a Latin letter does not.
    const char16_t u = c.unicode();
    return (u >= 0x3041 && u <= 0x30FF) || (u >= 0xFF66 && u <= 0xFF9F);
}

qint32 openReference(const std::shared_ptr<IReferenceList> &list,
                     qint32 openType,
                     const Variant &initialValue,
                     qint32 date,
                     void *notifyWindow,
                     void *openerWindow)
{
    // A cast from void* adjusts no address, so the caller must have converted exactly a QObject*
    // and a QWidget* to void*.
    return QmxDialogs::OpenReferenceWindow(list,
                                           openType,
                                           initialValue,
                                           date,
                                           static_cast<QObject *>(notifyWindow),
                                           static_cast<QWidget *>(openerWindow));
}

} // namespace

namespace QmxDialogs {

void InstallReferenceWindow()
{
    SetReferenceWindowOpener(&openReference);
}

void UninstallReferenceWindow()
{
    SetReferenceWindowOpener({});
}

qint32 OpenReferenceWindow(const std::shared_ptr<IReferenceList> &list,
                           qint32 openType,
                           const Variant &initialValue,
                           qint32,
                           QObject *notifyWindow,
                           QWidget *openerWindow)
{
    // A null list counts as an empty one. The test comes before the search for a window, so one
    // already open keeps its list and its row.
    if (!list || list->IsEmpty())
        return 1;
    CReferenceWindow *window = nullptr;
    // Choosing hides the window instead of destroying it, so an earlier one is found here and used
    // again. The search stops at direct children, so a window that belongs to a widget nested in
    // the opener is not taken by mistake.
    if (openerWindow)
        window = openerWindow->findChild<CReferenceWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new CReferenceWindow(openerWindow, notifyWindow);
        // An opener owns the window as its Qt parent. Without a parent, the window is deleted when
        // it is closed.
        if (!openerWindow)
            window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A reused window may have been built for another receiver, so the receiver is set on each
    // opening.
    window->SetNotifyWindow(notifyWindow);
    window->SetList(list);
    window->ShowAt(openType, initialValue);
    return 0;
}

RecordsetPtr ReferenceRow(const Platform::WindowMessage &message)
{
    if (message.msg != UM_REF_SELECTED || !message.lParam)
        return nullptr;
    // A RowMessage hands out its own shared row. Any other message with this number has just the
    // address in lParam, which must still point to a live Recordset at this moment; the caller
    // gets a clone of it.
    if (auto *own = dynamic_cast<const RowMessage *>(&message))
        return own->row();
    return reinterpret_cast<Recordset *>(message.lParam)->clone();
}

} // namespace QmxDialogs

CReferenceWindow::CReferenceWindow(QWidget *opener, QObject *notify)
    : QWidget(opener, Qt::Tool)
    , m_opener(opener)
    , m_notify(notify)
{
    setObjectName(QStringLiteral("CReferenceWindow"));
    setFont(QMX88Profile::GetDialogFont());
    setWindowTitle(QStringLiteral("参照"));
    // Must exist before setUpTable, which gives it to the table and connects handlers that use it.
    m_model = new CReferenceModel(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    auto *searchRow = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("検索(&S):"), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("IDC_REF_SEARCH"));
    m_search->setPlaceholderText(QStringLiteral("コードまたはふりがな"));
    m_search->setClearButtonEnabled(true);
    label->setBuddy(m_search);
    searchRow->addWidget(label);
    searchRow->addWidget(m_search, 1);
    layout->addLayout(searchRow);
    setUpTable();
    layout->addWidget(m_table, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("IDC_REF_STATUS"));
    m_status->setText(QStringLiteral("Enter: 選択　Esc: 閉じる　文字を入力すると検索します"));
    layout->addWidget(m_status);

    // The filter sees key presses before the field and the list do. This is how the arrow keys
    // move the list while the cursor stays in the search field.
    m_search->installEventFilter(this);
    m_table->installEventFilter(this);
    connect(m_search, &QLineEdit::textEdited, this, &CReferenceWindow::search);
    connect(m_table, &QTableView::doubleClicked, this, [this] { Choose(); });
    // Rows added in front would push the visible ones down. The table scrolls per item, so one
    // scroll step is one row and adding the count keeps the same rows in view: at value 0, 50 new
    // rows in front give value 50.
    connect(m_model, &CReferenceModel::frontShifted, this, [this](int rows) {
        QScrollBar *bar = m_table->verticalScrollBar();
        bar->setValue(bar->value() + rows);
    });
    // Value 0 is the top of the rows held, which need not be the start of the list. Scrolling
    // there with the wheel or the bar therefore fetches the rows before it, and the frontShifted
    // handler then moves the bar off 0.
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == 0 && !m_model->AtStart())
            m_model->FetchBefore();
    });
}

CReferenceWindow::~CReferenceWindow() = default;

void CReferenceWindow::setUpTable()
{
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("IDC_REF_LIST"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Tab leaves the list for the next widget instead of walking through its cells.
    m_table->setTabKeyNavigation(false);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setSortIndicatorShown(true);
    m_table->horizontalHeader()->setSectionsClickable(true);
    // A click on the code or the reading heading lists in that order from the start.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Any section other than the reading column yields OrderCode at first, and the next test
        // then lets that pass for section 0 alone. With the reading in section 1, a click on
        // section 2 changes no order and moves no row.
        const auto order = section == m_model->ReadingColumn() ? IReferenceList::OrderReading
                                                               : IReferenceList::OrderCode;
        if (section != 0 && order == IReferenceList::OrderCode)
            return;
        moveTo(m_model->ShowFirst(order));
        // The header flips its own sort mark on a click, so the mark is set again to ascending on
        // the column in force.
        showOrder();
    });
    m_table->setWordWrap(false);
}

void CReferenceWindow::SetList(const std::shared_ptr<IReferenceList> &list)
{
    // The list is used without a null test, because OpenReferenceWindow has already turned a null
    // one away.
    m_list = list;
    setWindowTitle(titleOf(list->Kind()));
    m_table->setAccessibleName(windowTitle()); // the list a screen reader enters is the window's
    m_model->SetList(list);
    const int w = Platform::unitSize(fontMetrics()).width();
    int total = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Column widths come in text units and are turned into pixels with 12 to spare. With a
        // unit of 7 pixels, a width of 10 gives 82. Two such columns and a 16 pixel scroll bar
        // make the window 164 + 16 + 24 = 204 wide, above the minimum of 7 * 24 = 168.
        const int width = w * m_model->Columns().at(c).width + 12;
        m_table->setColumnWidth(c, width);
        total += width;
    }
    // Wide enough for every column, a scroll bar and the frame.
    resize(qMax(w * 24, total + m_table->verticalScrollBar()->sizeHint().width() + 24),
           fontMetrics().height() * 26);
    m_search->setPlaceholderText(m_model->HasReadingOrder() ? QStringLiteral("コードまたはふりがな")
                                                            : QStringLiteral("コード"));
}

void CReferenceWindow::ShowAt(qint32 openType, const Variant &initialValue)
{
    // The window may have answered an earlier opening. Without this reset, closing it now would
    // post nothing and the opener would wait for its focus.
    m_answered = false;
    m_search->clear();
    int current = -1;
    // Other open types, and an initial value with empty text, start at the first row in code
    // order.
    const bool hasInitial = (openType == 2 || openType == 3) && !initialValue.toString().isEmpty();
    if (hasInitial) {
        const IReferenceList::Row row = m_list->Find(openType, initialValue);
        // When Find has no such row, the value's text is sought as a code, for open type 3 too.
        // The user then starts at the place Seek gives instead of at the top.
        current = row.isEmpty() ? m_model->Seek(IReferenceList::OrderCode, initialValue.toString())
                                : m_model->ShowAround(row, IReferenceList::OrderCode);
    } else {
        current = m_model->ShowFirst(IReferenceList::OrderCode);
    }
    // A window still on screen stays where the user has moved it.
    if (!isVisible())
        placeBesideOpener();
    show();
    raise();
    activateWindow();
    layout()->activate(); // the list's height is known before it scrolls
    if (current >= 0) {
        m_table->setCurrentIndex(m_model->index(current, 0));
        m_table->scrollTo(m_model->index(current, 0), QAbstractItemView::PositionAtCenter);
    }
    showOrder();
    m_search->setFocus(Qt::OtherFocusReason);
}

void CReferenceWindow::placeBesideOpener()
{
    if (!m_opener)
        return;
    QPoint at = m_opener->mapToGlobal(QPoint(m_opener->width(), 0));
    const QScreen *screen = m_opener->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // The window goes to the right of the opener, or to its left when it would pass the screen
        // edge, but not beyond the left edge. With an opener at x 100, 800 wide, a window 400 wide
        // and a right edge of 1199, 900 + 400 is too far; 100 - 400 = -300 is then raised to the
        // area's left, 0.
        if (at.x() + width() > area.right())
            at.setX(qMax(area.left(), m_opener->mapToGlobal(QPoint(0, 0)).x() - width()));
        // The inner qMax keeps the upper bound from falling below the lower one when the window is
        // taller than the screen. With top 0, bottom 599 and height 700, the bound would be -101
        // and becomes 0.
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - height())));
    }
    move(at);
}

RecordsetPtr CReferenceWindow::CurrentRow() const
{
    return m_model->RowRecordset(m_table->currentIndex().row());
}

void CReferenceWindow::Choose()
{
    // Without a current row nothing is posted and the window stays open, so the user can go on
    // searching.
    const RecordsetPtr row = CurrentRow();
    if (!row)
        return;
    m_answered = true;
    hide();
    returnToOpener();
    // The message is posted, not sent, so the receiver handles it from the event loop after the
    // opener has been activated. Qt's event queue owns the message and deletes it after delivery.
    // m_notify turns null when the receiver is destroyed, and the choice is then dropped.
    if (m_notify)
        QCoreApplication::postEvent(m_notify,
                                    new RowMessage(Platform::WPARAM(m_opener.data()), row));
}

void CReferenceWindow::FocusBack()
{
    // Set before anything else so that a close following this one finds the answer given and posts
    // no second message.
    m_answered = true;
    hide();
    returnToOpener();
    if (m_notify)
        Platform::postMessage(m_notify, UM_REF_FOCUS_BACK, Platform::WPARAM(m_opener.data()), 0);
}

// The heading of the order in force carries the sort mark.
void CReferenceWindow::showOrder()
{
    const int column = m_model->Order() == IReferenceList::OrderReading ? m_model->ReadingColumn()
                                                                        : 0;
    m_table->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

// The opener's window is active again, so that the answer's focus lands there.
void CReferenceWindow::returnToOpener()
{
    // The opener can be destroyed while this window lives, which its QPointer shows as null. A
    // hidden opener window is left alone.
    if (m_opener && m_opener->window()->isVisible())
        m_opener->window()->activateWindow();
}

void CReferenceWindow::closeEvent(QCloseEvent *event)
{
    // Covers the title bar's close button. After Choose or FocusBack the flag is set and the
    // window closes without a message.
    if (!m_answered)
        FocusBack();
    QWidget::closeEvent(event);
}

void CReferenceWindow::keyPressEvent(QKeyEvent *event)
{
    // Reached when the focus is on neither the field nor the list; for those two the event filter
    // has already taken Esc.
    if (event->key() == Qt::Key_Escape) {
        FocusBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Keys of the search field and the list: moving, choosing, giving up; typing searches.
bool CReferenceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || (watched != m_search && watched != m_table))
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (QmxControls::isMnemonicKey(*key))
        return true; // no text and no search: the window's mnemonics are its buttons' shortcuts
    // Comes before the typing branch, and applies to both widgets: Home and End go to the ends of
    // the list even when pressed in the search field.
    if (navigate(key))
        return true;
    // A character typed on the list continues the search text. Ctrl+C and similar keys carry a
    // control character, which is not printable, and so keep their usual meaning in the table.
    if (watched == m_table && !key->text().isEmpty() && key->text().at(0).isPrint()) {
        m_search->setFocus(Qt::OtherFocusReason);
        m_search->insert(key->text());
        search(m_search->text());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool CReferenceWindow::navigate(const QKeyEvent *key)
{
    // A page is one row less than fits, so that one row stays in view: 410 pixels with rows of 20
    // give 20 - 1 = 19. The inner qMax prevents a division by zero when the table has no row 0,
    // and the outer one makes a page move at least one row.
    const int page = qMax(1, m_table->viewport()->height() / qMax(1, m_table->rowHeight(0)) - 1);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Choose();
        return true;
    case Qt::Key_Escape:
        FocusBack();
        return true;
    case Qt::Key_Up:
        moveBy(-1);
        return true;
    case Qt::Key_PageUp:
        moveBy(-page);
        return true;
    case Qt::Key_Down:
        moveBy(1);
        return true;
    case Qt::Key_PageDown:
        moveBy(page);
        return true;
    case Qt::Key_Home:
        moveTo(m_model->ShowFirst(m_model->Order()));
        return true;
    case Qt::Key_End:
        moveTo(m_model->ShowLast(m_model->Order()));
        return true;
    default:
        return false;
    }
}

// Moves the current row, fetching the page beyond either end of the rows held.
void CReferenceWindow::moveBy(int rows)
{
    // The target is taken before fetching and then corrected by the count returned, because row
    // numbers shift when the front changes. Up from row 0 gives -1; if 50 rows arrive in front,
    // the target is 49, just before the old row 0, now 50. Down from row 99 of 100 gives 100; if
    // FetchAfter returns 50, the target is 50. When nothing is fetched, moveTo stops the move at
    // the nearest end.
    int target = m_table->currentIndex().row() + rows;
    if (target < 0)
        target += m_model->FetchBefore();
    else if (target >= m_model->rowCount())
        target -= m_model->FetchAfter();
    moveTo(target);
}

void CReferenceWindow::moveTo(int row)
{
    row = qBound(0, row, m_model->rowCount() - 1);
    if (row < 0)
        return;
    m_table->setCurrentIndex(m_model->index(row, 0));
    m_table->scrollTo(m_model->index(row, 0));
}

void CReferenceWindow::search(const QString &text)
{
    // Clearing the field or typing blanks keeps the current row, the order and the status text.
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return;
    // One kana character is enough to search by reading, so a mix such as 12ア goes there too. A
    // list without a reading order is searched by code whatever is typed.
    const bool byReading = m_model->HasReadingOrder()
                           && std::any_of(wanted.begin(), wanted.end(), isKana);
    const auto order = byReading ? IReferenceList::OrderReading : IReferenceList::OrderCode;
    const int current = m_model->Seek(order, wanted);
    if (current < 0)
        return;
    m_table->setCurrentIndex(m_model->index(current, 0));
    // The row found goes to the top so that the rows following it in the same order are visible
    // below.
    m_table->scrollTo(m_model->index(current, 0), QAbstractItemView::PositionAtTop);
    showOrder();
    // Seek can give a row that does not match, so the row is compared with the text before the
    // status claims a hit.
    if (!landedOn(current, wanted, byReading))
        m_status->setText(
            QStringLiteral("「%1」に当たるものはありません。近い位置を表示しています。").arg(wanted));
    else
        m_status->setText(byReading ? QStringLiteral("ふりがな順: %1").arg(wanted)
                                    : QStringLiteral("コード順: %1").arg(wanted));
}

// Whether the row found begins with what was typed (a code by its value too).
bool CReferenceWindow::landedOn(int row, const QString &wanted, bool byReading) const
{
    if (byReading) {
        // The typed text is converted before it is compared with the start of the stored key.
        const QString kana = QmxTools::ConvertKana(wanted, 1);
        const IReferenceList::Row &values = m_model->RowValues(row);
        // The reading key travels after the fields.
        for (int i = int(m_list->Fields().size()); i < values.size(); ++i) {
            if (values.at(i).type() == Variant::String && values.at(i).toString().startsWith(kana))
                return true;
        }
        return false;
    }
    const QString code = m_model->FieldText(row, m_list->CodeField());
    if (code.startsWith(wanted, Qt::CaseInsensitive))
        return true;
    bool a = false, b = false;
    // Leading zeros do not matter: 12 matches the code 0012. Both flags are needed because a
    // failed conversion gives 0, so without them two different non-numeric texts would count as
    // equal.
    return code.toLongLong(&a) == wanted.toLongLong(&b) && a && b;
}
