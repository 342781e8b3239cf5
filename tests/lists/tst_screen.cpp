/*
 * Drives the lists screen through its real window, with keys and commands, and checks what the
 * user would see or find in the files written. ScreenFixture opens the document and its view from
 * a template over the fixture's database, sets the date to 20240331 and gives the main window the
 * focus. Message boxes, modal dialogs and the choice of a file are answered by scripts, so a test
 * must install its answer before the key or command that needs it. Most results are read from
 * widgets found by object name.
 */
#include "lists/module/commandids.h"
#include "lists/output/csvwriter.h"
#include "lists/output/registerreport.h"
#include "lists/rules/listsettings.h"
#include "lists/screen/cm7320doc.h"
#include "lists/screen/cm7320view.h"
#include "lists/widgets/savefile.h"
#include "lists/widgets/supplementdialog.h"
#include "platform/childframe.h"
#include "platform/doctemplate.h"
#include "platform/mainframe.h"
#include "registerfixture.h"
#include "suite/dialogs/dateentry.h"
#include "tests/common/dialogkeys.h"
#include "tests/common/messageanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace QmxTest;

// The lists screen opened as the host opens it, over the fixture's company.
class ScreenFixture : public RegisterFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Looks up a widget by type and object name below the view. A missing one is recorded as a
    // failure and null is returned, because a function with a result cannot use a fatal assertion.
    template<typename T>
    T *child(const char *name)
    {
        T *widget = view->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Switches the tab and delivers posted events, so that work queued by the change is done
    // before the test looks.
    void showRegister()
    {
        view->Tabs()->setCurrentWidget(child<QWidget>("registerTab"));
        QCoreApplication::sendPostedEvents();
    }

    // A key as the user types it: to the widget with the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // There must be a widget with the focus; SetUp() activates the window for this, and the
        // tests set the focus first.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::sendPostedEvents();
    }

    // The displayed text of one column, top to bottom, as the model gives it.
    QStringList column(QTableView *table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts.append(table->model()->index(row, column).data().toString());
        return texts;
    }

    std::unique_ptr<SqliteComponentFactory> factory;
    // Refers to the factory, so it is declared after it and goes first.
    std::unique_ptr<ScopedComponentFactory> scope;
    ScriptedMessageBoxes boxes;
    ScriptedModals modals;
    std::unique_ptr<Platform::MainFrame> main;
    std::unique_ptr<Platform::DocTemplate> docTemplate;
    // Not owned here: both pointers come out of the template's opened document and are not to be
    // used once TearDown() has begun.
    CM7320Doc *document = nullptr;
    CM7320View *view = nullptr;
};

void ScreenFixture::SetUp()
{
    RegisterFixture::SetUp();
    // The base may skip the test. Its SetUp() then returns here as usual, so this one has to stop
    // by itself.
    if (IsSkipped())
        return;
    factory = std::make_unique<SqliteComponentFactory>(m_path);
    scope = std::make_unique<ScopedComponentFactory>(*factory);
    main = std::make_unique<Platform::MainFrame>();
    main->resize(1100, 800);
    main->show();
    docTemplate
        = std::make_unique<Platform::DocTemplate>(M7320::IDR_M7320,
                                                  Platform::RuntimeClass::Of<CM7320Doc>(),
                                                  Platform::RuntimeClass::Of<Platform::ChildFrame>(),
                                                  Platform::RuntimeClass::Of<CM7320View>());
    // The cast gives null both when nothing was opened and when the document is of another class,
    // so one check covers both.
    document = qobject_cast<CM7320Doc *>(docTemplate->OpenDocumentFile());
    ASSERT_NE(document, nullptr);
    view = qobject_cast<CM7320View *>(document->FirstView());
    ASSERT_NE(view, nullptr);
    // The day before the move is the starting point of the tests; those that need the day after
    // set it themselves.
    document->SetReferenceDate(20240331);
    QCoreApplication::sendPostedEvents();
    // Without an active window no widget has the keyboard focus, and key() would have no target.
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
}

// Also runs after a skipped or broken SetUp(), when some of the pointers are still empty;
// resetting those does nothing.
void ScreenFixture::TearDown()
{
    // The answerers hold references to variables of the test body, which has ended, so they are
    // removed first.
    setSaveFileAnswerer({});
    docTemplate.reset();
    // Objects given to deleteLater() wait for an event loop that does not run here. They are
    // deleted now, while the main window and the component scope still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.reset();
    scope.reset();
    RegisterFixture::TearDown();
}

TEST_F(ScreenFixture, TheListShowsTheEmployeesAtTheDateWithTheirCount)
{
    EXPECT_EQ(view->GetParentFrame()->windowTitle(), QStringLiteral("従業員名簿"));
    EXPECT_EQ(child<QLabel>("referenceDate")->text(), QStringLiteral("令和 6年3月31日"));
    EXPECT_EQ(column(child<QTableView>("listTable"), 0),
              (QStringList{QStringLiteral("000001"),
                           QStringLiteral("000002"),
                           QStringLiteral("000003"),
                           QStringLiteral("000005")}));
    EXPECT_EQ(child<QLabel>("listCount")->text(), QStringLiteral("4名"));
    // A condition typed and Enter: the list follows.
    QLineEdit *from = child<QLineEdit>("listOrganisationFrom");
    // With the upper end left empty the range is open: 000001 and 000002, both under 100, fall
    // out.
    from->setFocus();
    QTest::keyClicks(from, QStringLiteral("200"));
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(column(child<QTableView>("listTable"), 0),
              QStringList{QStringLiteral("000003")}); // 000005's organisation closed
}

TEST_F(ScreenFixture, TheRegisterTabShowsTheEntriesAndTheGapList)
{
    showRegister();
    // The code is in the second column of this table; in the employee list it is in the first.
    EXPECT_EQ(column(child<QTableView>("registerTable"), 1),
              (QStringList{QStringLiteral("000001"),
                           QStringLiteral("000002"),
                           QStringLiteral("000003"),
                           QStringLiteral("000005")}));
    QListWidget *gaps = child<QListWidget>("registerGaps");
    ASSERT_EQ(gaps->count(), 3);
    EXPECT_EQ(gaps->item(1)->text(),
              QStringLiteral("200 東京営業部　000003 上田 三郎：住所がありません"));
    // After the move, the 3-year rule leaves the retired worker out.
    document->SetRetentionYears(3);
    document->SetReferenceDate(20240401);
    // The order follows the workplaces: 000001 now stands under 300, behind the two workers of
    // 200.
    EXPECT_EQ(column(child<QTableView>("registerTable"), 1),
              (QStringList{QStringLiteral("000003"),
                           QStringLiteral("000004"),
                           QStringLiteral("000001"),
                           QStringLiteral("000005")}));
    EXPECT_EQ(child<QComboBox>("registerRetention")->currentText(),
              QStringLiteral("3年（経過措置）"));
}

TEST_F(ScreenFixture, TheReferenceDateComesFromTheSuitesDateDialog)
{
    // The dialog opens and closes within the key press further down, so its script has to be in
    // place before that.
    modals.setRunner(drivenBy([](QDialog &dialog) {
        auto *entry = dialog.findChild<CDateEntry *>(QStringLiteral("IDC_DATE"));
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(dialog.findChild<QWidget *>(QStringLiteral("IDC_OPTION"))->isVisible());
        entry->SetDate(20240401);
        QAbstractButton *ok = static_cast<CQMX88Dialog &>(dialog).OkButton();
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    }));
    // Space presses the button that has the focus, so the path tested is the keyboard's.
    QWidget *button = child<QWidget>("referenceDateButton");
    button->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(modals.count(), 1);
    EXPECT_EQ(document->ReferenceDate(), 20240401);
    EXPECT_EQ(child<QLabel>("referenceDate")->text(), QStringLiteral("令和 6年4月1日"));
    // One more than at the start, because 000004 is on the list from this day.
    EXPECT_EQ(child<QLabel>("listCount")->text(), QStringLiteral("5名"));
}

TEST_F(ScreenFixture, EnterOnAGapOpensTheSupplementAndTheCorrectionClosesTheGap)
{
    showRegister();
    modals.setRunner(drivenBy([](QDialog &dialog) {
        EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("IDC_WORKER"))->text(),
                  QStringLiteral("000002 井上 花子"));
        auto *reason = dialog.findChild<QComboBox *>(QStringLiteral("IDC_LEAVE_REASON"));
        ASSERT_TRUE(reason->hasFocus());
        reason->lineEdit()->clear();
        reason->lineEdit()->insert(QStringLiteral("定年退職")); // as the input method commits it
        QAbstractButton *ok = static_cast<CQMX88Dialog &>(dialog).OkButton();
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    }));
    QListWidget *gaps = child<QListWidget>("registerGaps");
    gaps->setFocus();
    // The first gap is the missing reason for leaving of 000002.
    gaps->setCurrentRow(0);
    QTest::keyClick(gaps, Qt::Key_Return);
    ASSERT_EQ(modals.names(), QStringList{QStringLiteral("SupplementDialog")});
    // Read from the database, which shows that the dialog's text was stored and not just
    // displayed.
    EXPECT_EQ(m_register->ReadSupplement(retired).leaveReason, QStringLiteral("定年退職"));
    // The list has been filled again: of three gaps two are left.
    ASSERT_EQ(gaps->count(), 2);
    EXPECT_FALSE(gaps->item(0)->text().contains(QStringLiteral("000002")));
}

TEST_F(ScreenFixture, TheCsvOfTheScreenReadsBackAsTheScreenShowsIt)
{
    showRegister();
    const QString path = m_home.filePath(QStringLiteral("register.csv"));
    setSaveFileAnswerer([&](const SaveFileRequest &request) {
        EXPECT_TRUE(request.suggested.endsWith(QStringLiteral("労働者名簿_20240331.csv")));
        // Filters count from 0, so 1 is the second. The file must be decoded below with the same
        // encoding.
        return SaveFileAnswer{path, 1}; // the second filter: CP932
    });
    // The command exports the tab that is current, here the register.
    view->OnCmdMsg(M7320::ID_LIST_CSV);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QStringList> rows = CsvWriter::parse(
        CsvWriter::decode(file.readAll(), CsvWriter::Cp932));
    // The title row and four entries; table row n is file row n + 1.
    ASSERT_EQ(rows.size(), 5);
    QTableView *table = child<QTableView>("registerTable");
    for (int row = 0; row < 4; ++row) {
        // Table column c stands at WorkplaceName + c in the file. The tooltip's text is what the
        // file is compared with, not the cell's displayed text.
        for (int c = 0; c < table->model()->columnCount(); ++c)
            EXPECT_EQ(rows[row + 1][RegisterRules::WorkplaceName + c],
                      table->model()->index(row, c).data(Qt::ToolTipRole).toString());
    }
    EXPECT_TRUE(
        child<QLabel>("listsStatus")->text().startsWith(QStringLiteral("4名を書き出しました")));
}

TEST_F(ScreenFixture, ThePdfOfTheScreenIsWrittenWhole)
{
    const QString path = m_home.filePath(QStringLiteral("list.pdf"));
    setSaveFileAnswerer([&](const SaveFileRequest &) { return SaveFileAnswer{path, 0}; });
    view->OnCmdMsg(M7320::ID_LIST_PREVIEW); // the preview, closed unprinted
    EXPECT_EQ(modals.names(), QStringList{QStringLiteral("printPreview")});
    view->OnCmdMsg(M7320::ID_LIST_PDF);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The signature at the start of a PDF file.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_TRUE(child<QLabel>("listsStatus")->text().startsWith(QStringLiteral("1ページのPDF")));
    // A cancelled choice of file writes nothing and says nothing.
    setSaveFileAnswerer([&](const SaveFileRequest &) { return SaveFileAnswer{}; });
    view->OnCmdMsg(M7320::ID_LIST_CSV);
    // Covers the preview, the PDF and the cancelled export together: none of them raised a message
    // box.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ScreenFixture, EveryControlIsNamedAndReachedByTab)
{
    for (QWidget *w : view->findChildren<QWidget *>()) {
        // The kinds of widget that take input here. Labels and plain containers need no name.
        const bool control = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                             || qobject_cast<QPushButton *>(w) || qobject_cast<QTableView *>(w)
                             || qobject_cast<QListWidget *>(w);
        // Parts inside a control (a combo box's edit) are the control's own.
        if (control && !qobject_cast<QComboBox *>(w->parentWidget())) {
            EXPECT_FALSE(w->objectName().isEmpty()) << w->metaObject()->className();
        }
    }
    // The focus starts in the first field of the list's conditions, and each press of Tab goes out
    // from the widget reached last.
    QWidget *first = child<QWidget>("listOrganisationFrom");
    first->setFocus();
    QStringList reached;
    // Twelve steps for seven expected names leave room for other widgets in between. The name is
    // noted before the key is pressed, so the starting field is included.
    for (int i = 0; i < 12; ++i) {
        reached.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Checks that the fields are reached, not in which order.
    for (const char *name : {"listOrganisationTo",
                             "listPostFrom",
                             "listPostTo",
                             "listStatus",
                             "listKana",
                             "listOrder",
                             "listShow"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name;
}

TEST_F(ScreenFixture, APrintRefusedInTheDesktopsDialogPrintsNothing)
{
    view->OnCmdMsg(M7320::ID_LIST_PRINT);
    // No runner is set in this test; the scripted dialog comes back refused by itself.
    EXPECT_EQ(modals.names(), QStringList{QStringLiteral("printDialog")});
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(child<QLabel>("listsStatus")->text().contains(QStringLiteral("印刷しました")));
}

TEST_F(ScreenFixture, TheRetentionChosenByKeysIsKeptForTheCompany)
{
    showRegister();
    QComboBox *retention = child<QComboBox>("registerRetention");
    retention->setFocus();
    // One step down in the box changes the choice at once, without Enter.
    key(Qt::Key_Down);
    EXPECT_EQ(document->RetentionYears(), 3);
    // The choice is kept in the settings as well as in the open document.
    EXPECT_EQ(ListSettings::retentionYears(), 3);
    // The retired worker's three years ended with 20240331.
    document->SetReferenceDate(20240401);
    EXPECT_FALSE(column(child<QTableView>("registerTable"), 1).contains(QStringLiteral("000002")));
}

TEST_F(ScreenFixture, ThePreviewShowsTheRegistersPages)
{
    showRegister();
    int pages = 0;
    // Shows the dialog so that the preview lays out its pages, counts them and answers as refused,
    // so nothing is printed. If no preview is found, the count stays 0 and the last check fails.
    modals.setRunner([&](QDialog &dialog) {
        dialog.show();
        QCoreApplication::sendPostedEvents();
        if (auto *preview = dialog.findChild<QPrintPreviewWidget *>())
            pages = preview->pageCount();
        dialog.hide();
        return int(QDialog::Rejected);
    });
    view->OnCmdMsg(M7320::ID_LIST_PREVIEW);
    EXPECT_EQ(modals.names(), QStringList{QStringLiteral("printPreview")});
    EXPECT_EQ(pages, 4); // three workplaces and the gap list
}

// The arrows on the tab bar step through the tabs (Ctrl+Tab is the frame's, to the next
// window); each shows its own line at once, never the one of the tab before, and finds it
// again when it comes back.
TEST_F(ScreenFixture, EachTabShowsItsOwnStatusLineWhenItBecomesCurrent)
{
    QLabel *status = child<QLabel>("listsStatus");
    QTabWidget *tabs = view->Tabs();
    // Kept to be compared whole at the end: coming back must restore this very line, not just one
    // with the same beginning.
    const QString list = status->text();
    ASSERT_TRUE(list.startsWith(QStringLiteral("従業員一覧 "))) << list.toStdString();
    // Presses an arrow, checks which tab became current and returns the status line as it stands
    // right then. The tab bar must have the focus.
    const auto step = [&](Qt::Key arrow, const char *name) {
        key(arrow);
        EXPECT_EQ(tabs->currentWidget()->objectName(), QString::fromLatin1(name));
        return status->text();
    };
    tabs->tabBar()->setFocus();
    EXPECT_TRUE(step(Qt::Key_Right, "registerTab").startsWith(QStringLiteral("労働者名簿 ")));
    EXPECT_EQ(step(Qt::Key_Right, "historyTab"),
              QStringLiteral(
                  "従業員コードを入力して Enter で変更履歴を表示します（F4 で一覧から選べます）。"));
    EXPECT_TRUE(step(Qt::Key_Right, "exchangeTab").startsWith(QStringLiteral("取り込む CSV")));
    // The way back passes the same tabs, since each arrow moves by one.
    step(Qt::Key_Left, "historyTab");
    step(Qt::Key_Left, "registerTab");
    EXPECT_EQ(step(Qt::Key_Left, "employeeListTab"), list);

    // An employee's history is the history tab's line, there again when it comes back.
    view->ShowChangeHistory(QStringLiteral("000002"));
    const QString history = status->text();
    EXPECT_TRUE(history.startsWith(QStringLiteral("変更履歴 000002 "))) << history.toStdString();
    // The arrow goes to the widget with the focus, so the tab bar needs it again after the history
    // was shown.
    tabs->tabBar()->setFocus();
    EXPECT_TRUE(step(Qt::Key_Right, "exchangeTab").startsWith(QStringLiteral("取り込む CSV")));
    // The employee's line comes back, not the hint the tab showed before a code was given.
    EXPECT_EQ(step(Qt::Key_Left, "historyTab"), history);
}
