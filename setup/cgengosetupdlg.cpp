#include "setup/cgengosetupdlg.h"

#include "platform/messagebox.h"
#include "setup/gengosetup.h"
#include "setup/programicon.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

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
    m_baseUnitX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    m_baseUnitY = metrics.height();

    m_text = new QLabel(m_setup.introText(), this);
    m_text->setObjectName(QStringLiteral("text1000"));
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setGeometry(mapDialogRect(7, 7, 165, 23));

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
    accept();
}
