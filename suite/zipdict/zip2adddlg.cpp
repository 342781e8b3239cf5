/*
 * Lists the addresses whose postal code starts with the digits typed and returns the one chosen.
 * Each change of the field runs search, which reduces the text to digits, queries the index and
 * passes the rows to the base window. Enter accepts a full code, but for a building's five digits
 * it writes them back into the field so that typing can go on.
 */
#include "suite/zipdict/zip2adddlg.h"

#include "platform/unitsize.h"
#include "suite/zipdict/searchkeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

Zip2AddDlg::Zip2AddDlg(QWidget *parent, const QString &code, int pointSize)
    : ZipDictWindow(parent, QStringLiteral("郵便番号辞書 - 郵便番号検索"), pointSize)
{
    setObjectName(QStringLiteral("IDD_ZAD_ZIP2ADD"));
    auto *area = new QWidget(this);
    auto *caption = new QLabel(QStringLiteral("郵便番号(&Z):"), area);
    caption->setObjectName(QStringLiteral("IDC_ZAD_ZIP_CAPTION"));
    m_code = new QLineEdit(area);
    m_code->setObjectName(QStringLiteral("IDC_ZAD_ZIP"));
    // Seven digits and a hyphen. Set before the text, so that a longer code from the caller is cut
    // as well.
    m_code->setMaxLength(8);
    m_code->setText(code.trimmed());
    m_code->setFixedWidth(Platform::unitSize(fontMetrics()).width() * 6);
    caption->setBuddy(m_code);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption);
    row->addWidget(m_code);
    row->addStretch(1);
    setSearchArea(area);
    watchField(m_code);
    connect(m_code, &QLineEdit::textChanged, this, [this] { search(); });
    // The text was set before the signal was connected, so the first search has to be started by
    // hand.
    search();
    m_code->setFocus();
    m_code->end(false);
}

void Zip2AddDlg::search()
{
    if (!index())
        return;
    const QString digits = SearchKeys::Digits(m_code->text());
    int total = 0;
    // Eight digits fit when no hyphen is typed; 10000012 is looked up as 1000001.
    const QList<PostalIndex::Hit> hits = digits.isEmpty()
                                             ? QList<PostalIndex::Hit>()
                                             : index()->FindZip(digits.left(7), MaxRows, &total);
    showHits(hits, total, 2);
    if (digits.isEmpty())
        setGuide(QStringLiteral(
            "郵便番号を入力すると、その番号で始まる住所を表示します。↑↓で選び Enter で決定、Esc で閉じます。"));
    else if (total == 0)
        setGuide(QStringLiteral("この番号で始まる郵便番号はありません。"));
    else
        setGuide(QStringLiteral("↑↓で選び Enter で決定、Esc で閉じます。"));
}

void Zip2AddDlg::enterPressed(QLineEdit *)
{
    const int i = currentHit();
    if (i < 0)
        return;
    const PostalIndex::Hit h = hit(i);
    // For 12345 the field becomes 123-45. That change runs search, which sets its own guide, so
    // the building guide has to follow it.
    if (h.zip.size() == 5) {
        // Keep the building's digits so that only the floor remains to be typed.
        m_code->setText(h.zip.left(3) + u'-' + h.zip.mid(3));
        m_code->setFocus();
        setGuide(BuildingGuide());
        return;
    }
    chooseHit(h);
}
