#!/usr/bin/env bash
# Times the whole conversion of generated OFX and QIF statements (50k, 100k, 200k transactions) against a
# naive line scan of the same file, and for reference against Debian's ofx2qif on smaller files.
# Usage: bench/readers.sh [BUILD_DIR]   (a Release build with bench_text_convert; default build-bench)
# Each figure is the best of three runs: CPU seconds (user + system), wall seconds, peak resident MB.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
convert="$build/bench/bench_text_convert"
[ -x "$convert" ] || { echo "build $convert first (cmake --build $build --target bench_text_convert)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The baseline: read every line and count the amount lines, keeping nothing.
cat > "$work/scan.py" <<'PY'
import sys
n = 0
with open(sys.argv[1], encoding="latin-1") as f:
    for line in f:
        if line.lstrip().startswith(sys.argv[2]):
            n += 1
print(n)
PY

# best "cpu wall rss" of three runs of a command
best() {
    local result=""
    for _ in 1 2 3; do
        /usr/bin/time -f "%U %S %e %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
        read -r user sys wall rss <"$work/time"
        local line
        line=$(awk -v u="$user" -v s="$sys" -v w="$wall" -v r="$rss" 'BEGIN { printf "%.2f %.2f %d", u + s, w, r / 1024 }')
        if [ -z "$result" ] || awk -v a="$line" -v b="$result" 'BEGIN { split(a, x); split(b, y); exit !(x[1] < y[1]) }'; then
            result=$line
        fi
    done
    echo "$result"
}

printf "%-10s %8s %6s | %-22s | %-22s | %s\n" "input" "count" "MB" "conversion cpu/wall/MB" "line scan cpu/wall/MB" \
    "ratio (cpu, wall)"
for kind in ofx qif; do
    marker="<TRNAMT>"
    [ "$kind" = qif ] && marker="^"
    for n in 50000 100000 200000; do
        file="$work/t$n.$kind"
        python3 bench/make_statements.py "$kind" "$n" "$file"
        size=$(($(stat -c %s "$file") / 1048576))
        read -r cc cw cm <<<"$(best "$convert" "$file" "$work/out.qif")"
        read -r sc sw sm <<<"$(best python3 "$work/scan.py" "$file" "$marker")"
        ratio=$(awk -v a="$cc" -v b="$sc" -v c="$cw" -v d="$sw" 'BEGIN { printf "%.2f, %.2f", a / b, c / d }')
        printf "%-10s %8d %6d | %6.2f %6.2f %7d | %6.2f %6.2f %7d | %s\n" "$kind" "$n" "$size" "$cc" "$cw" "$cm" \
            "$sc" "$sw" "$sm" "$ratio"
    done
done

if command -v ofx2qif >/dev/null; then
    echo
    printf "%-10s %8s | %-22s | %s\n" "reference" "count" "ofx2qif cpu/wall/MB" "conversion cpu/wall/MB"
    for n in 10000 20000; do
        file="$work/r$n.ofx"
        python3 bench/make_statements.py ofx "$n" "$file"
        read -r oc ow om <<<"$(best sh -c "ofx2qif '$file' >'$work/ref.qif' 2>/dev/null")"
        read -r cc cw cm <<<"$(best "$convert" "$file" "$work/out.qif")"
        printf "%-10s %8d | %6.2f %6.2f %7d | %6.2f %6.2f %7d\n" "ofx" "$n" "$oc" "$ow" "$om" "$cc" "$cw" "$cm"
    done
fi
