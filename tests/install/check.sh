#!/usr/bin/env bash
# Quorble - checks of the installed desktop files with the tools of their own standards, one check a run:
#   check.sh desktop-entry | metainfo | mime | file-list | man-page | completion | settings-docs | versions
# Needs QUORBLE_SOURCE_DIR, QUORBLE_BUILD_DIR, QUORBLE_BINARY and QUORBLE_VERSION in the environment.
set -euo pipefail

src=$QUORBLE_SOURCE_DIR
build=$QUORBLE_BUILD_DIR
linux=$src/data/linux
app_id=com.example.quorble
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a validator; any complaint fails, even one it does not count as an error.
quiet_tool()
{
    local output
    if ! output=$("$@" 2>&1); then
        printf '%s\n' "$output" >&2
        fail "$1 rejected the file"
    fi
    if [ -n "$output" ] && ! grep -q '^✔ Validation was successful' <<<"$output"; then
        printf '%s\n' "$output" >&2
        fail "$1 complained"
    fi
}

check_desktop_entry()
{
    quiet_tool desktop-file-validate "$linux/$app_id.desktop"
    # The file manager hands the chosen files over; --open keeps a chosen QIF file from being taken as the output.
    grep -qx 'Exec=quorble --open %F' "$linux/$app_id.desktop" || fail "Exec does not pass the files with --open"
}

check_metainfo()
{
    quiet_tool appstreamcli validate --no-net "$linux/$app_id.metainfo.xml"
}

check_mime()
{
    xmllint --noout "$linux/$app_id.mime.xml"
    # Build a database from the system's definitions and ours, as update-mime-database does on installation.
    mkdir -p "$tmp/mime/packages"
    cp /usr/share/mime/packages/freedesktop.org.xml "$tmp/mime/packages/"
    cp "$linux/$app_id.mime.xml" "$tmp/mime/packages/$app_id.xml"
    local output
    output=$(XDG_DATA_DIRS="$tmp:/usr/share" update-mime-database "$tmp/mime" 2>&1) ||
        fail "update-mime-database failed: $output"
    [ -z "$output" ] || fail "update-mime-database complained: $output"
    grep -qx '50:application/x-ofx:\*\.ofx' "$tmp/mime/globs2" || fail "*.ofx is not application/x-ofx"
    grep -qx '50:application/vnd\.intu\.qfx:\*\.qfx' "$tmp/mime/globs2" || fail "*.qfx is not application/vnd.intu.qfx"
    grep -qx '50:application/vnd\.intu\.qbo:\*\.qbo' "$tmp/mime/globs2" || fail "*.qbo is not application/vnd.intu.qbo"
    grep -qx 'application/vnd\.intu\.qfx application/x-ofx' "$tmp/mime/subclasses" || fail "QFX is no kind of OFX"
    # Every type the desktop entry offers to open must be known to that database.
    local types type
    types=$(sed -n 's/^MimeType=//p' "$linux/$app_id.desktop" | tr ';' '\n')
    for type in $types; do
        grep -qx "$type" "$tmp/mime/types" || fail "the desktop entry names the unknown type $type"
    done
}

check_file_list()
{
    DESTDIR="$tmp/stage" cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
        { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
    (cd "$tmp/stage/usr" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/installed"
    # The language files are whatever data/lng holds.
    {
        grep -v '^#' "$src/tests/install/expected-files.txt"
        for lng in "$src"/data/lng/*.lng; do
            if [ -e "$lng" ]; then
                echo "share/quorble/languages/$(basename "$lng")"
            fi
        done
    } | LC_ALL=C sort >"$tmp/expected"
    diff -u "$tmp/expected" "$tmp/installed" || fail "the installed files differ from tests/install/expected-files.txt"
    [ -x "$tmp/stage/usr/bin/quorble" ] || fail "the program is not executable"
    "$tmp/stage/usr/bin/quorble" --version | grep -q "^Quorble $QUORBLE_VERSION" || fail "the installed program does not run"
}

check_man_page()
{
    local output
    output=$(groff -man -ww -z "$build/data/quorble.1" 2>&1) || fail "groff failed: $output"
    [ -z "$output" ] || fail "groff warned: $output"
    gzip -dc "$build/data/quorble.1.gz" | cmp -s - "$build/data/quorble.1" || fail "quorble.1.gz is stale"
}

# Runs the completion of one command line, given as the words bash would split it into and the cursor's word.
complete_words()
{
    local cword=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$cword
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_LINE=${COMP_LINE// = /=} # "=" is a word of its own but typed without blanks
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _quorble "$QUORBLE_BINARY" "${COMP_WORDS[cword]}" "${COMP_WORDS[cword - 1]}"
    printf '%s\n' "${COMPREPLY[@]}"
}

expect_completion()
{
    local expected=$1 actual
    shift
    actual=$(complete_words "$@")
    [ "$actual" = "$expected" ] || fail "completing '$*' gave '$actual', not '$expected'"
}

check_completion()
{
    # shellcheck disable=SC1091
    source /usr/share/bash-completion/bash_completion
    # shellcheck disable=SC1091
    source "$linux/quorble.bash-completion"
    # What an interactive shell has; compopt works only while readline completes.
    COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
    compopt() { :; }
    cd "$tmp"
    expect_completion '--list-targets' 1 quorble --li
    expect_completion 'qifoutputencoding=' 2 quorble --set qifoutputenc
    expect_completion 'FileTarget=' 2 quorble --set filet
    expect_completion 'Hebrew' 4 quorble --set qifoutputencoding = He
    expect_completion $'Quicken\\ 2018+\\ Win\nQuicken\\ 2017\\ Win\nQuicken\\ 2015-16\\ Win\nQuicken\\ 2014\\ or\\ earlier' \
        4 quorble --set FileTarget = 'Quicken\ 201'
    expect_completion 'YNAB' 4 quorble --set FileTarget = Y
    expect_completion "MM/DD\\'YYYY"$'\nMM/DD/YYYY' 4 quorble --set DateFormat = MM
    # A shell that does not break words at "=" gets the whole word back.
    COMP_WORDBREAKS=$' \t\n"\'><;|&(:'
    expect_completion 'qifoutputencoding=Hebrew' 2 quorble --set qifoutputencoding=He
    COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
    # Every key --help lists is completed.
    local key
    for key in $(settings_of_help); do
        # grep reads to the end: with -q it may leave before the second line, and pipefail takes the broken pipe
        # for a failure.
        complete_words 2 quorble --set "$key" | grep -x "$key=" >/dev/null || fail "--set does not complete $key"
    done
    # After "--" everything is a file.
    touch "$tmp/--set.ofx"
    expect_completion '--set.ofx' 2 quorble -- --se
}

# The keys that --help lists under the settings that --set takes.
settings_of_help()
{
    "$QUORBLE_BINARY" --help | sed -n '/^Settings that --set takes/,/^Exit codes:/p' | sed -n 's/^  \([A-Za-z]\+\) .*/\1/p'
}

check_settings_docs()
{
    local keys key
    keys=$(settings_of_help)
    [ "$(wc -w <<<"$keys")" -eq 11 ] || fail "--help lists $(wc -w <<<"$keys") settings: $keys"
    for key in $keys; do
        grep -qx "\.B $key" "$linux/quorble.1.in" || fail "the manual page does not describe $key"
        grep -q "^|.*\`$key\`" "$src/README.md" || fail "the README does not list $key"
    done
    "$QUORBLE_BINARY" --help | grep -q '^  64 ' || fail "--help does not list exit code 64"
    grep -qx '\.B 64' "$linux/quorble.1.in" || fail "the manual page does not list exit code 64"
}

check_versions()
{
    local release changelog
    release=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$linux/$app_id.metainfo.xml")
    [ "$release" = "$QUORBLE_VERSION" ] || fail "the newest release in the metainfo is $release, not $QUORBLE_VERSION"
    changelog=$(sed -n '1s/^quorble (\([^)]*\)).*/\1/p' "$src/data/debian/changelog")
    [ "$changelog" = "$QUORBLE_VERSION" ] || fail "the Debian changelog starts at $changelog, not $QUORBLE_VERSION"
}

case ${1:-} in
    desktop-entry) check_desktop_entry ;;
    metainfo) check_metainfo ;;
    mime) check_mime ;;
    file-list) check_file_list ;;
    man-page) check_man_page ;;
    completion) check_completion ;;
    settings-docs) check_settings_docs ;;
    versions) check_versions ;;
    *) fail "unknown check '${1:-}'" ;;
esac
echo "ok: $1"
