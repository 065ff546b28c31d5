// Checks that a running stand-in with the fixture loaded answers through
// unixODBC and psqlODBC the way the program will ask: the logon string with
// its blank after "UID=", the transfer's unquoted names, amounts as plain
// decimal text, the catalog listings of the user's schema, and ALL_SOURCE.
//
// Environment: TAVOVL_STANDIN_DIR (required), TAVOVL_STANDIN_PASSWORD
// (default "tavodemo").

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

int failures = 0;

void check(bool ok, const std::string &what)
{
    if (!ok) {
        ++failures;
        std::cerr << "FAIL: " << what << '\n';
    }
}

std::string diagnostic(SQLSMALLINT type, SQLHANDLE handle)
{
    SQLCHAR state[6] = {};
    SQLCHAR text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &len)))
        return std::string(reinterpret_cast<char *>(state)) + " " + reinterpret_cast<char *>(text);
    return "no diagnostic";
}

using Row = std::vector<std::optional<std::string>>;

// Reads every row of the statement's result as text; Null as nullopt.
std::vector<Row> fetchAll(SQLHSTMT st)
{
    std::vector<Row> rows;
    SQLSMALLINT columns = 0;
    SQLNumResultCols(st, &columns);
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        Row row;
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
            char buf[4096];
            SQLLEN ind = 0;
            SQLGetData(st, c, SQL_C_CHAR, buf, sizeof buf, &ind);
            row.push_back(ind == SQL_NULL_DATA ? std::nullopt : std::optional<std::string>(buf));
        }
        rows.push_back(std::move(row));
    }
    SQLCloseCursor(st);
    return rows;
}

class Connection {
public:
    explicit Connection(const std::string &connect)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        auto *text = reinterpret_cast<SQLCHAR *>(const_cast<char *>(connect.c_str()));
        open_ = SQL_SUCCEEDED(SQLDriverConnect(dbc_, nullptr, text, SQL_NTS, nullptr, 0, nullptr,
                                               SQL_DRIVER_NOPROMPT));
        if (!open_)
            error_ = diagnostic(SQL_HANDLE_DBC, dbc_);
        else
            SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st_);
    }
    ~Connection()
    {
        if (st_)
            SQLFreeHandle(SQL_HANDLE_STMT, st_);
        if (open_)
            SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    bool open() const { return open_; }
    const std::string &error() const { return error_; }

    // Runs sql with the given texts bound to its markers, in order.
    std::vector<Row> query(const std::string &sql, const std::vector<std::string> &params = {})
    {
        std::vector<SQLLEN> lengths(params.size(), SQL_NTS);
        for (SQLUSMALLINT i = 0; i < params.size(); ++i)
            SQLBindParameter(st_, i + 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                             params[i].size(), 0, const_cast<char *>(params[i].c_str()), 0,
                             &lengths[i]);
        auto *text = reinterpret_cast<SQLCHAR *>(const_cast<char *>(sql.c_str()));
        if (!SQL_SUCCEEDED(SQLExecDirect(st_, text, SQL_NTS))) {
            check(false, sql + ": " + diagnostic(SQL_HANDLE_STMT, st_));
            SQLFreeStmt(st_, SQL_RESET_PARAMS);
            return {};
        }
        SQLFreeStmt(st_, SQL_RESET_PARAMS);
        return fetchAll(st_);
    }

    std::set<std::string> tables(const std::string &schema, const std::string &type)
    {
        auto *s = reinterpret_cast<SQLCHAR *>(const_cast<char *>(schema.c_str()));
        auto *t = reinterpret_cast<SQLCHAR *>(const_cast<char *>(type.c_str()));
        std::set<std::string> names;
        if (!SQL_SUCCEEDED(SQLTables(st_, nullptr, 0, s, SQL_NTS, nullptr, 0, t, SQL_NTS))) {
            check(false, "SQLTables: " + diagnostic(SQL_HANDLE_STMT, st_));
            return names;
        }
        for (const auto &row : fetchAll(st_))
            names.insert(row.at(2).value_or(""));
        return names;
    }

    std::set<std::string> procedures(const std::string &schema)
    {
        auto *s = reinterpret_cast<SQLCHAR *>(const_cast<char *>(schema.c_str()));
        std::set<std::string> names;
        if (!SQL_SUCCEEDED(SQLProcedures(st_, nullptr, 0, s, SQL_NTS, nullptr, 0))) {
            check(false, "SQLProcedures: " + diagnostic(SQL_HANDLE_STMT, st_));
            return names;
        }
        for (const auto &row : fetchAll(st_))
            names.insert(row.at(2).value_or(""));
        return names;
    }

private:
    SQLHENV env_ = SQL_NULL_HANDLE;
    SQLHDBC dbc_ = SQL_NULL_HANDLE;
    SQLHSTMT st_ = SQL_NULL_HANDLE;
    bool open_ = false;
    std::string error_;
};

std::string env(const char *name, const char *fallback)
{
    const char *v = std::getenv(name);
    return v && *v ? v : fallback;
}

std::string logon(const std::string &user, const std::string &password, const std::string &server)
{
    return "UID= " + user + ";PWD=" + password + ";DRIVER={Microsoft ODBC For Oracle};SERVER=" +
           server + ";";
}

} // namespace

int main()
{
    const std::string dir = env("TAVOVL_STANDIN_DIR", "");
    if (dir.empty()) {
        std::cerr << "TAVOVL_STANDIN_DIR is not set\n";
        return 2;
    }
    setenv("ODBCSYSINI", (dir + "/odbc").c_str(), 1);
    const std::string socket = dir + "/socket";
    const std::string user = "tavo";

    {
        Connection wrong(logon(user, "not-the-password", socket));
        check(!wrong.open(), "a wrong password is refused");
    }

    Connection db(logon(user, env("TAVOVL_STANDIN_PASSWORD", "tavodemo"), socket));
    if (!db.open()) {
        std::cerr << "FAIL: logon: " << db.error() << '\n';
        return 1;
    }

    // The transfer's school query, verbatim: operational schools with their
    // village, both blocks and name.
    auto schools = db.query(
        "SELECT  ED.blkname,CD.blkname,v.vilname, m.SCHCD, s.SCHNAME, m.schmgt,  m.schcat,"
        "m.schtype, m.schstatus, m.rururb,  m.lowclass, m.highclass,  (m.tchsanct_pr) as "
        "Sanct_Pry, m.tchsan, m.tchsanct_sec, m.tchsanct_hsec, m.tchpos, m.parapos, "
        "m.tchregu_upr, m.tchpara_upr, m.tchposn_sec, m.paraposn_sec, m.tchposn_hsec, "
        "m.paraposn_hsec FROM ZODEZ_village v, ZODEZ_edublock ed, ZODEZ_block cd, ZODEZ_MASTER "
        "M, ZODEZ_SCHOOL S WHERE m.schstatus=0 and v.vilcd=m.vilcd and ed.blkcd=m.edublkcd and "
        "cd.blkcd=m.blkcd and s.schcd= m.schcd");
    check(schools.size() == 9, "school query returns the nine transferable schools");

    auto name = db.query("select schname from ZODEZ_SCHOOL where schcd = ?", {"01010100'02"});
    check(name.size() == 1 && name[0][0] == "St. Mary's Convent School",
          "a school code with an apostrophe finds its school");

    auto grants = db.query("select conti_r, conti_e, tlm_r, tlm_e from ZODEZ_MASTER where schcd = ?",
                           {"01010100101"});
    check(grants.size() == 1 && grants[0][0] == "2500" && grants[0][1] == "1250.5" &&
              grants[0][2] == "1234567.25" && grants[0][3] == "500",
          "amounts come as plain decimal text");

    auto odd = db.query("select count(*) from \"odd \"\"name\"\" table\"");
    check(odd.size() == 1 && odd[0][0] == "3", "the table with a quoted name has three rows");

    const std::string source =
        "select TEXT from ALL_SOURCE where OWNER = ? and TYPE = 'PROCEDURE' and NAME = ?";
    auto lines = db.query(source, {user, "close_school"});
    check(lines.size() == 8 && lines.front()[0] == "BEGIN" && lines.back()[0] == "END",
          "ALL_SOURCE holds the eight lines of close_school");
    check(db.query(source, {user, "school_level"}).empty(),
          "a function has no PROCEDURE lines in ALL_SOURCE");

    // Other tests may add tables of their own meanwhile: the stand-in's are there at least.
    auto tables = db.tables(user, "TABLE");
    check(tables.size() >= 19, "the schema lists its 19 tables");
    check(tables.count("zodez_master") && tables.count("odd \"name\" table"),
          "the table listing names zodez_master and the quoted table as stored");
    auto views = db.tables(user, "VIEW");
    check(views.count("all_source") && views.count("school_overview"),
          "the schema lists its two views");
    check(db.procedures(user) ==
              std::set<std::string>{"close_school", "reset_school_grants", "school_level"},
          "the procedure listing names the schema's routines");

    if (failures == 0)
        std::cout << "stand-in answers as expected\n";
    return failures == 0 ? 0 : 1;
}
