#!/usr/bin/env bash
# Times whole conversions of generated statements that look like real downloads (bench/make_statements.py:
# thousands of distinct payees, three accounts, mixed signs, five years of dates) against a naive line scan
# of the same file, in the same run:
#   1. OFX and QIF files of 50k, 100k and 200k transactions, with the rule tables as a load leaves them;
#   2. the 200k files again with 2,000 real rules of every star form in the settings;
#   3. OFX files of 2,000 and 8,000 statements of one transaction each (as many accounts);
#   4. for reference, the program itself against Debian's ofx2qif on 10k and 20k transactions.
# Usage: bench/readers.sh [BUILD_DIR]   (a Release build with bench_text_convert and quorble; default build-bench)
# Figures are CPU seconds (user + system), wall seconds and peak resident MB of the run with the least CPU
# time: of five runs alternating with the line scan, and of three alternating with ofx2qif.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
convert="$build/bench/bench_text_convert"
program="$build/quorble"
for binary in "$convert" "$program"; do
    [ -x "$binary" ] || { echo "build $binary first (cmake --build $build --target bench_text_convert quorble)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The baseline: read every line and count the amount lines, keeping nothing (the loop
# `for line in open(f): if line.startswith("<TRNAMT>"): n += 1`; "T" for QIF).
cat > "$work/scan.py" <<'PY'
import sys
n = 0
for line in open(sys.argv[1], encoding="latin-1"):
    if line.startswith(sys.argv[2]):
        n += 1
print(n)
PY

# "cpu wall rss" of one run of a command
measure() {
    /usr/bin/time -f "%U %S %e %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
    read -r user sys wall rss <"$work/time"
    awk -v u="$user" -v s="$sys" -v w="$wall" -v r="$rss" 'BEGIN { printf "%.2f %.2f %d\n", u + s, w, r / 1024 }'
}

# the line of least CPU time in a file of measure lines
fastest() { sort -n -k1,1 "$1" | head -1; }

ratio() { awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" 'BEGIN { printf "%.2f, %.2f", a / b, c / d }'; }

python3 bench/make_statements.py rules 2000 "$work/rules.ini"

# One row: kind, count, file, optional settings file.
compare() {
    local kind=$1 n=$2 file=$3 settings=${4:-} marker="<TRNAMT>"
    [ "$kind" = qif ] && marker="T"
    local size=$(($(stat -c %s "$file") / 1048576))
    # The two alternate, so that both meet the same load on a shared machine; the best of five counts.
    : >"$work/conversions"
    : >"$work/scans"
    for _ in 1 2 3 4 5; do
        # shellcheck disable=SC2086
        measure "$convert" "$file" "$work/out.qif" $settings >>"$work/conversions"
        measure python3 "$work/scan.py" "$file" "$marker" >>"$work/scans"
    done
    read -r cc cw cm <<<"$(fastest "$work/conversions")"
    read -r sc sw sm <<<"$(fastest "$work/scans")"
    printf "%-12s %8d %6d | %6.2f %6.2f %7d | %6.2f %6.2f %7d | %s\n" "$kind${settings:+ +rules}" "$n" "$size" \
        "$cc" "$cw" "$cm" "$sc" "$sw" "$sm" "$(ratio "$cc" "$sc" "$cw" "$sw")"
}

printf "%-12s %8s %6s | %-22s | %-22s | %s\n" "input" "count" "MB" "conversion cpu/wall/MB" "line scan cpu/wall/MB" \
    "ratio (cpu, wall)"
for kind in ofx qif; do
    for n in 50000 100000 200000; do
        python3 bench/make_statements.py "$kind" "$n" "$work/t$n.$kind"
        compare "$kind" "$n" "$work/t$n.$kind"
    done
    compare "$kind" 200000 "$work/t200000.$kind" "$work/rules.ini"
done
for n in 2000 8000; do
    python3 bench/make_statements.py ofx-accounts "$n" "$work/a$n.ofx"
    compare "ofx-accounts" "$n" "$work/a$n.ofx"
done
echo
echo "stages of the 200k files (seconds, resident MB):"
for kind in ofx qif; do
    "$convert" "$work/t200000.$kind" "$work/out.qif"
    "$convert" "$work/t200000.$kind" "$work/out.qif" "$work/rules.ini"
done

if command -v ofx2qif >/dev/null; then
    echo
    printf "%-12s %8s | %-22s | %-22s | %s\n" "reference" "count" "ofx2qif cpu/wall/MB" "quorble cpu/wall/MB" \
        "ratio (cpu, wall)"
    export XDG_CONFIG_HOME="$work/config"
    for n in 10000 20000; do
        file="$work/r$n.ofx"
        python3 bench/make_statements.py ofx "$n" "$file"
        : >"$work/references"
        : >"$work/conversions"
        for _ in 1 2 3; do
            measure sh -c "ofx2qif '$file' >'$work/ref.qif' 2>/dev/null" >>"$work/references"
            measure "$program" "$file" "$work/out.qif" >>"$work/conversions"
        done
        read -r oc ow om <<<"$(fastest "$work/references")"
        read -r cc cw cm <<<"$(fastest "$work/conversions")"
        printf "%-12s %8d | %6.2f %6.2f %7d | %6.2f %6.2f %7d | %s\n" "ofx" "$n" "$oc" "$ow" "$om" "$cc" "$cw" "$cm" \
            "$(ratio "$cc" "$oc" "$cw" "$ow")"
    done
fi
