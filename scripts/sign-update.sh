#!/usr/bin/env bash
# Signs an update for the self-update and prints the whole version file ("quorble.inf") that offers it.
#   scripts/sign-update.sh --new-key KEY.pem      makes a new Ed25519 key (keep it secret, never in the repository)
#   scripts/sign-update.sh --public-key KEY.pem   prints the public key to build with (-DQUORBLE_UPDATE_PUBLIC_KEY=...)
#   scripts/sign-update.sh KEY.pem ARCHIVE.zip VERSION PLATFORM EXPIRES [DESCRIPTION]
#       VERSION: dotted numbers (2.1.0.5); PLATFORM: as the program names its own, e.g. linux-x86_64;
#       EXPIRES: UTC time after which the record is stale, e.g. 2027-06-30T00:00:00Z; DESCRIPTION: one line.
#
# The version file's lines, in this order:
#   product=Quorble, platform=, version=, sha256= (of the archive), size= (bytes), expires=, description=,
#   signature= (Base64 Ed25519).
# The signature covers the record: the line "quorble-update-record-1" followed by the seven lines from product
# to description exactly as printed, each ended by a line feed, in UTF-8. The program checks it with the
# key it was built with, then that product and platform are its own, that the record has not expired and that
# the version is higher than its own, before it offers the update; the downloaded archive must then have the
# record's size and SHA-256. A new record is needed before the old one expires, even without a new release;
# otherwise "Check For Updates" says that updates are not available.
set -euo pipefail

usage() {
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

fail() {
    echo "sign-update.sh: $1" >&2
    exit 2
}

case "${1:-}" in
--new-key)
    [ $# -eq 2 ] || usage
    umask 077
    openssl genpkey -algorithm ed25519 -out "$2"
    ;;
--public-key)
    [ $# -eq 2 ] || usage
    # The last 32 bytes of the DER public key are the raw Ed25519 key.
    openssl pkey -in "$2" -pubout -outform DER | tail -c 32 | od -An -tx1 -v | tr -d ' \n'
    echo
    ;;
-* | '')
    usage
    ;;
*)
    [ $# -eq 5 ] || [ $# -eq 6 ] || usage
    key=$1 archive=$2 version=$3 platform=$4 expires=$5 description=${6:-}
    [[ $version =~ ^[0-9]{1,9}(\.[0-9]{1,9}){0,7}$ ]] || fail "VERSION must be dotted numbers"
    [[ $platform =~ ^[a-z0-9_]+-[a-z0-9_]+$ ]] || fail "PLATFORM must look like linux-x86_64"
    [[ $expires =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z$ ]] || fail "EXPIRES must look like 2027-06-30T00:00:00Z"
    [[ $description != *$'\n'* && $description != *$'\r'* ]] || fail "DESCRIPTION must be one line"
    record=$(mktemp)
    signed=$(mktemp)
    trap 'rm -f "$record" "$signed"' EXIT
    {
        printf '%s\n' "product=Quorble" "platform=$platform" "version=$version" \
            "sha256=$(sha256sum -b "$archive" | cut -d' ' -f1)" "size=$(stat -c %s "$archive")" \
            "expires=$expires" "description=$description"
    } >"$record"
    { echo quorble-update-record-1; cat "$record"; } >"$signed"
    # Ed25519 signs the whole text at once, so openssl reads it from a file, not a pipe.
    signature=$(openssl pkeyutl -sign -inkey "$key" -rawin -in "$signed" | base64 -w0)
    [ -n "$signature" ] || fail "openssl could not sign"
    cat "$record"
    echo "signature=$signature"
    ;;
esac
