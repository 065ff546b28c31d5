#!/bin/bash
# Prints the include arrows between the program's library folders (each folder with a
# CMakeLists.txt; tests and benchmarks left out) as "from -> to (number of includes)".
# With --check it prints only the arrows that run upward, or sideways between two folders of
# one level, and fails when there is one. Usage: library-arrows.sh [--check] [CHECKOUT]
set -euo pipefail
check=false
if [ "${1:-}" = --check ]; then
    check=true
    shift
fi
cd "${1:-$(dirname "$0")/..}"

# The levels, lowest first: a folder may include from lower levels only.
levels='util
files fonts database widgets
source store report
transfer export browser reportcard
transfer/ui export/ui browser/ui reportcard/ui
shell
app'

targets=$(find . -name CMakeLists.txt -not -path './build*' -not -path './tests*' \
    -not -path './bench*' -not -path './CMakeLists.txt' -printf '%h\n' | sed 's|^\./||' | sort)
# Every file belongs to the nearest folder above it that has a CMakeLists.txt.
arrows=$(find $targets -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -zu |
    xargs -0 grep -HoE '^#include "[A-Za-z_/]+\.h"' |
    sed -E 's|^(.*)/[^/]+:#include "(.*)"$|\1 \2|' |
    awk -v targets="$targets" '
        BEGIN { n = split(targets, t, "\n") }
        function owner(path,   i, best) {
            best = ""
            for (i = 1; i <= n; i++)
                if (index(path "/", t[i] "/") == 1 && length(t[i]) > length(best)) best = t[i]
            return best
        }
        { from = owner($1); to = owner($2); if (to != "" && to != from) count[from " -> " to]++ }
        END { for (k in count) printf "%s (%d)\n", k, count[k] }' | sort)

if ! $check; then
    echo "$arrows"
    exit 0
fi
echo "$arrows" | awk -v levels="$levels" '
    BEGIN {
        n = split(levels, line, "\n")
        for (i = 1; i <= n; i++) { m = split(line[i], f, " "); for (j = 1; j <= m; j++) level[f[j]] = i }
    }
    NF {
        if (!($1 in level) || !($3 in level)) { print "no level for: " $0; bad = 1; next }
        if (level[$3] >= level[$1]) { print "upward: " $0; bad = 1 }
    }
    END { exit bad }'
