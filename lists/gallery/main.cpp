// Pictures of the lists screen (both tabs), its supplement dialog and a printed register page,
// over the suite home's data area: qmxlistsgallery DIR (scripts/gallery runs it on the demo).
#include "lists/module/commandids.h"
#include "lists/output/registerreport.h"
#include "lists/screen/cm7320doc.h"
#include "lists/screen/cm7320view.h"
#include "lists/widgets/supplementdialog.h"
#include "platform/childframe.h"
#include "platform/doctemplate.h"
#include "platform/mainframe.h"
#include "suite/components/componentfactory.h"

#include <QApplication>
#include <QDir>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>

#include <cstdio>

namespace {

void save(QWidget &widget, const QString &file)
{
    QCoreApplication::sendPostedEvents();
    widget.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    constexpr qint32 date = 20240401;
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
            return 1;
        auto *view = qobject_cast<CM7320View *>(document->FirstView());
        view->GetParentFrame()->showMaximized();
        document->SetReferenceDate(date);
        save(main, dir.filePath(QStringLiteral("lists-employees.png")));
        view->Tabs()->setCurrentIndex(1);
        if (auto *table = view->findChild<QTableView *>(QStringLiteral("registerTable")))
            table->selectRow(2);
        save(main, dir.filePath(QStringLiteral("lists-register.png")));

        RegisterSupplement s;
        s.leaveReason = QStringLiteral("定年退職");
        s.workKind = QStringLiteral("経理事務");
        SupplementDialog dialog(QStringLiteral("000033 酒井真由美"), s, document->DateForm(), view);
        dialog.show();
        save(dialog, dir.filePath(QStringLiteral("lists-supplement.png")));
        dialog.hide();
    }

    // The first page of the printed register, as a PDF and as the picture a reader sees.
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
    if (!pdftoppm.isEmpty()) {
        QProcess::execute(pdftoppm,
                          {QStringLiteral("-r"),
                           QStringLiteral("110"),
                           QStringLiteral("-png"),
                           QStringLiteral("-singlefile"),
                           pdf,
                           dir.filePath(QStringLiteral("lists-register-page"))});
        std::printf("%s\n", qPrintable(dir.filePath(QStringLiteral("lists-register-page.png"))));
    }
    return 0;
}
