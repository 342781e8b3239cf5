#pragma once

#include "bench/common/benchsupport.h"
#include "suite/components/componentfactory.h"
#include "suite/dialogs/qmxmaster2.h"

#include <QString>
#include <QWidget>

#include <memory>

// One back end of the pair: its component factory, the employee master the document would
// hold, and the view's employee list with a window for the reference windows to open over.
struct Side
{
    std::unique_ptr<ComponentFactory> factory;
    std::unique_ptr<IEmployeeMaster> master;
    std::unique_ptr<CQMX88Master2> list;
    QWidget host;
};

// The server and the embedded file holding the same generated employees.
class BenchSides
{
public:
    // Sets what the reference windows need before the application exists.
    static void PrepareApplication();

    // Moves the data set into the server database when it holds no employees.
    BenchSides(const BenchSupport::DataSet &set, const QString &serverLocation);

    Side &server() { return m_server; }
    Side &embedded() { return m_embedded; }
    QString code(int k) const; // the k-th employee of the fixed walk
    double movedSeconds() const { return m_movedSeconds; }

    // The steps, each answering its milliseconds.
    static double OpenEmployee(Side &side, const QString &code);
    static double NextCode(Side &side, const RecordsetPtr &conditions, const QString &code);
    static double OpenReference(Side &side, const QString &code);

private:
    void open(Side &side, std::unique_ptr<ComponentFactory> factory);

    const BenchSupport::DataSet &m_set;
    Side m_server;
    Side m_embedded;
    double m_movedSeconds = 0;
};
