#!/bin/bash
# Source stand-in: a private PostgreSQL cluster reached through psqlODBC under
# the driver name of the source database's ODBC driver.
#
#   standin.sh start  [--dir DIR] [--user ID] [--fixture | --cases | --schools N [--seed S]]
#   standin.sh load   [--dir DIR] [--user ID] (--fixture | --cases | --schools N [--seed S])
#                     [--add NAME]...
#   standin.sh store  [--dir DIR] [--empty]
#   standin.sh status [--dir DIR]
#   standin.sh stop   [--dir DIR] [--remove]
#   standin.sh role   [--dir DIR] --name ROLE   (its password on standard input)
#
# The login password comes from TAVOVL_STANDIN_PASSWORD (demo default
# "tavodemo"); it is fed to the server through a pipe, never a command line.
# The store's role has its own password, TAVOVL_STORE_PASSWORD (default
# "tavostore"), which the store's clients read from DIR/store/pgpass.

set -euo pipefail

# Connection settings of the caller must not redirect our own psql calls.
unset "${!PG@}"

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)
readonly HERE
readonly PGBIN=${TAVOVL_PGBIN:-/usr/lib/postgresql/15/bin}
readonly DRIVER_NAME='Microsoft ODBC For Oracle'
readonly MARKER=.tavovl-standin
# The shared store: a database of its own on the same cluster, with a role of its own.
readonly STORE_ROLE=tavovl_store
readonly STORE_DRIVER_NAME='PostgreSQL Unicode'
readonly SQLITE_DRIVER_NAME='SQLite3'

die() { echo "standin: $*" >&2; exit 1; }
note() { echo "standin: $*" >&2; }

usage() {
    sed -n '5,11p' "${BASH_SOURCE[0]}" | sed 's/^# *//' >&2
    exit 2
}

# --- arguments ---------------------------------------------------------------

cmd=${1:-}
[[ -n $cmd ]] || usage
shift
dir=${TMPDIR:-/tmp}/tavovl-standin
user=
dataset=
schools=
seed=1
remove=0
role_name=
empty=0
additions=()
while (($#)); do
    case $1 in
        --dir) dir=${2:?--dir needs a folder}; shift 2 ;;
        --user) user=${2:?--user needs a user ID}; shift 2 ;;
        --fixture) dataset=fixture; shift ;;
        --cases) dataset=cases; shift ;;
        --schools) dataset=generated; schools=${2:?--schools needs a number}; shift 2 ;;
        --seed) seed=${2:?--seed needs a number}; shift 2 ;;
        --remove) remove=1; shift ;;
        --name) role_name=${2:?--name needs a role name}; shift 2 ;;
        --empty) empty=1; shift ;;
        --add) additions+=("${2:?--add needs a name}"); shift 2 ;;
        -h|--help) usage ;;
        *) die "unknown argument: $1" ;;
    esac
done

if [[ $dataset == generated ]]; then
    if ! [[ $schools =~ ^[0-9]{1,7}$ ]] || ((10#$schools < 1 || 10#$schools > 1000000)); then
        die "--schools wants a whole number from 1 to 1000000"
    fi
    schools=$((10#$schools))
    [[ $seed =~ ^[0-9]{1,18}$ ]] || die "--seed wants a whole number from 0 to 999999999999999999"
    seed=$((10#$seed))
fi
if [[ -n $user ]]; then
    # The user ID becomes a role and a schema name and is typed into a
    # connection string: plain identifiers only.
    [[ $user =~ ^[A-Za-z_][A-Za-z0-9_]{0,62}$ ]] || die "--user wants letters, digits and _ only"
fi

dir=$(realpath -m -- "$dir")

# --- running as the cluster's owner ------------------------------------------

# PostgreSQL refuses to run as root; root hands the cluster to the postgres
# system user. Everybody else runs it as themselves.
if ((EUID == 0)); then
    os_user=postgres
    id -u "$os_user" >/dev/null 2>&1 || die "running as root needs the system user $os_user"
    as_owner() { (cd / && runuser -u "$os_user" -- "$@"); }
else
    os_user=$(id -un)
    as_owner() { "$@"; }
fi
superuser=$os_user

data_dir() { readlink -f -- "$dir/data" 2>/dev/null || echo "$dir/data"; }
socket_dir() { readlink -f -- "$dir/socket" 2>/dev/null || echo "$dir/socket"; }

is_running() {
    [[ -f $(data_dir)/PG_VERSION ]] || return 1
    as_owner "$PGBIN/pg_ctl" status -D "$(data_dir)" >/dev/null 2>&1
}

# psql as the cluster's superuser over the private socket; SQL on stdin.
admin_psql() {
    local db=$1
    shift
    PGOPTIONS='-c client_min_messages=warning' \
        as_owner "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$(socket_dir)" -U "$superuser" -d "$db" "$@"
}

recorded_user() {
    local u=
    [[ -f $dir/user ]] && u=$(<"$dir/user")
    echo "${user:-${u:-tavo}}"
}

# --- cluster set-up ----------------------------------------------------------

# Folders the cluster owner must reach. When the owner cannot traverse DIR
# (a build tree under /root, say), the cluster lives in a private folder under
# /tmp instead and DIR/data, DIR/socket are symbolic links to it.
prepare_dirs() {
    mkdir -p -- "$dir"
    touch -- "$dir/$MARKER"
    # A private folder under /tmp may have been cleaned away meanwhile.
    if [[ -L $dir/data && ! -e $dir/data ]]; then
        rm -f -- "$dir/data" "$dir/socket"
    fi
    [[ -e $dir/data ]] && return 0

    local base=$dir
    if ((EUID == 0)) && ! as_owner test -x "$dir"; then
        base=$(mktemp -d /tmp/tavovl-standin-pg.XXXXXX)
        chmod 0755 "$base"
        mkdir -m 0700 "$base/data"
        mkdir -m 0755 "$base/socket"
        ln -s "$base/data" "$dir/data"
        ln -s "$base/socket" "$dir/socket"
        note "cluster kept in $base ($os_user cannot reach $dir)"
    else
        mkdir -m 0700 -- "$dir/data"
        mkdir -p -- "$dir/socket"
        chmod 0755 -- "$dir/socket"
    fi
    if ((EUID == 0)); then
        chown "$os_user:" "$(data_dir)" "$(socket_dir)"
    fi
}

init_cluster() {
    [[ -f $(data_dir)/PG_VERSION ]] && return 0
    local out
    out=$(as_owner "$PGBIN/initdb" -D "$(data_dir)" -U "$superuser" --auth=peer \
          --encoding=UTF8 --no-locale 2>&1) || { echo "$out" >&2; die "initdb failed"; }
    echo "include_if_exists = 'standin.conf'" >>"$(data_dir)/postgresql.conf"
}

conf_quote() { printf "'%s'" "${1//\'/\'\'}"; }

# Written at every start, so that a moved socket folder or a changed owner is
# picked up; the cluster is listening on its unix socket only.
write_server_conf() {
    local data
    data=$(data_dir)
    cat >"$data/standin.conf" <<EOF
listen_addresses = ''
port = 5432
unix_socket_directories = $(conf_quote "$(socket_dir)")
unix_socket_permissions = 0777
password_encryption = 'scram-sha-256'
# Throw-away data: bulk loads need no archive-grade WAL.
wal_level = minimal
max_wal_senders = 0
logging_collector = off
EOF
    cat >"$data/pg_hba.conf" <<EOF
# The cluster owner administers through peer authentication; every other
# role logs in with its password.
local all "${superuser//\"/\"\"}" peer
local all all scram-sha-256
EOF
    if ((EUID == 0)); then
        chown "$os_user:" "$data/standin.conf" "$data/pg_hba.conf"
    fi
}

start_cluster() {
    if is_running; then
        as_owner "$PGBIN/pg_ctl" reload -D "$(data_dir)" >/dev/null
        return 0
    fi
    as_owner "$PGBIN/pg_ctl" start -D "$(data_dir)" -l "$(data_dir)/server.log" -w -t 60 >/dev/null \
        || { tail -n 20 "$(data_dir)/server.log" >&2 || true; die "the cluster did not start"; }
}

sql_literal() { printf "'%s'" "${1//\'/\'\'}"; }

# SQL for a login role named exactly :role (any characters), a database of the
# same name owned by it, and its password. Test binaries running side by side
# may ask for the same role: an advisory lock makes them take turns.
login_role_sql() {
    local password=$1
    [[ -n $password ]] || die "a login role needs a password"
    cat <<'EOF'
SELECT pg_advisory_lock(74158265) \gset
SELECT format('CREATE ROLE %I LOGIN', :'role')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'role') \gexec
SELECT format('CREATE DATABASE %I OWNER %I', :'role', :'role')
 WHERE NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'role') \gexec
SET log_statement = 'none';
SET log_min_error_statement = 'panic';
SET log_min_duration_statement = -1;
EOF
    # printf is a shell builtin: the password goes down the pipe only.
    printf 'ALTER ROLE :"role" LOGIN PASSWORD %s;\n' "$(sql_literal "$password")"
    printf 'SELECT pg_advisory_unlock(74158265) \\gset\n'
}

# Role " ID", its database, its schema ID and its password. The leading blank
# is what psqlODBC keeps of "UID= ID".
ensure_role() {
    local id=$1 role=" $1"
    {
        login_role_sql "${TAVOVL_STANDIN_PASSWORD:-tavodemo}"
        printf 'ALTER ROLE :"role" SET search_path TO :"schema";\n'
    } | admin_psql postgres -v role="$role" -v schema="$id"
}

schema_sum() { sha256sum "$HERE/schema.sql" | cut -d' ' -f1; }

# (Re)creates the schema when schema.sql changed since it was loaded; answers
# 0 when it did so (the data must then be loaded).
ensure_schema() {
    local id=$1 role=" $1" have want
    want=$(schema_sum)
    have=$(admin_psql "$role" -At -v schema="$id" <<'EOF'
SELECT coalesce(obj_description(oid, 'pg_namespace'), '')
  FROM pg_namespace WHERE nspname = :'schema';
EOF
)
    [[ $have == "standin schema $want" ]] && return 1
    {
        cat <<'EOF'
DROP SCHEMA IF EXISTS :"schema" CASCADE;
CREATE SCHEMA :"schema" AUTHORIZATION :"role";
SET ROLE :"role";
SET search_path TO :"schema";
EOF
        cat "$HERE/schema.sql"
        printf "COMMENT ON SCHEMA :\"schema\" IS 'standin schema %s';\n" "$want"
    } | admin_psql "$role" -1 -v role="$role" -v schema="$id"
    return 0
}

load_data() {
    local id=$1 role=" $1" files
    case $dataset in
        fixture) files=("$HERE/fixture.sql") ;;
        cases) files=("$HERE/fixture.sql" "$HERE/cases.sql") ;;
        generated) files=("$HERE/generate.sql") ;;
        *) die "no data set chosen" ;;
    esac
    local name
    for name in ${additions[@]+"${additions[@]}"}; do
        [[ $name =~ ^[a-z]+$ && -f $HERE/$name.sql ]] || die "--add wants the name of a file NAME.sql here"
        files+=("$HERE/$name.sql")
    done
    {
        cat <<'EOF'
SET ROLE :"role";
SET search_path TO :"schema";
EOF
        cat "$HERE/reset.sql" "${files[@]}"
        printf 'RESET ROLE;\nANALYZE;\n'
    } | admin_psql "$role" -1 -v role="$role" -v schema="$id" \
            -v schools="${schools:-0}" -v seed="$seed"
}

find_driver() {
    local f
    for f in "${TAVOVL_PSQLODBC:-}" /usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so \
             /usr/lib/*/odbc/psqlodbcw.so /usr/lib64/psqlodbcw.so /usr/lib/psqlodbcw.so \
             /usr/local/lib/psqlodbcw.so; do
        [[ -n $f && -f $f ]] && { echo "$f"; return 0; }
    done
    die "psqlODBC's Unicode driver psqlodbcw.so not found (set TAVOVL_PSQLODBC)"
}

write_odbc_conf() {
    local driver
    driver=$(find_driver)
    mkdir -p -- "$dir/odbc"
    cat >"$dir/odbc/odbcinst.ini" <<EOF
[$DRIVER_NAME]
Description = PostgreSQL (psqlODBC, Unicode) standing in for the source database
Driver = $driver

[$STORE_DRIVER_NAME]
Description = PostgreSQL (psqlODBC, Unicode) for a store on the stand-in's cluster
Driver = $driver
EOF
    local sqlite
    if sqlite=$(find_sqlite_driver); then
        cat >>"$dir/odbc/odbcinst.ini" <<EOF

[$SQLITE_DRIVER_NAME]
Description = SQLite 3 through ODBC, for a store in a file
Driver = $sqlite
EOF
    fi
    : >"$dir/odbc/odbc.ini"
}

find_sqlite_driver() {
    local f
    for f in /usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so /usr/lib/*/odbc/libsqlite3odbc.so \
             /usr/lib64/libsqlite3odbc.so /usr/local/lib/libsqlite3odbc.so; do
        [[ -f $f ]] && { echo "$f"; return 0; }
    done
    return 1
}

check_socket_path() {
    local p="$dir/socket/.s.PGSQL.5432"
    ((${#p} <= 107)) || die "$dir is too deep for a unix socket path (${#p} > 107 characters)"
}

# --- commands ----------------------------------------------------------------

cmd_start() {
    local id
    id=$(recorded_user)
    check_socket_path
    prepare_dirs
    init_cluster
    write_server_conf
    start_cluster
    ensure_role "$id"
    if ensure_schema "$id"; then
        dataset=${dataset:-fixture}
    fi
    [[ -n $dataset ]] && load_data "$id"
    echo "$id" >"$dir/user"
    write_odbc_conf
    printf 'User ID  : %s\n' "$id"
    printf 'Password : %s\n' "${TAVOVL_STANDIN_PASSWORD:-tavodemo}"
    printf 'Database : %s\n' "$dir/socket"
    printf 'ODBCSYSINI=%s\n' "$dir/odbc"
}

cmd_load() {
    [[ -n $dataset ]] || die "load needs --fixture, --cases or --schools N"
    is_running || die "no stand-in is running in $dir (use start)"
    local id
    id=$(recorded_user)
    ensure_role "$id"
    ensure_schema "$id" || true
    load_data "$id"
}

# A further login role, for tests of unusual user IDs and passwords.
cmd_role() {
    [[ -n $role_name ]] || die "role needs --name ROLE"
    is_running || die "no stand-in is running in $dir (use start)"
    local password=
    IFS= read -r password || true
    login_role_sql "$password" | admin_psql postgres -v role="$role_name"
}

# The store's role and its database (with --empty: without tables), the data
# source TAVOVL naming them in DIR/store/odbc.ini (for ODBCINI), and the role's
# password in DIR/store/pgpass (for PGPASSFILE). The data source holds no password.
cmd_store() {
    is_running || die "no stand-in is running in $dir (use start)"
    local password=${TAVOVL_STORE_PASSWORD:-tavostore}
    [[ -n $password ]] || die "TAVOVL_STORE_PASSWORD is empty"
    [[ $password != *[:\\]* ]] || die "TAVOVL_STORE_PASSWORD may not hold ':' or a backslash"
    login_role_sql "$password" | admin_psql postgres -v role="$STORE_ROLE"
    if ((empty)); then
        echo 'DROP TABLE IF EXISTS master, enrolment, teachers;' | admin_psql "$STORE_ROLE"
    fi
    [[ -f $dir/odbc/odbcinst.ini ]] || die "no driver registration in $dir/odbc (use start)"
    mkdir -p -- "$dir/store"
    cat >"$dir/store/odbc.ini" <<EOF
[TAVOVL]
Description = The shared store on the stand-in's cluster
Driver      = $STORE_DRIVER_NAME
Servername  = $(socket_dir)
Database    = $STORE_ROLE
Username    = $STORE_ROLE
EOF
    (umask 077 && printf '*:*:%s:%s:%s\n' "$STORE_ROLE" "$STORE_ROLE" "$password" >"$dir/store/pgpass")
    printf 'ODBCSYSINI=%s\n' "$dir/odbc"
    printf 'ODBCINI=%s\n' "$dir/store/odbc.ini"
    printf 'PGPASSFILE=%s\n' "$dir/store/pgpass"
}

cmd_status() {
    if is_running; then
        printf 'Status   : running\n'
        printf 'User ID  : %s\n' "$(recorded_user)"
        printf 'Database : %s\n' "$dir/socket"
        printf 'ODBCSYSINI=%s\n' "$dir/odbc"
    else
        printf 'Status   : stopped\n'
        return 3
    fi
}

cmd_stop() {
    if is_running; then
        as_owner "$PGBIN/pg_ctl" stop -D "$(data_dir)" -m fast -w -t 60 >/dev/null
    fi
    ((remove)) || return 0
    [[ -e $dir ]] || return 0
    [[ -e $dir/$MARKER ]] || die "$dir was not made by standin.sh; not removing it"
    local link target
    for link in "$dir/data" "$dir/socket"; do
        if [[ -L $link ]]; then
            target=$(readlink -f -- "$link")
            rm -rf -- "$target"
            rmdir -- "$(dirname -- "$target")" 2>/dev/null || true
        fi
    done
    rm -rf -- "$dir"
}

case $cmd in
    start) cmd_start ;;
    load) cmd_load ;;
    store) cmd_store ;;
    status) cmd_status ;;
    stop) cmd_stop ;;
    role) cmd_role ;;
    *) usage ;;
esac
