// Writes a PNG of each dialog of the suite's dialog kit and of reference windows
// filled from the demo company into the folder given (default: the current one).
//
//   qmxdialoggallery [folder]
#include "platform/gallery.h"
#include "suite/admin/demopicturehome.h"
#include "suite/components/componentfactory.h"
#include "suite/dialogs/qmx88dlg.h"
#include "suite/dialogs/qmxhcl.h"
#include "suite/dialogs/qmxmaster2.h"
#include "suite/dialogs/referencewindow.h"
#include "suite/tools/qmxtools.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Writes one widget as a picture under the given name. With fit false the widget keeps the size it
// already has, as the reference windows do here.
void save(const Platform::Gallery &out, QWidget &widget, const char *name, bool fit = true)
{
    widget.show();
    // Lets the events queued by show() run, so that layout and first painting are done before the
    // size is adjusted and the picture taken.
    QCoreApplication::processEvents();
    if (fit)
        widget.adjustSize();
    out.save(widget, QString::fromLatin1(name));
    widget.hide();
}

void dateDialogs(const Platform::Gallery &out)
{
    tagDATECTRLINFO registration;
    // Dates are plain integers, year first: 20260401 is 1 April 2026.
    registration.initialDate = 20260401;
    registration.lowerBound = 20240401;
    registration.upperBound = 40001230;
    registration.dateForm = 1;
    registration.kind = 0;
    CQMXDCDlg history(&registration);
    save(out, history, "date_registration_era");

    // Starts as a copy, so the bounds 20240401 and 40001230 carry over and only the fields set
    // below differ.
    tagDATECTRLINFO deletion = registration;
    deletion.kind = 1;
    deletion.dateForm = 2;
    deletion.initialDate = 20260331;
    CQMXDCDlg remove(&deletion);
    save(out, remove, "date_deletion_western");

    // Copied from the registration data, not from the deletion data, so dateForm is 1 and the
    // initial date 20260401 again.
    tagDATECTRLINFO reference = registration;
    reference.kind = 2;
    CQMXDCDlg stdDate(&reference);
    save(out, stdDate, "date_reference");
}

void codeDialogs(const Platform::Gallery &out)
{
    tagCODEINFO code;
    code.digits = 6;
    code.codeKind = 1;
    code.inputKind = 2048;
    CQMXCIDlg input(code);
    // The field is looked up by object name and used at once, so the dialog must have a QLineEdit
    // called IDC_CODE as soon as it is constructed. The sample text has six characters to match
    // code.digits.
    input.findChild<QLineEdit *>(QStringLiteral("IDC_CODE"))->setText(QStringLiteral("000301"));
    save(out, input, "code_input");

    tagDATECTRLINFO date;
    date.initialDate = 20260401;
    date.lowerBound = 20230401;
    date.upperBound = 40001230;
    date.dateForm = 1;
    // Reuses the code settings from above, so this sample code is six characters long too.
    CQMXCCExDlg change(code, &date);
    change.findChild<QLineEdit *>(QStringLiteral("IDC_CODE"))->setText(QStringLiteral("000777"));
    save(out, change, "code_change");
}

class SamplePage : public CQMX88Page
{
public:
    SamplePage()
        : CQMX88Page(19006, QStringLiteral("入力項目"))
    {
        SetHintText(QStringLiteral("入力・訂正する項目にチェックマークを付けます。"));
        auto *layout = new QVBoxLayout(this);
        // With its buddy the label shows the mnemonic underlined instead of a literal "&".
        auto *label = new QLabel(QStringLiteral("基本情報(&A):"), this);
        layout->addWidget(label);
        auto *list = new QListWidget(this);
        label->setBuddy(list);
        for (const char *item :
             {"姓", "姓（ふりがな）", "名", "名（ふりがな）", "略称", "略称（ふりがな）"}) {
            auto *it = new QListWidgetItem(QString::fromUtf8(item), list);
            // A list item gets its check box only once a check state is set.
            it->setCheckState(Qt::Checked);
        }
        layout->addWidget(list);
    }
};

void sheet(const Platform::Gallery &out)
{
    CQMX88Sheet sheet(QStringLiteral("初期設定"));
    // The sheet takes ownership of its pages, hence the plain new without a parent.
    sheet.AddPage(new SamplePage);
    // A bare page without controls is enough to give the sheet a second tab.
    auto *second = new CQMX88Page(19137, QStringLiteral("初期値"));
    second->SetHintText(QStringLiteral("新規に登録するマスターの初期値を設定します。"));
    sheet.AddPage(second);
    save(out, sheet, "sheet");
}

void referenceWindows(const Platform::Gallery &out)
{
    // Owner for both reference windows. Being declared first, it is destroyed last, after the two
    // lookups that were given it.
    QWidget host;
    host.resize(200, 100);
    host.show();
    auto *opener = new QWidget(&host);
    CQMX88Master2 employees(QStringLiteral("M7310"));
    employees.ClearRefWndFilter();
    employees.LoadMaster(74, QmxTools::Today(), QmxTools::Today());
    employees.AddRefWndFilter(QStringLiteral("EmployeeGroupCode"),
                              0,
                              Variant(QStringLiteral("130")));
    employees.OpenRefWnd(2, Variant(QStringLiteral("000012")), QmxTools::Today(), &host, opener);
    // The reference window is found among the opener's children. When none was opened, the picture
    // is left out and the run goes on.
    if (auto *w = opener->findChild<CReferenceWindow *>())
        save(out, *w, "reference_employees", false);

    // A second opener keeps the searches apart: findChild on it cannot return the employees'
    // window.
    auto *opener2 = new QWidget(&host);
    auto organisations = ComponentFactory::Current().CreateLookup();
    organisations->LoadList(88, 19890401, 40001231);
    organisations->OpenList(0, Variant(), QmxTools::Today(), &host, opener2);
    if (auto *w = opener2->findChild<CReferenceWindow *>())
        save(out, *w, "reference_organisations", false);
}

} // namespace

int main(int argc, char **argv)
{
    const Platform::Gallery
        out(argc,
            argv,
            QStringLiteral("qmxdialoggallery"),
            QStringLiteral(
                "Writes a PNG of each dialog of the suite's dialog kit and of reference windows "
                "filled from the demo company into FOLDER (default: the current folder)."));
    // A value of 0 or more is already the exit code, so the program ends before the demo company
    // is set up.
    if (out.answered() >= 0)
        return out.answered();

    const DemoPictureCompany company;
    // Must come before referenceWindows and be undone after it. The lookups there are locals, so
    // they are gone by the time of the uninstall.
    QmxDialogs::InstallReferenceWindow();

    dateDialogs(out);
    codeDialogs(out);
    sheet(out);
    referenceWindows(out);
    QmxDialogs::UninstallReferenceWindow();
    return 0;
}
