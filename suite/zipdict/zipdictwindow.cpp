/*
 * Provides the common frame of the dictionary windows: a search area filled by the subclass, the
 * list of hits, a footer, and the keys that work them together. A subclass runs its own query and
 * passes the result to showHits; Enter, a double click and the select button all arrive at its
 * enterPressed, which calls chooseHit when a row is final. chooseHit records the address in
 * ZipDictState, keeps the code in m_result and closes the window, and Run returns that code. The
 * list rows and m_hits have to stay in step, since a row number is used as the index of its hit.
 */
#include "suite/zipdict/zipdictwindow.h"

#include "platform/accessiblenames.h"
#include "platform/unitsize.h"

#include "platform/modalservice.h"
#include "suite/controls/qmxcontrols.h"
#include "suite/schema/comerror.h"
#include "suite/zipdict/zipdictstate.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

QString ZipDictWindow::BuildingGuide()
{
    return QStringLiteral(
        "このビルは階ごとに郵便番号があります。郵便番号検索で階の番号まで入力してください。");
}

// 1000001 becomes 100-0001, and a building's 12345 becomes 123-45**, the stars standing for the
// floor's two digits. Text of another length is returned unchanged.
QString ZipDisplayText(const QString &zip)
{
    if (zip.size() == 7)
        return zip.left(3) + u'-' + zip.mid(3);
    if (zip.size() == 5)
        return zip.left(3) + u'-' + zip.mid(3) + QStringLiteral("**");
    return zip;
}

ZipDictWindow::ZipDictWindow(QWidget *parent, const QString &title, int pointSize)
    : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    // The font has to be set before the widths are measured, since columns and window size are
    // multiples of w. A pointSize of 0 or less keeps the inherited size.
    QFont font = parent ? parent->font() : QApplication::font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    setFont(font);

    const int w = Platform::unitSize(fontMetrics()).width();
    m_searchHolder = new QWidget(this);
    createList(w);
    createFooter();
    arrange(w);
    // Comes after createFooter because the error goes into m_note. On failure the window still
    // opens without an index, and the searches of the subclasses return at once.
    try {
        m_index = PostalIndex::Shared(ZipDictState::Instance().DatabasePath());
    } catch (const ComError &e) {
        m_note->setText(QStringLiteral("郵便番号マスタを読めません：") + e.description());
    }
}

// The hits, a row each.
void ZipDictWindow::createList(int w)
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("IDC_ZAD_LIST"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({QStringLiteral("郵便番号"),
                             QStringLiteral("都道府県"),
                             QStringLiteral("市区町村"),
                             QStringLiteral("町域"),
                             QStringLiteral("読み")});
    m_list->installEventFilter(this);
    // A double click on a row arrives here. Enter in the list is taken by eventFilter first, so it
    // does not call enterPressed a second time.
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { enterPressed(nullptr); });
    m_list->setColumnWidth(ZipColumn, w * 5);
    m_list->setColumnWidth(PrefectureColumn, w * 5);
    m_list->setColumnWidth(MunicipalityColumn, w * 8);
    m_list->setColumnWidth(TownColumn, w * 14);
    // The four fixed columns take 32 of the window's 48 units; the reading column gets what is
    // left.
    m_list->header()->setStretchLastSection(true);
}

// The count of hits, the guide, the note on the postal master, and the two buttons.
void ZipDictWindow::createFooter()
{
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("IDC_ZAD_COUNT"));
    m_guide = new QLabel(this);
    m_guide->setObjectName(QStringLiteral("IDC_ZAD_GUIDE"));
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("IDC_ZAD_NOTE"));
    m_note->setWordWrap(true);
    m_ok = new QPushButton(QStringLiteral("選択(&S)"), this);
    m_ok->setObjectName(QStringLiteral("IDOK"));
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("IDCANCEL"));
    for (QPushButton *b : {m_ok, m_cancel}) {
        // Stops QDialog from making one of them the default button; Enter is handled in
        // eventFilter.
        b->setAutoDefault(false);
        b->installEventFilter(this); // Enter on a button presses it
    }
    if (ZipDictState::Instance().ButtonIcons()) {
        m_ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        m_cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    }
    // Same path as Enter, so in the address search this button goes one level on until a town is
    // highlighted.
    connect(m_ok, &QPushButton::clicked, this, [this] { enterPressed(nullptr); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The search area over the list, the count and the buttons under it, then the guide and note.
void ZipDictWindow::arrange(int w)
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_count, 1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_searchHolder);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_guide);
    layout->addWidget(m_note);
    resize(w * 48, w * 26);
}

int ZipDictWindow::Run()
{
    // Cleared first, so that a choice from an earlier run cannot be returned again.
    m_result = 0;
    if (Platform::runModal(*this) != QDialog::Accepted)
        m_result = 0;
    return m_result;
}

void ZipDictWindow::setSearchArea(QWidget *area)
{
    // To be called once, from the subclass's constructor: a widget accepts only one layout.
    auto *layout = new QVBoxLayout(m_searchHolder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
}

void ZipDictWindow::watchField(QLineEdit *field)
{
    // The filter is virtual, so an override in a subclass sees these events first and must pass
    // them on for the keys to work.
    field->installEventFilter(this);
}

void ZipDictWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Platform::nameUnnamedControls(this);
    // What the caller passed is to be continued, not typed over.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (auto *field = qobject_cast<QLineEdit *>(focusWidget())) {
                field->deselect();
                field->end(false);
            }
        },
        Qt::QueuedConnection);
}

void ZipDictWindow::setGuide(const QString &text)
{
    m_guide->setText(text);
    // Without an index the note keeps the error text set by the constructor.
    if (m_index && m_index->IsSample())
        m_note->setText(QStringLiteral(
            "郵便番号マスタは見本データです。全国分は管理ツールの import-postal で取り込めます。"));
}

// The level must not go deeper than the hit: a prefecture row has municipality and town at -1,
// which the bounds-checked lookups would answer with an exception.
QString ZipDictWindow::readingOf(const PostalIndex::Hit &hit, int level) const
{
    const ZipDictState &state = ZipDictState::Instance();
    if (level == 0)
        return state.Reading(m_index->prefecture(hit.prefecture).kana);
    if (level == 1)
        return state.Reading(m_index->municipality(hit.municipality).kana);
    return state.Reading(m_index->town(hit.town).kana);
}

// Replaces the rows and m_hits together. hits may be only the first part of the matches while
// total counts them all: 500 hits of 1200 show as 1200件中 先頭の500件.
void ZipDictWindow::showHits(const QList<PostalIndex::Hit> &hits, int total, int level)
{
    m_hits = hits;
    // Deletes the old items, which the list owns, so no item pointer may be kept across a search.
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(hits.size());
    for (const PostalIndex::Hit &h : hits) {
        auto *item = new QTreeWidgetItem;
        item->setText(PrefectureColumn, m_index->prefecture(h.prefecture).name);
        if (h.municipality >= 0)
            item->setText(MunicipalityColumn, m_index->municipality(h.municipality).name);
        if (h.town >= 0) {
            item->setText(ZipColumn, ZipDisplayText(h.zip));
            const QString &town = m_index->town(h.town).name;
            // The code of a municipality as a whole: the postal list's own words for it.
            item->setText(TownColumn,
                          town.isEmpty() ? QStringLiteral("（以下に掲載がない場合）") : town);
            if (town.isEmpty())
                item->setForeground(TownColumn, palette().brush(QPalette::Disabled, QPalette::Text));
        }
        item->setText(ReadingColumn, readingOf(h, level));
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    // A highlighted first row lets Enter work right after typing; with no rows currentHit gives -1
    // and Enter does nothing.
    if (!items.isEmpty())
        m_list->setCurrentItem(items.first());
    if (total == 0)
        m_count->setText(QStringLiteral("該当なし"));
    else if (total > hits.size())
        m_count->setText(QStringLiteral("%1件中 先頭の%2件").arg(total).arg(hits.size()));
    else
        m_count->setText(QStringLiteral("%1件").arg(total));
}

int ZipDictWindow::currentHit() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

// Accepts only a town row with a full seven-digit code. For anything else it shows the building
// guide, returns false and leaves the window open.
bool ZipDictWindow::chooseHit(const PostalIndex::Hit &hit)
{
    if (hit.town < 0 || hit.zip.size() != 7) {
        setGuide(BuildingGuide());
        return false;
    }
    const PostalIndex::Municipality &m = m_index->municipality(hit.municipality);
    const PostalIndex::Prefecture &p = m_index->prefecture(hit.prefecture);
    ZipDictState::Instance().SetLastResult({p.name, p.kana, m.name, m.kana});
    // Leading zeros are lost in the integer, 0010010 giving 10010, so a caller has to pad it to
    // seven digits. It must be set before accept, which ends the modal run.
    m_result = hit.zip.toInt();
    accept();
    return true;
}

void ZipDictWindow::moveCurrent(int key)
{
    const int count = m_list->topLevelItemCount();
    if (count == 0)
        return;
    // One row less than fits, so a row of the old page stays in view: a height of 300 with rows of
    // 20 gives 14. The inner qMax prevents a division by zero or a negative height, the outer one
    // a page of no rows.
    const int page = qMax(1, m_list->viewport()->height() / qMax(1, m_list->sizeHintForRow(0)) - 1);
    int row = qMax(0, currentHit());
    switch (key) {
    case Qt::Key_Up:
        row -= 1;
        break;
    case Qt::Key_Down:
        row += 1;
        break;
    case Qt::Key_PageUp:
        row -= page;
        break;
    default:
        row += page;
        break;
    }
    // Stops at the ends instead of wrapping: PageUp by 14 from row 3 gives -11, which becomes 0.
    m_list->setCurrentItem(m_list->topLevelItem(qBound(0, row, count - 1)));
}

bool ZipDictWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && QmxControls::isMnemonicKey(*key))
        return true; // a mnemonic or nothing, never text to search for
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On the list or the select button field is null, which tells enterPressed that no field
        // was involved. Returning true keeps the widget and QDialog from acting on the same key
        // again.
        if (watched == m_cancel)
            reject();
        else
            enterPressed(field);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The list moves its own highlight when it has the focus. From a field the highlight is
        // moved here, so typing can go on without leaving the field.
        if (!field)
            return QDialog::eventFilter(watched, event);
        moveCurrent(key->key());
        return true;
    default:
        // Esc also ends up here and reaches QDialog, which rejects the window, so Run returns 0.
        return QDialog::eventFilter(watched, event);
    }
}
