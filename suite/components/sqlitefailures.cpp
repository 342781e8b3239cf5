// What the user reads when the embedded file refuses or fails a statement, by SQLite's
// primary result code.
#include "suite/components/dbfailure.h"
#include "suite/components/sqliteconnection.h"
#include "suite/schema/comerror.h"

#include <QDir>

#include <sqlite3.h>

namespace {

// Codes that mean the same to the user share one row; a row with fewer than three leaves the other
// slots zero-initialised.
struct CodeFailure
{
    int codes[3]; // SQLITE_OK (0) ends a shorter list
    DbFailure failure;
};

// The last member of each row has to agree with the placeholders in its text: with PlaceAndDetail
// %1 is the file and %2 SQLite's message, with Detail alone the message is %1.
constexpr CodeFailure CodeFailures[] = {
    {{SQLITE_CANTOPEN},
     {ComCode::E_FAIL,
      u"データベースファイル「%1」を開けません。ファイルとフォルダーがあり、"
      u"読み書きできることを確かめてください。",
      DbFailure::Place}},
    {{SQLITE_READONLY, SQLITE_PERM, SQLITE_AUTH},
     {ComCode::E_ACCESSDENIED,
      u"データベースファイル「%1」に書き込めません。ファイルとフォルダーの"
      u"書き込み権限を確かめてください。",
      DbFailure::Place}},
    {{SQLITE_BUSY, SQLITE_LOCKED},
     {ComCode::E_FAIL,
      u"データベースファイル「%1」は他の処理が更新中のため使えません。"
      u"しばらく待ってから、もう一度実行してください。",
      DbFailure::Place}},
    {{SQLITE_CORRUPT, SQLITE_NOTADB},
     {ComCode::E_FAIL,
      u"データベースファイル「%1」が壊れているか、データベースではありません。"
      u"バックアップから復元してください。",
      DbFailure::Place}},
    {{SQLITE_FULL},
     {ComCode::E_FAIL,
      u"ディスクに空きがないため、データベースファイル「%1」に書き込めません。"
      u"空き容量を増やしてから、もう一度実行してください。",
      DbFailure::Place}},
    {{SQLITE_IOERR},
     {ComCode::E_FAIL,
      u"データベースファイル「%1」の読み書きに失敗しました。ディスクと"
      u"ファイルの状態を確かめてください。（%2）",
      DbFailure::PlaceAndDetail}},
    {{SQLITE_NOMEM},
     {ComCode::E_OUTOFMEMORY,
      u"メモリーが不足しています。他のプログラムを終了してから、もう一度実行してください。",
      DbFailure::Nothing}},
    {{SQLITE_CONSTRAINT},
     {ComCode::E_FAIL, u"データの整合性が保てないため、登録できません。（%1）", DbFailure::Detail}},
};

constexpr DbFailure Other{ComCode::E_FAIL,
                          u"データベースファイル「%1」の処理に失敗しました。（%2）",
                          DbFailure::PlaceAndDetail};

const DbFailure &failureOf(int primaryCode)
{
    for (const CodeFailure &row : CodeFailures) {
        for (const int code : row.codes) {
            // Without the zero test a primary code of 0 would match the unused second slot of the
            // SQLITE_CANTOPEN row.
            if (code != SQLITE_OK && code == primaryCode)
                return row.failure;
        }
    }
    return Other;
}

} // namespace

void SqliteConnection::fail(int rc, const QString &interfaceName) const
{
    const QString file = QDir::toNativeSeparators(m_path);
    // Without an open handle there is no connection to ask for its message, so the general text of
    // the code is used.
    const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                : QString::fromUtf8(sqlite3_errstr(rc));
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE, 2067,
    // becomes 19, SQLITE_CONSTRAINT, and finds its row.
    throwDbFailure(failureOf(rc & 0xFF), interfaceName, file, detail);
}
