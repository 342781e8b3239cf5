#pragma once

#include "lists/rules/registerrules.h"
#include "suite/components/workerregister.h"

#include <QStringList>

// The employee list's columns and texts (shared by the screen, the print, the PDF and the CSV).
namespace ListRules {

enum Column : int {
    Code = 0,
    Name,
    Kana,
    Gender,
    Birthday,
    Condition,
    EnterDate,
    RetireDate,
    OrganisationCode,
    Organisation,
    PostCode,
    Post,
    ZipCode,
    Address,
    ColumnCount
};

QStringList columnTitles();
QStringList rowTexts(const RegisterEntry &entry, const RegisterRules::DateTexts &dates);

// The order choices in the order of the list's order box.
QStringList orderTitles();

} // namespace ListRules
