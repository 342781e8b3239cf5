/*
 * Builds the installer's window with a fixed layout and runs the setup when 実行 is pressed.
 * Positions are given in dialog units, which become pixels through base units measured from the
 * dialog's font. GengoSetup is held by reference, so it must outlive the dialog.
 */
#include "setup/cgengosetupdlg.h"

#include "platform/messagebox.h"
#include "setup/gengosetup.h"
#include "setup/programicon.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

// Text too long for one line breaks after its object ("…プログラムを" / "インストールします。"),
// not wherever the width runs out, which could leave "す。" alone on the second line.
QString phraseBroken(const QString &text, const QFontMetrics &metrics, int width)
{
    // Points just past the last を; without one it is 0 and the text is returned unchanged.
    const qsizetype at = text.lastIndexOf(QChar(u'を')) + 1;
    if (metrics.horizontalAdvance(text) <= width || at <= 0)
        return text;
    const QString first = text.left(at);
    const QString second = text.mid(at);
    // If either half is still too wide, the label's own word wrap does the breaking.
    if (metrics.horizontalAdvance(first) > width || metrics.horizontalAdvance(second) > width)
        return text;
    return first + QChar(u'\n') + second;
}

} // namespace

CGengoSetupDlg::CGengoSetupDlg(const GengoSetup &setup, QWidget *parent)
    : QDialog(parent)
    , m_setup(setup)
{
    setWindowTitle(GengoSetup::caption());
    setWindowIcon(programIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QFont dialogFont;
    dialogFont.setFamilies({QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP")});
    dialogFont.setPointSize(9);
    setFont(dialogFont);

    // Dialog base units: the average width of the Latin letters and the line height.
    const QFontMetrics metrics(dialogFont);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Letters 312 pixels wide in all give 312 / 26 = 12, then (12 + 1) / 2 = 6: the average letter
    // width, rounded.
    m_baseUnitX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    m_baseUnitY = metrics.height();

    // mapDialogRect() needs both base units; until they are set they are 0 and each rectangle
    // would come out empty.
    const QRect textRect = mapDialogRect(7, 7, 165, 23);
    m_text = new QLabel(phraseBroken(m_setup.introText(), metrics, textRect.width()), this);
    m_text->setObjectName(QStringLiteral("text1000"));
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setGeometry(textRect);

    m_run = new QPushButton(QStringLiteral("実行"), this);
    m_run->setObjectName(QStringLiteral("IDOK"));
    m_run->setGeometry(mapDialogRect(70, 35, 50, 14));
    m_run->setDefault(true);
    m_run->setAutoDefault(true);

    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setObjectName(QStringLiteral("IDCANCEL"));
    m_close->setGeometry(mapDialogRect(122, 35, 50, 14));
    m_close->setAutoDefault(true);

    setFixedSize(mapDialogRect(0, 0, 179, 56).size());

    connect(m_run, &QPushButton::clicked, this, &CGengoSetupDlg::onRun);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    m_run->setFocus();
}

QRect CGengoSetupDlg::mapDialogRect(int x, int y, int width, int height) const
{
    // Four horizontal units make one base width and eight vertical units one base height; the
    // added 2 and 4 round to the nearest pixel. With a base width of 6, 50 units give (300 + 2) /
    // 4 = 75 pixels.
    const auto horizontal = [this](int units) { return (units * m_baseUnitX + 2) / 4; };
    const auto vertical = [this](int units) { return (units * m_baseUnitY + 4) / 8; };
    return QRect(horizontal(x), vertical(y), horizontal(width), vertical(height));
}

void CGengoSetupDlg::onRun()
{
    const SetupResult result = m_setup.run();
    Platform::messageBox(this,
                         result.message(),
                         QCoreApplication::applicationName(),
                         result.style());
    // Closes the dialog after a failed run too, so one window runs the setup once at most.
    accept();
}
