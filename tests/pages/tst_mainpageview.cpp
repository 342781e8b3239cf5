/*
 * These tests drive the basic-information page inside the whole view, from typing an employee code
 * to registering and reading the data back. Commands go through the view, so the page, its lookups
 * and the document have to work together. Message boxes, modal dialogs and the file choice are
 * answered by the test, and those answers must be set before the command that needs them. An
 * employee code has to be typed first, because the cells are then filled from that employee.
 */
#include "pages/focusdirector.h"
#include "pages/imagedlg.h"
#include "pages/maindlg.h"
#include "platform/modalservice.h"
#include "tests/view/viewfixture.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

using QmxTest::ViewTest;

QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

class MainPageInViewTest : public ViewTest
{
protected:
    // The page is looked up at each call and the result is null if the view has none. career()
    // uses it unchecked, so a page must exist before the grid is asked for.
    CMainDlg *page() const { return view->findChild<CMainDlg *>(QStringLiteral("CMainDlg")); }
    CQmxTbl2 *career() const { return page()->CareerGrid(); }
    QString cell(CQmxTbl2 *grid, const char *id) const
    {
        return grid->CellValue(0, QLatin1String(id), 0).toString();
    }
    QLineEdit *edit(CQmxTbl2 *grid, const char *id)
    {
        // The window is activated before the cell gets the focus, and the editor is read only
        // after flush(). The cast gives null for a cell whose editor is not a line edit, which
        // callers check.
        activate();
        grid->SetCurrentCell(0, QLatin1String(id));
        grid->setFocus();
        flush();
        return qobject_cast<QLineEdit *>(grid->editor());
    }
};

// The road of a typical change: code entered, post changed in the career grid through its
// lookup, 登録, stored.
TEST_F(MainPageInViewTest, PostChangedAndRegistered)
{
    ASSERT_TRUE(page());
    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(cell(page()->NamesGrid(), "NAME0"), u(u"佐藤"));
    const QString before = cell(career(), "POSTNAME");
    ASSERT_FALSE(before.isEmpty());
    EXPECT_FALSE(cell(career(), "SOSHIKINAME").isEmpty());

    QLineEdit *post = edit(career(), "POST");
    ASSERT_TRUE(post);
    post->selectAll();
    QTest::keyClicks(post, QStringLiteral("05"));
    QTest::keyClick(post, Qt::Key_Tab);
    flush();
    // In this data 課長 has the code 05, not the 02 of the page's own tests. The messages shown are
    // printed on failure, as a refused code would explain itself there.
    ASSERT_EQ(cell(career(), "POSTNAME"), u(u"課長")) << boxes->texts().join(u'|').toStdString();

    // Questions asked during the registration are answered with Yes.
    boxes->setDefaultAnswer(Platform::IDYES);
    activate();
    command(M7310::ID_FILE_REGIST);
    flush();
    for (const QString &text : boxes->texts())
        EXPECT_FALSE(text.contains(u(u"不正"))) << text.toStdString();

    // Shown again from the data: the new post is stored.
    typeCode(QStringLiteral("000001"));
    // Going to another employee and back replaces what the page shows, so the cells read below
    // come from the stored data and not from the typing.
    typeCode(QStringLiteral("000003"));
    EXPECT_EQ(cell(career(), "POST"), QStringLiteral("05"));
    EXPECT_EQ(cell(career(), "POSTNAME"), u(u"課長"));
}

TEST_F(MainPageInViewTest, UnknownOrganisationStopsTheRegistration)
{
    typeCode(QStringLiteral("000003"));
    const QString organisation = cell(career(), "SOSHIKI");
    QLineEdit *e = edit(career(), "SOSHIKI");
    ASSERT_TRUE(e);
    e->selectAll();
    // There is no Tab, so the registration command itself has to end the edit and meet the unknown
    // code.
    QTest::keyClicks(e, QStringLiteral("999"));
    boxes->clear();
    boxes->setDefaultAnswer(Platform::IDYES);
    command(M7310::ID_FILE_REGIST);
    flush();
    // The messages were cleared just before the command, so the first one now is the lookup's
    // refusal. Its presence is asserted before front() is read.
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit) << "not registered";
    EXPECT_EQ(boxes->requests().front().style, 64u);
    EXPECT_EQ(cell(career(), "SOSHIKI"), organisation);
    EXPECT_EQ(career()->CurrentCell(), QStringLiteral("SOSHIKI"));
}

TEST_F(MainPageInViewTest, FacePhotoAttachedThroughTheImageDialogIsPaintedOnThePage)
{
    typeCode(QStringLiteral("000003"));
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    const QString path = area->home().filePath(QStringLiteral("face.jpg"));
    ASSERT_TRUE(image.save(path, "PNG")); // a PNG under a .jpg name: the content decides
    const auto previous = Platform::setFileOpenAnswerer(
        [&](const Platform::FileOpenRequest &) { return path; });
    // The runner takes the place of the user in the dialog: it presses IDC_REF, which leads to the
    // file answer above, and closes with OK.
    modals->setRunner([](QDialog &dialog) {
        auto *reference = dialog.findChild<QAbstractButton *>(QStringLiteral("IDC_REF"));
        if (reference)
            reference->click();
        return int(Platform::IDOK);
    });
    command(M7310::ID_FACE);
    Platform::setFileOpenAnswerer(previous);
    ASSERT_EQ(modals->names(), QStringList{QStringLiteral("CImageDlg")});

    QWidget *photo = page()->findChild<QWidget *>(QStringLiteral("IDC_FACE_PHOTO"));
    ASSERT_TRUE(photo);
    const QImage shot = photo->grab().toImage();
    // The image has one colour throughout, so a single pixel inside the photo is enough, whatever
    // the scaling.
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(10, 200, 30));

    // 解除: the photo area shows the button face.
    modals->setRunner([](QDialog &dialog) {
        dialog.findChild<QAbstractButton *>(QStringLiteral("IDC_CLEAR"))->click();
        return int(Platform::IDOK);
    });
    command(M7310::ID_FACE);
    const QImage cleared = photo->grab().toImage();
    EXPECT_EQ(QColor(cleared.pixel(5, 5)), photo->palette().color(QPalette::Button));
}

} // namespace
