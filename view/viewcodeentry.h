#pragma once

#include "platform/windowmessage.h"

#include <QString>
#include <QtGlobal>

class QWidget;
struct ViewParts;

// How an employee comes onto the screen by its code: the code field's commit, the fixed
// classification that filters the employee list, the lookup buttons, the reference command
// and the answers of the reference lists.
class ViewCodeEntry
{
public:
    explicit ViewCodeEntry(ViewParts &parts);

    // The classification the screen works with ("130", never changed).
    const QString &Classification() const { return m_classification; }

    // The code field's commit (also after a selection from the employee list).
    void OnCodeEntered();
    // The classification field's commit (also at the initial load).
    void OnClassificationEntered();
    // UM_KEY_NAVIGATE from a field of the header or a page; -1 when the focus moved.
    Platform::LRESULT KeyNavigate(Platform::WPARAM wParam, Platform::LPARAM lParam);

    void OnCodeLookup();
    void OnClassificationLookup();
    // 参照: the lookup of the focused field.
    void OnOpenReference();
    // UM_REF_SELECTED and UM_REF_FOCUS_BACK for the header's lookups.
    Platform::LRESULT OnReferenceSelected(Platform::WindowMessage &message);
    void OnReferenceFocusBack(QWidget *opener);

    // The employee list filtered for the classification at the date (empty: none). A
    // component error is shown; false then.
    bool SetEmployeeListFilter(const QString &code, qint32 date);

private:
    void codeEnteredNew(const QString &code);
    void codeEnteredExisting(const QString &code);

    ViewParts &m_p;
    QString m_classification;
    QString m_appliedClassification;
};
