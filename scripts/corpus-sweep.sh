#!/usr/bin/env bash
# Converts every OFX, QFX, QBO and QIF file of a folder (and its subfolders) through the real program
# without a window, each with a fresh settings folder, and prints one line per file:
#   exit code, transactions written, and warnings: dates before 1900 or after next year, output lines whose
#   first letter is no QIF field of their record type, crashes and time-outs.
#   scripts/corpus-sweep.sh [FOLDER]        (default: tests/data/readers)
# The program is $QUORBLE when set, else build-asan/quorble, else build/quorble. $SWEEP_TIMEOUT (seconds,
# default 60) bounds each run. The last line sums up; the exit code is 1 when any file drew a warning.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-$root/tests/data/readers}"
program="${QUORBLE:-}"
if [ -z "$program" ]; then
    for candidate in "$root/build-asan/quorble" "$root/build/quorble"; do
        if [ -x "$candidate" ]; then
            program="$candidate"
            break
        fi
    done
fi
if [ -z "$program" ] || [ ! -x "$program" ]; then
    echo "corpus-sweep: no program; build the target quorble or set QUORBLE" >&2
    exit 2
fi
if [ ! -d "$folder" ]; then
    echo "corpus-sweep: no folder $folder" >&2
    exit 2
fi
limit="${SWEEP_TIMEOUT:-60}"
next_year=$(($(date -u +%Y) + 1))

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Reads a written QIF file (default target: dates as MM/DD'YYYY) and prints "count<TAB>warnings".
check_output() {
    awk -v nextyear="$next_year" '
        function warn(text) { if (!(text in seen)) { seen[text] = 1; warnings = warnings (warnings ? "; " : "") text } }
        {
            sub(/\r$/, "")
            if ($0 ~ /^!/) {
                header = toupper($0)
                if (header ~ /^!TYPE:SECURITY/) section = "security"
                else if (header ~ /^!TYPE:INVST/) section = "invst"
                else if (header ~ /^!TYPE:/) section = "register"
                else if (header == "!ACCOUNT") section = "account"
                else if (header == "!OPTION:AUTOSWITCH") section = "accountlist"
                else if (header == "!CLEAR:AUTOSWITCH") section = "none"
                else warn("unknown header " $0)
                next
            }
            if ($0 == "") { warn("empty line"); next }
            letter = substr($0, 1, 1)
            if (section == "register") allowed = "DTUMCNPALSEF$^"
            else if (section == "invst") allowed = "DNTUMCPALFYIQO$^"
            else if (section == "security") allowed = "NST^"
            else if (section == "account" || section == "accountlist") allowed = "NT^"
            else allowed = ""
            if (index(allowed, letter) == 0) warn("line \"" substr($0, 1, 20) "\" in " (section ? section : "no section"))
            if ((section == "register" || section == "invst") && letter == "^") count++
            if ((section == "register" || section == "invst") && letter == "D") {
                if (match($0, /[0-9][0-9][0-9][0-9]$/)) year = substr($0, RSTART, 4) + 0
                else if (match($0, /[0-9][0-9]$/)) year = 2000 + substr($0, RSTART, 2)
                else { warn("unreadable date " $0); next }
                if (year < 1900) warn("date before 1900: " substr($0, 2))
                else if (year > nextyear) warn("date after next year: " substr($0, 2))
            }
        }
        END { printf "%d\t%s\n", count, warnings }
    ' "$1"
}

files=0
warned=0
crashed=0
timedout=0
written=0
while IFS= read -r -d '' file; do
    files=$((files + 1))
    settings="$work/settings-$files"
    mkdir -p "$settings"
    out="$work/out-$files.qif"
    XDG_CONFIG_HOME="$settings" HOME="$settings" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
        timeout --kill-after=5 "$limit" "$program" "$file" "$out" >"$work/stdout" 2>"$work/stderr" </dev/null
    code=$?
    warnings=""
    count=0
    if [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
        warnings="TIME-OUT after ${limit}s"
        timedout=$((timedout + 1))
    elif [ "$code" -ge 128 ] || grep -q 'ERROR: AddressSanitizer\|runtime error:' "$work/stderr"; then
        warnings="CRASH ($(grep -m1 -o 'ERROR: AddressSanitizer: [a-z-]*\|runtime error: .*' "$work/stderr" || echo "signal $((code - 128))"))"
        crashed=$((crashed + 1))
    fi
    if [ -f "$out" ]; then
        IFS=$'\t' read -r count found < <(check_output "$out")
        [ -n "$found" ] && warnings="${warnings:+$warnings; }$found"
    fi
    # What the program itself warned about (dates it could not read) is worth a look too.
    if grep -q 'warning:' "$work/stderr"; then
        note="$(grep -m1 -o 'warning: .*' "$work/stderr" | sed 's/^warning: [^:]*: //')"
        warnings="${warnings:+$warnings; }program: $note"
    fi
    written=$((written + count))
    [ -n "$warnings" ] && warned=$((warned + 1))
    printf '%s\texit %d\t%d transactions%s\n' "${file#"$folder"/}" "$code" "$count" "${warnings:+	WARN: $warnings}"
    rm -f "$out"
done < <(find "$folder" -type f \( -iname '*.ofx' -o -iname '*.qfx' -o -iname '*.qbo' -o -iname '*.qif' \) -print0 | sort -z)

echo "summary: $files files, $written transactions written, $warned with warnings, $crashed crashes, $timedout time-outs"
[ "$warned" -eq 0 ]
