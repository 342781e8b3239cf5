// libpq, its TLS, Kerberos and LDAP libraries take several milliseconds to load, and most
// installations never reach a server: the client library is loaded when the first server data
// area is opened, not with the components. These definitions stand for libpq's functions inside
// this library only (hidden) and call the real ones; a function used without a line here fails
// the link (--no-undefined), so none can be missed.
#pragma GCC visibility push(hidden)
#include <libpq-fe.h>
#pragma GCC visibility pop

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string>

namespace {

// Outcome of the single attempt to load libpq. Either handle is set and error is empty, or handle
// is null and error says why; the wrappers below choose between libpq and their fallback by it.
struct Library
{
    // Not closed anywhere here: the wrappers keep function pointers into the library, and these
    // would dangle after a dlclose.
    void *handle = nullptr;
    std::string error;
};

// Loads libpq on the first call and gives the same result to each later one. A failure is kept as
// well: dlopen is not tried again in this process, so installing the library takes effect only
// after a restart.
const Library &library()
{
    static Library lib;
    static std::once_flag once;
    // call_once makes threads that arrive during the load wait for it, so none sees a half-filled
    // Library.
    std::call_once(once, [] {
        // RTLD_NOW resolves the symbols during the load, so an incomplete installation fails here
        // with a message and not later in the middle of a call. RTLD_LOCAL keeps libpq's names out
        // of the global scope; they are reached through the handle only.
        lib.handle = ::dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!lib.handle) {
            // dlerror clears its message when read, so it is called once and the result kept; it
            // may be null.
            const char *why = ::dlerror();
            // The text ends in a newline as libpq's own messages do, because PQerrorMessage hands
            // it out in their place.
            lib.error = std::string("the PostgreSQL client library (libpq.so.5) cannot be loaded: ")
                        + (why ? why : "unknown error") + "\n";
        }
    });
    return lib;
}

// Looks a function up by name in the loaded library and casts it to the wrapper's own signature F.
// The first call of it triggers the load. Null when there is no library or it does not export the
// name.
template<typename F>
F real(const char *name)
{
    const Library &lib = library();
    // The search goes through the handle, so it finds libpq's function and not the wrapper of the
    // same name in this library.
    return lib.handle ? reinterpret_cast<F>(::dlsym(lib.handle, name)) : nullptr;
}

} // namespace

// Each forwards to libpq, or answers as libpq does for a missing connection or result.
#define QMX_PQ(ret, name, params, args, fallback) \
    extern "C" __attribute__((visibility("hidden"))) ret name params \
    { \
        static const auto f = real<ret(*) params>(#name); \
        if (f) \
            return f args; \
        fallback; \
    }

// Each wrapper looks its function up at its first call and keeps the pointer in a static. The
// fallbacks fit together: without the library PQconnectdbParams returns null, PQstatus then
// answers CONNECTION_BAD and PQerrorMessage the load error, so a caller's usual check after
// connecting reports the cause. PQconninfoParse hands out a strdup copy because the caller frees
// it through PQfreemem, whose fallback is free.
QMX_PQ(PGconn *,
       PQconnectdbParams,
       (const char *const *keywords, const char *const *values, int expand_dbname),
       (keywords, values, expand_dbname),
       return nullptr)
QMX_PQ(void, PQfinish, (PGconn * conn), (conn), return )
QMX_PQ(void, PQreset, (PGconn * conn), (conn), return )
QMX_PQ(ConnStatusType, PQstatus, (const PGconn *conn), (conn), return CONNECTION_BAD)
QMX_PQ(char *,
       PQerrorMessage,
       (const PGconn *conn),
       (conn),
       return const_cast<char *>(library().error.c_str()))
QMX_PQ(char *, PQhost, (const PGconn *conn), (conn), return nullptr)
QMX_PQ(char *, PQport, (const PGconn *conn), (conn), return nullptr)
QMX_PQ(char *, PQdb, (const PGconn *conn), (conn), return nullptr)
QMX_PQ(PQnoticeProcessor,
       PQsetNoticeProcessor,
       (PGconn * conn, PQnoticeProcessor proc, void *arg),
       (conn, proc, arg),
       return nullptr)
QMX_PQ(PQconninfoOption *,
       PQconninfoParse,
       (const char *conninfo, char **errmsg),
       (conninfo, errmsg),
       if (errmsg) *errmsg = ::strdup(library().error.c_str());
       return nullptr)
QMX_PQ(void, PQconninfoFree, (PQconninfoOption * connOptions), (connOptions), return )
QMX_PQ(void, PQfreemem, (void *ptr), (ptr), std::free(ptr))
QMX_PQ(PGresult *, PQexec, (PGconn * conn, const char *query), (conn, query), return nullptr)
QMX_PQ(PGresult *,
       PQprepare,
       (PGconn * conn, const char *stmtName, const char *query, int nParams, const Oid *paramTypes),
       (conn, stmtName, query, nParams, paramTypes),
       return nullptr)
QMX_PQ(PGresult *,
       PQexecPrepared,
       (PGconn * conn,
        const char *stmtName,
        int nParams,
        const char *const *paramValues,
        const int *paramLengths,
        const int *paramFormats,
        int resultFormat),
       (conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat),
       return nullptr)
QMX_PQ(int,
       PQsendQueryPrepared,
       (PGconn * conn,
        const char *stmtName,
        int nParams,
        const char *const *paramValues,
        const int *paramLengths,
        const int *paramFormats,
        int resultFormat),
       (conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat),
       return 0)
QMX_PQ(int, PQsetSingleRowMode, (PGconn * conn), (conn), return 0)
QMX_PQ(PGresult *, PQgetResult, (PGconn * conn), (conn), return nullptr)
QMX_PQ(PGcancel *, PQgetCancel, (PGconn * conn), (conn), return nullptr)
QMX_PQ(int,
       PQcancel,
       (PGcancel * cancel, char *errbuf, int errbufsize),
       (cancel, errbuf, errbufsize),
       return 0)
QMX_PQ(void, PQfreeCancel, (PGcancel * cancel), (cancel), return )
QMX_PQ(
    PGresult *, PQdescribePrepared, (PGconn * conn, const char *stmt), (conn, stmt), return nullptr)
QMX_PQ(ExecStatusType, PQresultStatus, (const PGresult *res), (res), return PGRES_FATAL_ERROR)
QMX_PQ(char *,
       PQresultErrorField,
       (const PGresult *res, int fieldcode),
       (res, fieldcode),
       return nullptr)
QMX_PQ(void, PQclear, (PGresult * res), (res), return )
QMX_PQ(int, PQntuples, (const PGresult *res), (res), return 0)
QMX_PQ(int, PQnfields, (const PGresult *res), (res), return 0)
QMX_PQ(char *, PQfname, (const PGresult *res, int field_num), (res, field_num), return nullptr)
QMX_PQ(Oid, PQftype, (const PGresult *res, int field_num), (res, field_num), return 0)
QMX_PQ(char *,
       PQgetvalue,
       (const PGresult *res, int tup_num, int field_num),
       (res, tup_num, field_num),
       return nullptr)
QMX_PQ(int,
       PQgetlength,
       (const PGresult *res, int tup_num, int field_num),
       (res, tup_num, field_num),
       return 0)
QMX_PQ(int,
       PQgetisnull,
       (const PGresult *res, int tup_num, int field_num),
       (res, tup_num, field_num),
       return 1)
QMX_PQ(char *, PQcmdStatus, (PGresult * res), (res), return nullptr)
QMX_PQ(char *, PQcmdTuples, (PGresult * res), (res), return nullptr)
