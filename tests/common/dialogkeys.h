#pragma once

#include "suite/tools/qmxtools.h"
#include "tests/common/messageanswerer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace QmxTest {

// A modal runner that shows the dialog as the modal loop would, lets the script work it
// with keys, and answers what the dialog ended with (IDCANCEL when it is still open).
inline ScriptedModals::Runner drivenBy(std::function<void(QDialog &)> script)
{
    return [script = std::move(script)](QDialog &dialog) {
        dialog.show();
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::sendPostedEvents();
        script(dialog);
        QCoreApplication::sendPostedEvents();
        const int result = dialog.isVisible() ? int(Platform::IDCANCEL) : dialog.result();
        dialog.hide();
        return result;
    };
}

template<typename T = QWidget>
T *childOf(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

// Types into a field as a user does: focus, everything selected and deleted, the keys.
inline void retype(QWidget *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
}

// Enter on the dialog's OK button, which takes the focus first as a user's Tab gives it.
inline void confirm(QDialog &dialog)
{
    QWidget *ok = childOf(dialog, "IDOK");
    if (!ok)
        return;
    ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ok, Qt::Key_Return);
}

// Types a date (yyyymmdd) into a dialog's date entry as a user does: in era form the era
// is chosen from its list and the year typed within the era.
inline void enterDate(QDialog &dialog, qint32 date)
{
    int value = date;
    if (auto *eras = childOf<QComboBox>(dialog, "IDC_ERA")) {
        int era = 0;
        value = QmxTools::ConvertEraDate(QmxTools::WesternToEra, era, date);
        eras->setCurrentIndex(eras->findData(era));
    }
    retype(childOf(dialog, "IDC_YEAR"), QString::number(value / 10000));
    retype(childOf(dialog, "IDC_MONTH"), QString::number(value / 100 % 100));
    retype(childOf(dialog, "IDC_DAY"), QString::number(value % 100));
}

} // namespace QmxTest
