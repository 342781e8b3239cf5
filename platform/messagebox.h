#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace Platform {

// Message-box styles and answers keep their Win32 values.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_TASKMODAL = 0x2000,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

enum class MessageIcon { None, Error, Question, Warning, Information };

// What a style asks for: buttons (as answer ids, in order), icon, default answer.
struct MessageBoxStyle
{
    std::vector<int> buttons;
    MessageIcon icon = MessageIcon::None;
    int defaultButton = IDOK;
    bool taskModal = false;
};

MessageBoxStyle decodeMessageBoxStyle(unsigned style);

struct MessageBoxRequest
{
    QWidget *owner = nullptr;
    QString text;
    QString caption;
    unsigned style = MB_OK;
};

// Shows a message box (or asks the installed answerer) and returns IDOK, IDCANCEL, IDYES or IDNO.
int messageBox(QWidget *owner, const QString &text, const QString &caption, unsigned style);

// Tests replace the real dialog; an empty function restores it. Returns the previous answerer.
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest &)>;
MessageBoxAnswerer setMessageBoxAnswerer(MessageBoxAnswerer answerer);

} // namespace Platform
