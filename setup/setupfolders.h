#pragma once

#include <QString>
#include <QStringList>

namespace Platform {
class RegistryFile;
}

// The folders and revisions the installer works with, fixed when it starts.
// An empty folder is a skipped target.
class SetupFolders
{
public:
    static constexpr char16_t EraTableName[] = u"GENGO.cfg";
    static constexpr char16_t ModuleFileName[] = u"libM7310.so"; // the name the host loads
    static constexpr char16_t PayloadFolderName[] = u"files";

    // $QMX_SYSTEM_FOLDER when set (even empty: then there is no system folder),
    // else /usr/local/share/qmx88.
    static QString defaultSystemFolder();

    // Folders from the registry and the given system folder, then the revisions.
    static SetupFolders find(const Platform::RegistryFile &registry, const QString &systemFolder);

    // Ordinal, code unit by code unit: "3.51" < "3.51K" < "3.6", "" below everything.
    static int compareRevisions(const QString &a, const QString &b);

    // Install mode only: the era table and the module go where the installed revisions want them.
    void applyRevisionGate();

    // Targets of the era table in their fixed order: home, payroll, RZN, system (empty ones kept).
    QStringList eraTableTargets() const;

    QString m_homeFolder;
    QString m_payrollFolder;
    QString m_rznFolder;
    QString m_systemFolder;
    QString m_moduleFolder;
    QString m_homeRevision;
    QString m_payrollRevision;
};
