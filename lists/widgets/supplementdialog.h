#pragma once

#include "suite/components/workerregister.h"
#include "suite/dialogs/qmx88dlg.h"

class CDateEntry;
class QComboBox;
class QFormLayout;
class QLineEdit;

// The register's own items of one worker: reason for leaving, date and cause of death,
// kind of work. Value in (the worker's name, the stored items), value out (Supplement()
// after IDOK).
class SupplementDialog : public CQMX88Dialog
{
    Q_OBJECT

public:
    SupplementDialog(const QString &worker,
                     const RegisterSupplement &supplement,
                     qint16 dateForm,
                     QWidget *parent = nullptr);

    RegisterSupplement Supplement() const { return m_value; }

    // The reasons offered in the list (any other text may be typed).
    static QStringList commonReasons();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void createFields();
    QFormLayout *formOfFields(); // the fields under their labels
    QString m_worker;
    RegisterSupplement m_value;
    qint16 m_dateForm;
    QComboBox *m_reason = nullptr;
    CDateEntry *m_death = nullptr;
    QLineEdit *m_cause = nullptr;
    QLineEdit *m_workKind = nullptr;
};
