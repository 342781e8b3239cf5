// What the user reads when the server refuses or fails a statement, by its SQLSTATE.
#include "suite/components/pgfailures.h"
#include "suite/components/dbfailure.h"
#include "suite/components/pgconnection.h"
#include "suite/schema/comerror.h"

#include <libpq-fe.h>

namespace {

// Serves two ways in: the table's first row, and fail() itself when it finds the connection no
// longer open.
constexpr DbFailure Lost{ComCode::E_FAIL,
                         u"データ領域のサーバー「%1」との接続が切れました。ネットワークと"
                         u"サーバーを確かめてから、もう一度実行してください。（%2）",
                         DbFailure::PlaceAndDetail};

// States, or their two-character classes; the first row that matches wins.
struct StateFailure
{
    // Slots left over are null pointers, which is why failureOf() tests each one before comparing.
    const char *states[4];
    DbFailure failure;
};

// A two-character entry covers its whole class, so "23505" matches "23"; a five-character entry
// matches that one state, so "42501" and "42P01" can give different messages.
constexpr StateFailure StateFailures[] = {
    {{"08", "57P01"}, Lost},
    {{"23"},
     {ComCode::E_FAIL, u"データの整合性が保てないため、登録できません。（%1）", DbFailure::Detail}},
    {{"40001", "40P01", "55P03", "57014"},
     {ComCode::E_FAIL,
      u"サーバー「%1」のデータベースは他の処理が更新中のため使えません。"
      u"しばらく待ってから、もう一度実行してください。",
      DbFailure::Place}},
    {{"42501", "28"},
     {ComCode::E_ACCESSDENIED,
      u"サーバー「%1」のデータベースを使う権限がありません。"
      u"サーバーのユーザーの権限を確かめてください。（%2）",
      DbFailure::PlaceAndDetail}},
    {{"42P01"},
     {ComCode::E_FAIL,
      u"サーバー「%1」のデータベースにこのシステムのデータがありません。"
      u"管理ツール（qmxadmin init）でデータベースを作成してください。（%2）",
      DbFailure::PlaceAndDetail}},
    {{"53"},
     {ComCode::E_OUTOFMEMORY,
      u"サーバー「%1」の資源（ディスク、メモリー、接続数）が不足しています。（%2）",
      DbFailure::PlaceAndDetail}},
    {{"22"},
     {ComCode::E_INVALIDARG, u"データベースに格納できない値です。（%1）", DbFailure::Detail}},
};

constexpr DbFailure Other{ComCode::E_FAIL,
                          u"サーバー「%1」のデータベースの処理に失敗しました。（%2）",
                          DbFailure::PlaceAndDetail};

// An empty state matches no row and gives Other. The reference points to static data, so it stays
// valid while the exception is built.
const DbFailure &failureOf(const QString &state)
{
    for (const StateFailure &row : StateFailures) {
        for (const char *s : row.states) {
            if (s && state.startsWith(QLatin1String(s)))
                return row.failure;
        }
    }
    return Other;
}

} // namespace

// Takes over the result: both texts are copied out before PQclear, which also accepts null.
void PgConnection::fail(PGresult *result, const QString &interfaceName) const
{
    const QString state = result ? fromServer(PQresultErrorField(result, PG_DIAG_SQLSTATE))
                                 : QString();
    QString detail = result ? fromServer(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY))
                            : QString();
    // Without a result, or without a primary message in it, the connection's own last message is
    // the detail.
    if (detail.isEmpty())
        detail = fromServer(PQerrorMessage(m_conn));
    PQclear(result);
    // A broken connection outranks the SQLSTATE, which may be absent or describe only a side
    // effect of the loss.
    const DbFailure &failure = PQstatus(m_conn) != CONNECTION_OK ? Lost : failureOf(state);
    throwDbFailure(failure, interfaceName, m_place, detail);
}
