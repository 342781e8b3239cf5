/*
 * Declares a server statement that is bound by 1-based index, advanced with step() and read by
 * 0-based column. The private part keeps the bindings, the one result held and the progress of a
 * stream together, since clearing one result must also settle the stream.
 */
#pragma once

#include "suite/components/pgconnection.h"

struct pg_result;

// One statement of a server connection: its bindings, then the rows of its one run, all
// at once or (stream) one by one in single-row mode.
class PgStatement : public DbStatement
{
public:
    PgStatement(PgConnection *db,
                const PgConnection::Prepared &prepared,
                const QString &iface,
                bool stream = false);
    ~PgStatement() override;
    // A copy would free the same result twice.
    PgStatement(const PgStatement &) = delete;
    PgStatement &operator=(const PgStatement &) = delete;

    void bindInt(int index, qint64 value) override;
    void bindReal(int index, double value) override;
    void bindText(int index, const QString &value) override;
    void bindBlob(int index, const QByteArray &value) override;
    void bindNull(int index) override;
    int parameterIndex(const char *name) const override;

    bool step() override;
    void reset() override;

    bool isNull(int column) const override;
    qint64 int64(int column) const override;
    double real(int column) const override;
    QString text(int column) const override;
    QByteArray blob(int column) const override;
    int columnCount() const override;
    QString columnName(int column) const override;

private:
    void set(int index, QByteArray value, int format);
    bool valid(int column) const;
    void clearResult();
    void runWrite();
    bool stepStream();
    void abandonStream() noexcept;
    void drain() noexcept;
    void describe();

    PgConnection *m_db;
    // A copy of its own, independent of later changes to the connection's table of prepared
    // statements.
    PgConnection::Prepared m_prepared;
    QString m_interface;
    QList<QByteArray> m_values;
    QList<bool> m_nulls;
    QList<int> m_formats;
    // Owned here; clearResult() frees it, and in a stream each step replaces it.
    pg_result *m_result = nullptr;
    int m_rows = 0;
    int m_row = 0;
    bool m_stream = false;
    // Used by streams only: Streaming means that the session still has results to read, Done that
    // they were read to the end.
    enum { Unsent, Streaming, Done } m_state = Unsent;
    bool m_described = false;
    int m_describedColumns = 0;
    QList<QByteArray> m_describedNames;
};
