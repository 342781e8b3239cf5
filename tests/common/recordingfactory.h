/*
 * Lets a test see what a module asked of its components while the real ones still do the work. The
 * factory wraps three kinds of component in recorders and hands the rest out as the real factory
 * made them. All recorders of one factory write to the same CallLog, so calls to different
 * components appear there in the order they were made.
 */
#pragma once

#include "suite/components/componentfactory.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// What the module handed to the components, recorded around the real ones.
struct CallLog
{
    // One registration call as it arrived. Parts the caller left null are null here too.
    struct Registration
    {
        QString operation; // RegisterNewEmployee or RegisterEmployeeUpdate
        RecordsetPtr employee, partner, contact, dependents, bankTransfer;
        qint32 organisationKey = 0;
        qint32 startDate = 0;
        QString computerName;
        QString programName;
        qint32 vendorType = 0;
        // Whether the caller's result was empty on the way in, taken before the real component
        // ran.
        bool resultWasEmpty = false;
    };
    struct Stored
    {
        qint32 number;
        QByteArray bytes;
        qint32 answer;
    };

    QStringList calls; // "FindCode(4,0,0001,20240101)" and the like
    QList<Registration> registrations;
    QList<RecordsetPtr> conditions; // clones of every condition recordset
    QList<Stored> stored;
    // When set, StoreImageData answers this instead of the real number.
    std::optional<qint32> storeAnswer;
    // When set, LoadImageData of this number fails as the real store does.
    std::optional<qint32> failLoad;

    // Matches the start of the text, so "FindCode" counts every such call and "FindCode(4," only
    // those of kind 4.
    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &call : calls)
            n += call.startsWith(prefix) ? 1 : 0;
        return n;
    }
    // "Register" covers both RegisterNewEmployee and RegisterEmployeeUpdate. Attempts count as
    // well, since calls are logged before they are carried out; Open and Lock do not.
    bool writes() const
    {
        return count(QStringLiteral("Register")) + count(QStringLiteral("ChangeEmployeeCode"))
                   + count(QStringLiteral("DeleteEmployee"))
                   + count(QStringLiteral("StoreImageData"))
               > 0;
    }
};

class RecordingComponentFactory : public ComponentFactory
{
public:
    // Both arguments are kept by reference, so the real factory and the log must outlive this
    // object, and the log also the components it created.
    RecordingComponentFactory(ComponentFactory &real, CallLog &log)
        : m_real(real)
        , m_log(log)
    {}

    std::unique_ptr<IEmployeeMaster> CreateEmployeeMaster() override;
    std::unique_ptr<IBasicInfo> CreateBasicInfo() override { return m_real.CreateBasicInfo(); }
    std::unique_ptr<IStringComponent> CreateStringComponent() override
    {
        return m_real.CreateStringComponent();
    }
    std::unique_ptr<IExclusiveUse> CreateExclusiveUse() override;
    std::unique_ptr<IImageStore> CreateImageStore() override;
    std::unique_ptr<ISystemInfo> CreateSystemInfo() override { return m_real.CreateSystemInfo(); }
    std::unique_ptr<IUsageLog> CreateUsageLog() override { return m_real.CreateUsageLog(); }
    void FlushUsageLog() override { m_real.FlushUsageLog(); }
    std::unique_ptr<ILookup> CreateLookup() override { return m_real.CreateLookup(); }
    std::unique_ptr<IMasterLookup> CreateMasterLookup(const QString &name) override
    {
        return m_real.CreateMasterLookup(name);
    }

private:
    ComponentFactory &m_real;
    CallLog &m_log;
};
