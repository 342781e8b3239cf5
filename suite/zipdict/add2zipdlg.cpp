/*
 * Finds a postal code by narrowing an address in three steps, prefecture, municipality and town,
 * with one field for each. Typing in a field or moving the focus to another one runs search, which
 * asks the index for rows of the level in m_level and hands them to the base window's list. Enter
 * copies the highlighted name into its field and goes one level on, until a town row closes the
 * window with its code. m_level has to agree with the focused field, because it decides both what
 * is listed and what Enter does.
 */
#include "suite/zipdict/add2zipdlg.h"
#include "platform/unitsize.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const char16_t *const Captions[] = {u"都道府県(&P):", u"市区町村(&C):", u"町域(&T):"};
const char *const Names[] = {"IDC_ZAD_PREF", "IDC_ZAD_CITY", "IDC_ZAD_TOWN"};
const int Widths[] = {6, 12, 14}; // in full-width letters

} // namespace

Add2ZipDlg::Add2ZipDlg(QWidget *parent, const QString &address, int pointSize)
    : ZipDictWindow(parent, QStringLiteral("郵便番号辞書 - 住所検索"), pointSize)
{
    setObjectName(QStringLiteral("IDD_ZAD_ADD2ZIP"));
    auto *area = new QWidget(this);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    const int w = Platform::unitSize(fontMetrics()).width();
    for (int level = 0; level < 3; ++level) {
        auto *caption = new QLabel(QString::fromUtf16(Captions[level]), area);
        auto *field = new QLineEdit(area);
        field->setObjectName(QLatin1String(Names[level]));
        field->setMinimumWidth(w * Widths[level]);
        caption->setBuddy(field);
        grid->addWidget(caption, 0, level * 2);
        grid->addWidget(field, 0, level * 2 + 1);
        grid->setColumnStretch(level * 2 + 1, Widths[level]);
        m_fields.at(size_t(level)) = field;
        watchField(field);
        connect(field, &QLineEdit::textChanged, this, [this] { search(); });
    }
    setSearchArea(area);
    splitAddress(address);
}

void Add2ZipDlg::splitAddress(const QString &address)
{
    const QString text = address.trimmed();
    int level = 0;
    // Without an index no prefecture is recognised, and the whole text goes into the first field.
    const int pref = index() ? index()->PrefectureAtStart(text) : -1;
    if (pref < 0) {
        m_fields[0]->setText(text);
        level = text.isEmpty() ? 0 : 1;
    } else {
        m_fields[0]->setText(index()->prefecture(pref).name);
        const QString rest = text.mid(index()->prefecture(pref).name.size());
        m_fields[1]->setText(rest);
        // For 東京都千代田区 the rest is 千代田区. A limit of 1 is enough because only total is read, and a
        // match opens the town level. For 東京都 alone, or a rest that matches nothing, work goes on
        // in the municipality field.
        int total = 0;
        if (!rest.isEmpty())
            index()->FindAddress(1, m_fields[0]->text(), rest, QString(), 1, &total);
        level = rest.isEmpty() || total == 0 ? 1 : 2;
    }
    setLevel(level);
    m_fields.at(size_t(level))->setFocus();
}

void Add2ZipDlg::setLevel(int level)
{
    // The level indexes both m_fields and the guide texts, so it must stay within 0 to 2.
    m_level = qBound(0, level, 2);
    search();
}

void Add2ZipDlg::search()
{
    if (!index())
        return;
    int total = 0;
    const QList<PostalIndex::Hit> hits = index()->FindAddress(m_level,
                                                              m_fields[0]->text(),
                                                              m_fields[1]->text(),
                                                              m_fields[2]->text(),
                                                              MaxRows,
                                                              &total);
    showHits(hits, total, m_level);
    static const char16_t *const guides[] = {
        u"都道府県を漢字か読みで入力してください。↑↓で選び Enter で市区町村へ進みます。",
        u"市区町村を漢字か読みで入力してください。↑↓で選び Enter で町域へ進みます。",
        u"町域を漢字か読みで入力してください。↑↓で選び Enter で決定、Esc で閉じます。",
    };
    setGuide(total == 0 ? QStringLiteral("入力に合う住所はありません。")
                        : QString::fromUtf16(guides[m_level]));
}

void Add2ZipDlg::enterPressed(QLineEdit *field)
{
    // A null field means the list or the button was used; the level then stays as it is.
    if (field)
        m_level = int(std::find(m_fields.begin(), m_fields.end(), field) - m_fields.begin());
    const int i = currentHit();
    if (i < 0)
        return;
    const PostalIndex::Hit h = hit(i);
    if (m_level == 2) {
        chooseHit(h);
        return;
    }
    // Take the highlighted name and go on to the next level.
    const QSignalBlocker block0(m_fields[0]);
    const QSignalBlocker block1(m_fields[1]);
    // With textChanged blocked, these replacements start no search at the old level; the search
    // for the next level runs once the names are in place.
    m_fields[0]->setText(index()->prefecture(h.prefecture).name);
    if (m_level == 1)
        m_fields[1]->setText(index()->municipality(h.municipality).name);
    const int next = m_level + 1; // the focus change below may set the level already
    m_fields.at(size_t(next))->setFocus();
    // Needed as well as setFocus, which brings a FocusIn only while the window is active.
    setLevel(next);
}

bool Add2ZipDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int level = 0; level < 3; ++level) {
            if (watched == m_fields.at(size_t(level)) && level != m_level)
                setLevel(level);
        }
    }
    return ZipDictWindow::eventFilter(watched, event);
}
