#pragma once

#include <QString>
#include <QtGlobal>

// The conditions of one search: created by the view for a reference date, filled
// by the search dialog, copied and kept by the document while the search lasts.
struct CSearchCondition
{
    explicit CSearchCondition(qint32 date = 0)
        : referenceDate(date)
    {}

    QString employeeCodeFrom; // CoEmployeeCodeFrom
    QString employeeCodeTo;   // CoEmployeeCodeTo
    QString familyName;       // CoEmpFamilyName
    QString familyKana;       // CoEmpFamilyKana
    QString firstName;        // CoEmp1stName (no dialog field)
    QString firstKana;        // CoEmp1stKana (no dialog field)
    QString soshikiCodeRoot;  // CoSoshikiCodeRoot
    QString soshikiCodeFrom;  // CoSoshikiCodeFrom
    QString soshikiCodeTo;    // CoSoshikiCodeTo
    QString postCodeFrom;     // CoPostCodeFrom
    QString postCodeTo;       // CoPostCodeTo
    qint16 gender = 0;        // CoEmpGender
    qint16 condition = 0;     // CoEmpCondition
    QString zip;              // CoZip
    QString tel;              // CoTel
    QString fax;              // CoFax
    QString email;            // CoEMail
    QString mobile;           // CoMobile
    qint32 referenceDate = 0; // for the dialog's reference windows only
};
