#pragma once

#include "suite/components/interfaces.h"

// The registration as the employee screen sends it from the computer "PC", with the screen's
// program and vendor.
inline EmployeeRegistration screenRegistration(RecordsetPtr employee,
                                               RecordsetPtr partner,
                                               qint32 startDate,
                                               RecordsetPtr contact = nullptr,
                                               RecordsetPtr dependents = nullptr,
                                               RecordsetPtr bankTransfer = nullptr,
                                               qint32 organisationKey = 0)
{
    return {std::move(employee),
            std::move(partner),
            std::move(contact),
            std::move(dependents),
            std::move(bankTransfer),
            organisationKey,
            startDate,
            QStringLiteral("PC"),
            QStringLiteral("M7310"),
            999};
}
