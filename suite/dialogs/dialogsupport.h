#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CQmxButton;
class CQmxEdit;
struct tagCODEINFO;
class QHBoxLayout;
class QWidget;

// Small helpers of the suite's dialogs.
namespace DialogSupport {

enum : int { IconOk = 148, IconCancel = 144, IconLookup = 143 };

// A push button with its object name, caption and icon; the icon shows when
// "QMX88.CFG" [DESIGN] ShowIcon is not 0, or always when forced.
CQmxButton *MakeButton(QWidget *parent,
                       const char *objectName,
                       const QString &caption,
                       int iconId,
                       bool forceIcon = false);

// OK and Cancel at the right of a row; returns the row.
QHBoxLayout *OkCancelRow(QWidget *parent, CQmxButton **ok, CQmxButton **cancel);

// Sets a code edit up for the request: input kind (2048 when 0), the digits as its
// maximum length, zero filling when the code kind is not 0, character mode 1.
void ConfigureCodeEdit(CQmxEdit *edit, const tagCODEINFO &info);

// Refuses a typed character that the code may not hold and says why (through tell).
class CodeKeyGuard : public QObject
{
public:
    CodeKeyGuard(CQmxEdit *edit, const tagCODEINFO &info, std::function<void(QString)> tell);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CQmxEdit *m_edit;
    int m_digits;
    int m_inputKind;
    std::function<void(QString)> m_tell;
};

} // namespace DialogSupport
