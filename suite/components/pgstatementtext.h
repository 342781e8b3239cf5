#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Statement texts as the server reads them (PgConnection::translate) and the spelling of
// the names it gives back.
namespace PgStatementText {

// Every identifier of a text, by its lower-case form: the server folds unquoted names, and
// the components read columns by the names they wrote.
void collectIdentifiers(const QByteArray &sql, QHash<QByteArray, QString> &names);

// The identifiers of every version of the area's schema.
const QHash<QByteArray, QString> &schemaIdentifiers();

} // namespace PgStatementText
