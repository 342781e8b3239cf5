/*
 * Checks how the module binds to the payroll library found through BIN_KYU. SetUp arranges the
 * folder for one of four situations and runs the load step, the test calls each wrapper, and
 * TearDown unloads. Only the real companion may give working results; in the other situations each
 * wrapper has to return its fallback value.
 */
#include "module/m7310module.h"
#include "module/payrollbinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// What stands in $BIN_KYU when the module loads.
enum class Folder { Unset, Empty, WithoutExports, Companion };

class PayrollBinding : public ::testing::TestWithParam<Folder>
{
protected:
    void SetUp() override
    {
        const QString bin = QCoreApplication::applicationDirPath();
        switch (GetParam()) {
        case Folder::Unset:
            qunsetenv("BIN_KYU");
            break;
        case Folder::Empty:
            qputenv("BIN_KYU", QFile::encodeName(m_dir.path()));
            break;
        case Folder::WithoutExports: {
            // A loadable library that exports none of the five names.
            QLibrary other(QDir(bin).filePath(QStringLiteral("libQmxTools.so")));
            ASSERT_TRUE(
                QFile::copy(other.fileName(), m_dir.filePath(QStringLiteral("libM7310K.so"))));
            qputenv("BIN_KYU", QFile::encodeName(m_dir.path()));
            break;
        }
        case Folder::Companion:
            qputenv("BIN_KYU", QFile::encodeName(bin));
            break;
        }
        // Taken before the load step, so the test can see whether that step left the current
        // directory changed.
        m_before = QDir::currentPath();
        M7310::ProcessAttach();
    }
    void TearDown() override
    {
        // Unloads before m_dir is destroyed, since the library may have been loaded from that
        // folder.
        M7310::ProcessDetach();
        qunsetenv("BIN_KYU");
    }

    QTemporaryDir m_dir;
    QString m_before;
};

TEST_P(PayrollBinding, UnavailableValuesWithoutTheLibraryOrItsExports)
{
    EXPECT_EQ(QDir::currentPath(), m_before);
    const bool works = GetParam() == Folder::Companion;
    // Tells only whether a library was loaded: one without the exports still counts as available,
    // while the calls below fail.
    EXPECT_EQ(M7310::IsFuyoAvailable(),
              GetParam() == Folder::Companion || GetParam() == Folder::WithoutExports);

    QTreeWidget list;
    CFuyoCollection *collection = M7310::CreateFuyoCollection();
    EXPECT_EQ(collection != nullptr, works);
    EXPECT_EQ(M7310::InitializeFuyoList(&list), works);
    EXPECT_EQ(M7310::ShowDisplayInfo(&list, collection, -1), works);
    const FuyoDefaultValue end{2, nullptr};
    if (!works) {
        // Called only where the dialog cannot open; the result must then be 2.
        EXPECT_EQ(M7310::OpenFuyoMemberDialog(nullptr, &list, true, collection, &end, 1), 2);
    }
    // The collection goes back while the library that made it is still loaded. Without working
    // exports the pointer is null and the call returns false.
    EXPECT_EQ(M7310::ReleaseFuyoCollection(collection), works);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    PayrollBinding,
    ::testing::Values(Folder::Unset, Folder::Empty, Folder::WithoutExports, Folder::Companion),
    [](const auto &info) {
        // The default branch names the Companion case and also gives the lambda a return on every
        // path.
        switch (info.param) {
        case Folder::Unset:
            return std::string("BinKyuUnset");
        case Folder::Empty:
            return std::string("NoFile");
        case Folder::WithoutExports:
            return std::string("NoExports");
        default:
            return std::string("Companion");
        }
    });

} // namespace
