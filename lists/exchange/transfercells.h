#pragma once

#include "lists/exchange/exchangecolumns.h"

#include <QHash>
#include <QList>
#include <QString>

class BankDirectory;

// The transfer account's cells of the exchange file, taken and checked as the transfer
// sheet takes them, with its messages.
namespace TransferCells {

// A check of a row refused it: the column and the message.
struct Refusal
{
    QString column;
    QString message;
};
[[noreturn]] void refuse(const QString &column, const QString &message);

// Lays one cell of the account over the version's values (throws Refusal).
void Overlay(const ExchangeColumns::Column &column,
             const QString &raw,
             QHash<QString, Variant> &values);

// true when the file holds the bank or the branch: the account is checked as a whole.
bool Read(const QList<const ExchangeColumns::Column *> &columns);

// Bank and branch from the bank master (their names with them), nothing half filled; no
// bank at all removes the account (throws Refusal).
void Check(BankDirectory &banks, QHash<QString, Variant> &values);

} // namespace TransferCells
