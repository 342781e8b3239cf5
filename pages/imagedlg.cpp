/*
 * Runs a modal dialog that shows one of a document's two pictures and lets the user replace or
 * remove it. Run sets the caption and font before DoModal, because OnInitDialog reads the caption
 * while it builds the controls and connects the buttons. Choosing and removing both go through the
 * document's SetImageFile; when that returns true, imageChanged repaints the picture and then
 * calls the view's callback. The document is held by reference and has to outlive the dialog.
 */
#include "pages/imagedlg.h"

#include "module/buttonicon.h"
#include "pages/imagearea.h"
#include "platform/modalservice.h"
#include "platform/unitsize.h"
#include "record/m7310doc.h"
#include "suite/controls/qmxbutton.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>

namespace {

constexpr quint16 IconReference = 143;
constexpr quint16 IconClear = 146;

// Help texts of 参照 and 解除, face photo then map.
constexpr int HelpReference[] = {3295, 3297};
constexpr int HelpClear[] = {3296, 3298};

// The file-open filter: picture files are recognised by their content.
QString imageFilter()
{
    return QStringLiteral("画像ファイル (*.bmp *.jpg *.jpeg *.png *.gif);;すべてのファイル (*)");
}

} // namespace

// A kind other than Map becomes FacePhoto, so m_kind is 0 or 1 and can index the two-entry help
// tables.
CImageDlg::CImageDlg(CM7310Doc &document, int kind, QWidget *view, std::function<void()> refresh)
    : CQMX88Dialog(view, IDD)
    , m_document(document)
    , m_kind(kind == Map ? Map : FacePhoto)
    , m_refresh(std::move(refresh))
{
    setObjectName(QStringLiteral("CImageDlg"));
    setWindowTitle(QStringLiteral("画像データ"));
}

CImageDlg::~CImageDlg() = default;

int CImageDlg::Run(CM7310Doc &document, int kind, QWidget *view, std::function<void()> refresh)
{
    CImageDlg dialog(document, kind, view, std::move(refresh));
    dialog.SetCaption(kind == Map ? QStringLiteral("地図") : QStringLiteral("顔写真"));
    CDlgFontInfo font;
    font.templateId = IDD;
    font.font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    dialog.SetFontInfo(font);
    return dialog.DoModal();
}

bool CImageDlg::OnInitDialog()
{
    QWidget *body = Body();
    // Created before the image area, because a later sibling is stacked above an earlier one and
    // the frame must not cover the picture.
    m_frame = new QGroupBox(body);
    m_frame->setObjectName(QStringLiteral("IDC_FRAME"));
    m_imageArea = new ImageArea(m_document.GetPicture(m_kind), body);
    m_imageArea->setAccessibleName(m_kind == Map ? QStringLiteral("地図")
                                                 : QStringLiteral("顔写真"));

    m_ref = new CQmxButton(body);
    m_ref->setObjectName(QStringLiteral("IDC_REF"));
    m_ref->SetText(QStringLiteral("参照(&R)..."));
    SetButtonIcon(m_ref, IconReference, false);
    m_clear = new CQmxButton(body);
    m_clear->setObjectName(QStringLiteral("IDC_CLEAR"));
    m_clear->SetText(QStringLiteral("解除(&D)"));
    SetButtonIcon(m_clear, IconClear, false);
    m_close = new CQmxButton(body);
    m_close->setObjectName(QStringLiteral("IDOK"));
    m_close->SetText(QStringLiteral("閉じる"));
    m_close->setDefault(true);
    SetOkButton(m_close);

    SetContextHelp(m_ref, HelpReference[m_kind]);
    SetContextHelp(m_clear, HelpClear[m_kind]);
    connect(m_ref, &QAbstractButton::clicked, this, &CImageDlg::chooseFile);
    connect(m_clear, &QAbstractButton::clicked, this, &CImageDlg::removeImage);
    connect(m_close, &QAbstractButton::clicked, this, [this] { EndDialog(QDialog::Accepted); });

    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
    layoutControls();
    m_ref->setFocus();
    return false;
}

void CImageDlg::layoutControls()
{
    const QSize unit = Platform::unitSize(font());
    const int w = unit.width();
    const int h = unit.height();
    // QRect includes both corner points, so one pixel comes off the right and bottom: with w 10
    // and h 20 the area runs from (20, 40) to (419, 679), which is 400 by 640.
    m_imageRect = QRect(QPoint(2 * w, 2 * h), QPoint(42 * w, 34 * h)).adjusted(0, 0, -1, -1);
    m_frame->setGeometry(m_imageRect.adjusted(-w, -h, w, h / 2));
    m_imageArea->setGeometry(m_imageRect);
    const int x = m_frame->geometry().right() + w;
    const int buttonWidth = 9 * w;
    const int buttonHeight = 2 * h;
    m_ref->setGeometry(x, m_imageRect.top(), buttonWidth, buttonHeight);
    m_clear->setGeometry(x, m_imageRect.top() + buttonHeight + h / 2, buttonWidth, buttonHeight);
    m_close->setGeometry(x, m_imageRect.bottom() - buttonHeight, buttonWidth, buttonHeight);
    Body()->setMinimumSize(x + buttonWidth + w, m_frame->geometry().bottom() + h);
}

QImage CImageDlg::RenderedImage() const
{
    // Before OnInitDialog has built the area there is nothing to grab, and the result is a null
    // image.
    return m_imageArea ? m_imageArea->grab().toImage() : QImage();
}

void CImageDlg::chooseFile()
{
    // A file dialog can change the process's working directory, so it is put back before the
    // result is looked at, also after a cancel.
    const QString current = QDir::currentPath();
    const QString path = Platform::getOpenFileName(this, QString(), QString(), imageFilter());
    QDir::setCurrent(current);
    if (path.isEmpty())
        return;
    if (m_document.SetImageFile(m_kind, path))
        imageChanged();
}

void CImageDlg::removeImage()
{
    // An empty path stands for no image, which is why chooseFile returns early on a cancelled
    // dialog instead of passing its empty path on.
    if (m_document.SetImageFile(m_kind, QString()))
        imageChanged();
}

void CImageDlg::imageChanged()
{
    // The area refers to the document's own picture object, so a repaint is enough to show the new
    // image.
    if (m_imageArea)
        m_imageArea->update();
    if (m_refresh)
        m_refresh();
}
