// Baseline for the host's start: a bare Qt main window that quits once shown.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.resize(1024, 800);
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
