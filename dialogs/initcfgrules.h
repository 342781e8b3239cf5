#pragma once

#include <QList>
#include <QString>

// The initial-settings sheet's rules: which input items each check list offers (and the
// input stop each one switches) and the closing-day code's text.
namespace InitCfgRules {

// The check lists of the page "入力項目".
enum ListId : int { BasicList = 19005, ContactList = 19006, FuyoList = 19007, PayList = 19135 };

struct InputItem
{
    QString label;
    int stop; // input-stop index of the settings manager
};

// The items of a list; the reduced item set offers fewer (and no contact or dependents list).
QList<InputItem> inputItems(int list, bool reduced);
// The lists shown, in page order.
QList<int> shownLists(bool reduced);

// INITVALUE00 as the page shows it ("%02ld") and as it reads it back (empty gives 0).
QString initValueText(int value);
int initValueOf(const QString &text);

} // namespace InitCfgRules
