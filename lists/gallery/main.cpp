// Pictures of the lists screen on its tabs, its supplement dialog and a printed register page,
// over the suite home's data area: qmxlistsgallery [DIR] (scripts/gallery runs it on the demo).
#include "lists/exchange/csvreader.h"
#include "lists/exchange/dependentsfile.h"
#include "lists/exchange/employeeexport.h"
#include "lists/module/commandids.h"
#include "lists/output/registerreport.h"
#include "lists/screen/cm7320doc.h"
#include "lists/screen/cm7320view.h"
#include "lists/widgets/supplementdialog.h"
#include "platform/childframe.h"
#include "platform/doctemplate.h"
#include "platform/gallery.h"
#include "platform/mainframe.h"
#include "suite/components/componentfactory.h"
#include "suite/host/hosticon.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void writeFile(const QString &path, const CsvReader::Result &r)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    CsvWriter csv(f, CsvWriter::Utf8WithBom);
    csv.writeRow(r.header);
    for (const CsvReader::Row &row : std::as_const(r.rows))
        csv.writeRow(row.cells);
}

// The dependents beside: one occupation changed, a child added to the same employee.
void writeDependents(const QString &path, const QByteArray &exported)
{
    CsvReader::Result r = CsvReader::read(exported, CsvReader::Utf8);
    if (r.rows.isEmpty())
        return;
    const auto at = [&](const char *label) { return r.header.indexOf(QString::fromUtf8(label)); };
    r.rows[0].cells[at("職業")] = QStringLiteral("会社員");
    qsizetype last = 0;
    while (last + 1 < r.rows.size()
           && r.rows[last + 1].cells[at("コード")] == r.rows[0].cells[at("コード")])
        ++last;
    CsvReader::Row child = r.rows[last];
    child.cells[at("番号")] = QString::number(child.cells[at("番号")].toInt() + 1);
    child.cells[at("区分")] = QStringLiteral("扶養親族");
    child.cells[at("氏名")] = child.cells[at("氏名")].section(QChar(u'\u3000'), 0, 0)
                              + QStringLiteral("　陽太");
    child.cells[at("ふりがな")] = child.cells[at("ふりがな")].section(QChar(u'\u3000'), 0, 0)
                                  + QStringLiteral("　ヨウタ");
    child.cells[at("続柄")] = QStringLiteral("子");
    child.cells[at("生年月日")] = QStringLiteral("20230615");
    for (const char *empty : {"障害者等", "職業", "住所", "備考"})
        child.cells[at(empty)].clear();
    r.rows.insert(last + 1, child);
    writeFile(path, r);
}

// The demo company's export with one address, one move from a date and one impossible day,
// and its dependents beside.
void writeChanges(const QString &path, qint32 date)
{
    QBuffer exported;
    QBuffer dependents;
    exported.open(QIODevice::WriteOnly);
    dependents.open(QIODevice::WriteOnly);
    EmployeeExport::Request request{date, false, 0};
    request.dependents = &dependents;
    EmployeeExport::Write(exported, ComponentFactory::Current(), request);
    writeDependents(DependentsFile::PathBeside(path), dependents.data());
    CsvReader::Result r = CsvReader::read(exported.data(), CsvReader::Utf8);
    const auto at = [&](const char *label) { return r.header.indexOf(QString::fromUtf8(label)); };
    r.rows[0].cells[at("番地")] = QStringLiteral("千代田2-3-4");
    r.rows[1].cells[at("区分")] = QStringLiteral("履歴");
    r.rows[1].cells[at("基準日")] = QStringLiteral("20240501");
    for (const CsvReader::Row &other : std::as_const(r.rows)) {
        if (other.cells[at("組織コード")] != r.rows[1].cells[at("組織コード")]) {
            r.rows[1].cells[at("組織コード")] = other.cells[at("組織コード")];
            break;
        }
    }
    r.rows[2].cells[at("生年月日")] = QStringLiteral("19870229");
    writeFile(path, r);
}

// The exchange tab with the dry run of a file changing two employees, one row refused.
void saveExchangeTab(const Platform::Gallery &out, QWidget &main, CM7320View &view, qint32 date)
{
    QTemporaryDir files;
    const QString changes = files.filePath(QStringLiteral("従業員データ.csv"));
    writeChanges(changes, date);
    auto *tab = view.findChild<QWidget *>(QStringLiteral("exchangeTab"));
    if (!tab)
        return;
    view.Tabs()->setCurrentWidget(tab);
    out.save(main, QStringLiteral("lists-exchange-guide")); // before a file is chosen
    auto *file = tab->findChild<QLineEdit *>(QStringLiteral("exchangeFile"));
    file->setText(changes);
    Q_EMIT file->returnPressed();
    out.save(main, QStringLiteral("lists-exchange"));
}

void saveSupplementDialog(const Platform::Gallery &out, CM7320View &view, CM7320Doc &document)
{
    RegisterSupplement s;
    s.leaveReason = QStringLiteral("定年退職");
    s.workKind = QStringLiteral("経理事務");
    SupplementDialog dialog(QStringLiteral("000033 酒井真由美"), s, document.DateForm(), &view);
    dialog.show();
    out.save(dialog, QStringLiteral("lists-supplement"));
    dialog.hide();
}

// The screen in the suite's main frame on each of its tabs, and its dialog; false when the
// screen does not open.
bool saveScreen(const Platform::Gallery &out, qint32 date)
{
    Platform::MainFrame main;
    main.resize(1200, 760);
    main.show();
    Platform::DocTemplate docTemplate(M7320::IDR_M7320,
                                      Platform::RuntimeClass::Of<CM7320Doc>(),
                                      Platform::RuntimeClass::Of<Platform::ChildFrame>(),
                                      Platform::RuntimeClass::Of<CM7320View>());
    auto *document = qobject_cast<CM7320Doc *>(docTemplate.OpenDocumentFile());
    if (!document)
        return false;
    auto *view = qobject_cast<CM7320View *>(document->FirstView());
    view->GetParentFrame()->showMaximized();
    document->SetReferenceDate(date);
    out.save(main, QStringLiteral("lists-employees"));
    view->Tabs()->setCurrentIndex(1);
    if (auto *table = view->findChild<QTableView *>(QStringLiteral("registerTable")))
        table->selectRow(2);
    out.save(main, QStringLiteral("lists-register"));
    // The history tab before an employee is chosen: its own guide in the status line.
    view->Tabs()->setCurrentIndex(2);
    out.save(main, QStringLiteral("lists-history-guide"));
    saveExchangeTab(out, main, *view, date);
    saveSupplementDialog(out, *view, *document);
    return true;
}

// The first page of the printed register, as a PDF and as the picture a reader sees.
void saveRegisterPage(const QDir &dir, qint32 date)
{
    const auto source = ComponentFactory::Current().CreateWorkerRegister();
    RegisterReport::Summary summary;
    RegisterReport::Request request;
    request.date = date;
    const TableDocument doc = RegisterReport::document(*source, request, summary);
    const QString pdf = dir.filePath(QStringLiteral("lists-register.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        TablePages::paint(writer, doc);
    }
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return;
    QProcess::execute(pdftoppm,
                      {QStringLiteral("-r"),
                       QStringLiteral("110"),
                       QStringLiteral("-png"),
                       QStringLiteral("-singlefile"),
                       pdf,
                       dir.filePath(QStringLiteral("lists-register-page"))});
    std::printf("%s\n", qPrintable(dir.filePath(QStringLiteral("lists-register-page.png"))));
}

} // namespace

int main(int argc, char **argv)
{
    const Platform::Gallery
        out(argc,
            argv,
            QStringLiteral("qmxlistsgallery"),
            QStringLiteral(
                "Writes PNGs of the lists screen on its tabs, of its supplement dialog and "
                "of a printed register page, over the suite home's data area, into FOLDER "
                "(default: the current folder)."));
    if (out.answered() >= 0)
        return out.answered();
    // The screen's frame carries the program's icon, as in the host.
    QApplication::setWindowIcon(hostIcon());
    constexpr qint32 date = 20240401;
    if (!saveScreen(out, date))
        return 1;
    saveRegisterPage(QDir(out.folder()), date);
    return 0;
}
