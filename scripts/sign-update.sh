#!/usr/bin/env bash
# Signs a setup archive for the self-update and prints the version file lines that name it.
#   scripts/sign-update.sh --new-key KEY.pem      makes a new Ed25519 key (keep it secret, never in the repository)
#   scripts/sign-update.sh --public-key KEY.pem   prints the public key to build with (-DQUORBLE_UPDATE_PUBLIC_KEY=...)
#   scripts/sign-update.sh KEY.pem ARCHIVE.zip    prints the lines "sha256=..." and "signature=..."
set -euo pipefail

usage() {
    sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

[ $# -eq 2 ] || usage
case "$1" in
--new-key)
    umask 077
    openssl genpkey -algorithm ed25519 -out "$2"
    ;;
--public-key)
    # The last 32 bytes of the DER public key are the raw Ed25519 key.
    openssl pkey -in "$2" -pubout -outform DER | tail -c 32 | od -An -tx1 -v | tr -d ' \n'
    echo
    ;;
-*)
    usage
    ;;
*)
    echo "sha256=$(sha256sum -b "$2" | cut -d' ' -f1)"
    echo "signature=$(openssl pkeyutl -sign -inkey "$1" -rawin -in "$2" | base64 -w0)"
    ;;
esac
