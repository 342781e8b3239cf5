#pragma once

#include "auxfixture.h"

#include "dialogs/searchdlg.h"

// Drives the search dialog as a user does, for the search dialog's tests.
namespace AuxTest {

inline QWidget *control(QDialog &d, const char *name)
{
    return child<QWidget>(d, name);
}

// Types into an edit key by key, any script.
inline void typeInto(QDialog &d, const char *name, const QString &text)
{
    QWidget *field = control(d, name);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QmxTest::typeText(field, text);
}

inline QString textOf(QDialog &d, const char *name)
{
    return child<QLineEdit>(d, name)->text();
}

// Fills the dialog as a user does and confirms it with Enter on OK.
inline CSearchCondition runSearchDialog(const std::function<void(QDialog &)> &fill,
                                        int *result = nullptr,
                                        bool reduced = false)
{
    CSearchCondition conditions(QmxTest::DemoArea::ReferenceDate);
    DialogDriver driver([&](QDialog &d) {
        fill(d);
        if (d.isVisible())
            pressEnter(control(d, "IDOK"));
    });
    CSearchDlg dialog(conditions, reduced);
    const int answer = dialog.DoModal();
    if (result)
        *result = answer;
    return dialog.Conditions();
}

} // namespace AuxTest
