/*
 * Drives the picture dialog through its own buttons and checks what reaches the document, how
 * often the caller is told to refresh, and how a large picture is drawn. Nothing waits for a user:
 * a file-open answerer supplies m_nextFile, and a scripted modal hands the running dialog to the
 * test's lambda. A test prepares a file or the document, calls run, and then looks at m_doc,
 * m_caption, m_requests and m_refreshes, which carry over from one run to the next within a test.
 */
#include "pages/imagedlg.h"

#include "record/m7310doc.h"
#include "suite/components/componentfactory.h"
#include "tests/common/messageanswerer.h"
#include "tests/common/testhome.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

namespace {

class ImageDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The answerer captures this fixture, so the previous one is kept and put back in
        // TearDown; otherwise a later file request would call into a destroyed object.
        m_previous = Platform::setFileOpenAnswerer([this](const Platform::FileOpenRequest &r) {
            m_requests.append(r);
            // An empty name plays the user cancelling the file dialog.
            return m_nextFile;
        });
    }
    void TearDown() override { Platform::setFileOpenAnswerer(m_previous); }

    // A picture file of the size in the format (named .dat: the content decides).
    QString writeImage(const QString &name, QSize size, QColor colour, const char *format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_home.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // Runs the dialog of the kind with a driver that clicks its buttons.
    int run(int kind, std::function<void(CImageDlg &)> drive)
    {
        // The script must be in place before Run, which opens the dialog, and it ends with this
        // function so that the next run gets its own driver.
        QmxTest::ScriptedModals modals([&](QDialog &d) {
            auto &dialog = static_cast<CImageDlg &>(d);
            m_caption = dialog.windowTitle();
            drive(dialog);
            return dialog.result() ? dialog.result() : int(QDialog::Rejected);
        });
        // The callback counts refreshes, so a test can tell a real change from an attempt that
        // left the document alone.
        return CImageDlg::Run(m_doc, kind, nullptr, [this] { ++m_refreshes; });
    }

    static void click(CImageDlg &dialog, const char *name)
    {
        // A missing button fails the test but returns only from this helper; the driver lambda
        // carries on with its next step.
        auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The order of these members matters: the factory takes its path from m_home, m_scope refers
    // to the factory, and m_doc is built while that scope is active. Destruction runs the other
    // way, so the document goes first and the home last.
    QmxTest::TestHome m_home;
    SqliteComponentFactory m_factory{m_home.filePath(QStringLiteral("area.sqlite"))};
    ScopedComponentFactory m_scope{m_factory};
    CM7310Doc m_doc;
    Platform::FileOpenAnswerer m_previous;
    QList<Platform::FileOpenRequest> m_requests;
    QString m_nextFile;
    QString m_caption;
    int m_refreshes = 0;
};

TEST_F(ImageDlgTest, AttachesReplacesAndRemovesTheFacePhoto)
{
    m_nextFile = writeImage(QStringLiteral("face.dat"), {60, 80}, Qt::red, "PNG");
    run(CImageDlg::FacePhoto, [&](CImageDlg &d) { click(d, "IDC_REF"); });
    EXPECT_EQ(m_caption, QStringLiteral("顔写真"));
    ASSERT_EQ(m_requests.size(), 1);
    EXPECT_TRUE(m_requests.at(0).filter.startsWith(QStringLiteral("画像ファイル (")));
    EXPECT_EQ(m_doc.GetPicture(0).Image().size(), QSize(60, 80));
    EXPECT_EQ(m_doc.GetImageFile(0), m_nextFile);
    EXPECT_EQ(m_refreshes, 1);

    // Replaced by a JPEG, then removed.
    m_nextFile = writeImage(QStringLiteral("other.bin"), {30, 20}, Qt::blue, "JPEG");
    run(CImageDlg::FacePhoto, [&](CImageDlg &d) {
        click(d, "IDC_REF");
        const QImage shown = d.RenderedImage();
        // JPEG is lossy, so the blue is tested against a threshold instead of an exact value.
        EXPECT_EQ(QColor(shown.pixel(5, 5)).blue() > 200, true);
        click(d, "IDC_CLEAR");
    });
    EXPECT_TRUE(m_doc.GetPicture(0).IsEmpty());
    EXPECT_TRUE(m_doc.GetImageFile(0).isEmpty());
    // One refresh comes from the first run, one from the replacement and one from the removal.
    EXPECT_EQ(m_refreshes, 3);
}

TEST_F(ImageDlgTest, CancelledOrUnreadableFileChangesNothing)
{
    m_nextFile = writeImage(QStringLiteral("map.gif"), {40, 40}, Qt::green, "BMP");
    run(CImageDlg::Map, [&](CImageDlg &d) { click(d, "IDC_REF"); });
    EXPECT_EQ(m_caption, QStringLiteral("地図"));
    ASSERT_FALSE(m_doc.GetPicture(1).IsEmpty());
    const QString attached = m_doc.GetImageFile(1);

    m_nextFile.clear(); // cancelled
    run(CImageDlg::Map, [&](CImageDlg &d) { click(d, "IDC_REF"); });
    m_home.writeFile(QStringLiteral("notapicture.jpg"), "plain text");
    m_nextFile = m_home.filePath(QStringLiteral("notapicture.jpg"));
    run(CImageDlg::Map, [&](CImageDlg &d) { click(d, "IDC_REF"); });
    EXPECT_EQ(m_doc.GetImageFile(1), attached);
    EXPECT_EQ(m_doc.GetPicture(1).Image().size(), QSize(40, 40));
    // Only the first run counts: neither the cancelled choice nor the text file triggers a
    // refresh.
    EXPECT_EQ(m_refreshes, 1);
    EXPECT_TRUE(m_doc.GetPicture(0).IsEmpty()) << "the face photo is another kind";
}

TEST_F(ImageDlgTest, ClosingWithOkReturnsOneAndEscCancels)
{
    EXPECT_EQ(run(CImageDlg::Map, [&](CImageDlg &d) { click(d, "IDOK"); }), 1);
    // Run reports Esc as the platform's IDCANCEL, so callers compare with that and not with Qt's
    // Rejected.
    EXPECT_EQ(run(CImageDlg::Map,
                  [&](CImageDlg &d) {
                      d.show();
                      QTest::keyClick(&d, Qt::Key_Escape);
                  }),
              Platform::IDCANCEL);
}

TEST_F(ImageDlgTest, BigPictureIsScaledIntoTheRectangleKeepingItsProportions)
{
    // Twice as wide as high, far wider than the rectangle: scaled by the width's factor.
    QImage image(4000, 2000, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 2000; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(3960 + x, y, qRgb(0, 0, 0)); // a black right edge
    const QString path = m_home.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(image.save(path, "PNG"));
    // The picture is put straight into the document, so this run shows what the dialog draws on
    // opening, with no button pressed.
    ASSERT_TRUE(m_doc.SetImageFile(0, path));
    run(CImageDlg::FacePhoto, [&](CImageDlg &d) {
        const QImage shown = d.RenderedImage();
        const QRect r = d.ImageRect();
        // Equal sizes let the pixel positions below count from the rectangle's own corner. In a
        // rectangle 400 wide, for example, the picture would be drawn 200 high and its 40 black
        // columns would shrink to 4, so the sample 2 pixels from the right still hits them.
        ASSERT_EQ(shown.size(), r.size());
        const int drawnHeight = qRound(2000.0 * r.width() / 4000.0);
        // The black edge reaches the rectangle's right side; below the picture the face colour.
        EXPECT_LT(QColor(shown.pixel(r.width() - 2, drawnHeight / 2)).lightness(), 60);
        EXPECT_EQ(QColor(shown.pixel(r.width() / 2, drawnHeight / 2)).lightness(), 255);
        // Three pixels below the picture avoids the row where scaling may blend colours, and qMin
        // keeps the sample inside the image.
        EXPECT_EQ(shown.pixel(r.width() / 2, qMin(r.height() - 1, drawnHeight + 3)),
                  d.palette().color(QPalette::Button).rgb());
        // A picture of the dialog to be looked at when QMX_IMAGE_DIALOG_SHOT names a file.
        const QString shot = qEnvironmentVariable("QMX_IMAGE_DIALOG_SHOT");
        if (!shot.isEmpty()) {
            EXPECT_TRUE(d.grab().save(shot));
        }
    });
}

} // namespace
