#pragma once

#include "suite/payroll/fuyocollection.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;

// The member dialog "扶養情報": one dependent's fields. Object names follow the
// fields so that tests and the page find them.
class CFuyoMemberDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CFuyoMemberDialog(QWidget *parent = nullptr);

    void SetMember(const FuyoMember &member);
    // In era form the birthday is also shown as the screen writes it ("平成 12年1月1日").
    void SetEraForm(bool eraForm);
    FuyoMember GetMember() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createFields();
    void createBirthdayFields();
    QFormLayout *buildForm();
    QDialogButtonBox *buildButtons();
    void UpdateKindFields();
    void showBirthdayText();

    QComboBox *m_kind;
    QLineEdit *m_lastName;
    QLineEdit *m_firstName;
    QLineEdit *m_lastKana;
    QLineEdit *m_firstKana;
    QLineEdit *m_relation;
    QCheckBox *m_birthdayEntered;
    QDateEdit *m_birthday;
    QLabel *m_birthdayText;
    QCheckBox *m_deductionSpouse;
    QCheckBox *m_specialDependent;
    QComboBox *m_handicap;
    QLineEdit *m_occupation;
    QLineEdit *m_address;
    QLineEdit *m_remark;
    FuyoMember m_member; // as given, for the fields the dialog does not show
    bool m_eraForm = false;
};
