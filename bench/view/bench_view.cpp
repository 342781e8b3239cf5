// The employee screen over the generated database of 1 000 000 employees, driven offscreen as
// the host opens it: a code entered until the record is shown (header and every page that is
// built in), and one 次コード step. Ends with "figure <name> <value> <unit>" lines.
//
//   bench_view [--data DIR] [benchmark options]
//
// The database is the one bench_components generates (build/bench-data); run that once first.
#include "bench/common/benchsupport.h"
#include "module/commandids.h"
#include "module/moduleinstance.h"
#include "platform/childframe.h"
#include "platform/doctemplate.h"
#include "platform/mainframe.h"
#include "platform/messagebox.h"
#include "record/m7310doc.h"
#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxedit.h"
#include "suite/tools/qmxtools.h"
#include "view/m7310view.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Databases generated before the demo company stopped writing a status text still carry the
// company's name there, which would stop the screen: the basic information reports none.
class ReadyBasicInfo : public IBasicInfo
{
public:
    explicit ReadyBasicInfo(std::unique_ptr<IBasicInfo> real)
        : m_real(std::move(real))
    {}
    void Initialize(qint32 option) override { m_real->Initialize(option); }
    void Terminate() override { m_real->Terminate(); }
    QString GetStatusText() override { return QString(); }
    qint16 GetDateForm() override { return m_real->GetDateForm(); }
    qint16 GetKanaForm() override { return m_real->GetKanaForm(); }
    qint16 GetCodeKind(qint32 k, const QString &c, qint32 d) override
    {
        return m_real->GetCodeKind(k, c, d);
    }
    qint32 GetEarliestListDate() override { return m_real->GetEarliestListDate(); }
    qint16 GetCodeDigits(qint32 k, const QString &c, qint32 d) override
    {
        return m_real->GetCodeDigits(k, c, d);
    }
    void GetCodePeriod(qint32 k, const QString &c, qint16 g, qint32 &s, qint32 &e) override
    {
        m_real->GetCodePeriod(k, c, g, s, e);
    }
    qint16 GetReducedItemSet() override { return m_real->GetReducedItemSet(); }
    qint16 GetOrganisationCodeLength(qint32 d) override
    {
        return m_real->GetOrganisationCodeLength(d);
    }

private:
    std::unique_ptr<IBasicInfo> m_real;
};

class BenchFactory : public SqliteComponentFactory
{
public:
    using SqliteComponentFactory::SqliteComponentFactory;
    std::unique_ptr<IBasicInfo> CreateBasicInfo() override
    {
        return std::make_unique<ReadyBasicInfo>(SqliteComponentFactory::CreateBasicInfo());
    }
};

struct Screen
{
    Platform::MainFrame *main = nullptr;
    CM7310Doc *doc = nullptr;
    CM7310View *view = nullptr;
    CQmxEdit *code = nullptr;
    QStringList codes;
    int questions = 0;
};

Screen &screen()
{
    static Screen s;
    return s;
}

void flush()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
}

// Codes of employees spread over the whole key range, valid at the date.
QStringList spreadCodes(const QString &path, qint32 date)
{
    AreaDatabase db(path, QStringLiteral("bench"));
    Statement st = db.prepare("SELECT EmployeeCode FROM Employee WHERE EmployeeOldID = ?1"
                              " AND EmployeeStartDate <= ?2 AND EmployeeEndDate > ?2");
    QStringList codes;
    for (int key = 11; key < 1000000 && codes.size() < 200; key += 4999) {
        st.reset();
        st.bind(1, key).bind(2, date);
        if (st.step())
            codes << st.text(0);
    }
    return codes;
}

// The code typed and committed, until the employee is on the screen.
void BM_CodeToScreen(benchmark::State &state)
{
    Screen &s = screen();
    int i = 0;
    for (auto _ : state) {
        const QString code = s.codes.at(i++ % s.codes.size());
        QElapsedTimer timer;
        timer.start();
        s.code->SetText(code);
        s.view->OnCodeEntered();
        flush();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (s.doc->GetCurrentCode() != code) {
            state.SkipWithError("the employee was not shown");
            break;
        }
    }
}

// 次コード from a shown employee to the next one on the screen.
void BM_NextCode(benchmark::State &state)
{
    Screen &s = screen();
    s.code->SetText(s.codes.first());
    s.view->OnCodeEntered();
    flush();
    for (auto _ : state) {
        const QString before = s.doc->GetCurrentCode();
        QElapsedTimer timer;
        timer.start();
        s.main->SendCommand(M7310::ID_NEXT);
        flush();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (s.doc->GetCurrentCode() == before) {
            state.SkipWithError("次コード did not move");
            break;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of a throw-away home; the data come from the generated database.
    QTemporaryDir home;
    qputenv("QMX_HOME", QFile::encodeName(home.path()));
    qputenv("QMX_REGISTRY", QFile::encodeName(home.filePath(QStringLiteral("registry.reg"))));
    QApplication app(argc, argv);
    // Dates are shown in era form: without the era table they could not be read back and every
    // step would ask to save.
    if (QDir().mkpath(QmxTools::ProgramFolder())) {
        QFile eras(QmxTools::JoinPath(QmxTools::ProgramFolder(), QStringLiteral("GENGO.cfg")));
        if (eras.open(QIODevice::WriteOnly))
            eras.write(QmxTools::DefaultEraTable());
    }
    std::vector<char *> rest;
    const QString path = BenchSupport::millionDatabase(
        BenchSupport::takeDataFolder(argc, argv, QStringLiteral(QMX_BENCH_DATA), rest));
    if (path.isEmpty())
        return 1;
    BenchFactory factory(path);
    ScopedComponentFactory scope(factory);
    // A question would stop the run: answer No and count it.
    Platform::setMessageBoxAnswerer([](const Platform::MessageBoxRequest &request) {
        ++screen().questions;
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return int(Platform::IDNO);
    });

    int exitCode = 0;
    {
        Platform::MainFrame main;
        main.resize(1100, 900);
        main.show();
        Platform::DocTemplate docTemplate(M7310::IDR_M7310,
                                          Platform::RuntimeClass::Of<CM7310Doc>(),
                                          Platform::RuntimeClass::Of<Platform::ChildFrame>(),
                                          Platform::RuntimeClass::Of<CM7310View>(),
                                          M7310::ModuleInstance());
        Screen &s = screen();
        s.main = &main;
        s.doc = qobject_cast<CM7310Doc *>(docTemplate.OpenDocumentFile());
        flush();
        s.view = s.doc ? qobject_cast<CM7310View *>(s.doc->FirstView()) : nullptr;
        if (!s.view || !s.view->IsReady()) {
            std::fprintf(stderr, "the screen did not open\n");
            return 1;
        }
        s.code = s.view->findChild<CQmxEdit *>(QStringLiteral("IDC_CODE"));
        s.codes = spreadCodes(path, s.doc->GetReferenceDate());
        if (s.codes.isEmpty()) {
            std::fprintf(stderr, "no employees at the reference date\n");
            return 1;
        }
        BenchSupport::registerTimedStep("view_code_to_screen_1m", BM_CodeToScreen);
        BenchSupport::registerTimedStep("view_next_code_1m", BM_NextCode);
        BenchSupport::FigureReporter reporter;
        BenchSupport::runBenchmarks(rest, reporter);
        for (const char *name : {"view_code_to_screen_1m", "view_next_code_1m"}) {
            const auto it = reporter.medians.find(name);
            if (it == reporter.medians.end()) {
                exitCode = 1;
                continue;
            }
            std::printf("figure %s %.3f ms\n", name, it->second);
        }
        if (s.questions > 0)
            std::printf("messages shown during the run: %d\n", s.questions);
        s.doc->SetMode(CM7310Doc::ModeEmpty);
    }
    Platform::setMessageBoxAnswerer({});
    return exitCode;
}
