#!/usr/bin/env bash
# Sources that flex and bison accept, but that would make a table with another meaning. What the
# packer makes of good ones is tested through the runtime.
#
#     packer_test.sh PACK_TABLE FLEX BISON

set -euo pipefail
packer=$1 flex=$2 bison=$3
cd "$(mktemp -d)"
trap 'rm -rf "$PWD"' EXIT

# refused REASON OPTIONS...
refused() {
    if "$packer" "${@:2}" --name kTable --output table.h 2>said || ! grep -qF "$1" said ||
        [[ -e table.h || -e rules.h ]]; then
        echo "not refused with '$1': $(cat source said)"
        exit 1
    fi
}

scanner() {
    printf '%%%%\n%s\n' "$1" >source
    "$flex" --full --8bit --noline --outfile=code source
    refused "$2" --flex code
}

grammar() {
    printf '%%%%\n%s\n' "$1" >source
    "$bison" -Dlr.default-reduction=accepting --no-lines --xml=report --output=code source
    refused "$2" --bison code --report report --grammar source --rules rules.h
}

scanner 'a token(Misspelt)' 'nor a known name: Misspelt'
scanner 'a enter(INITIAL)' 'either token() or drop'
scanner 'a drop enter(Nowhere)' 'unknown start condition: Nowhere'
scanner '^a token(1)' 'cannot hold the anchor'
scanner 'a/b token(1)' 'unknown step'
grammar "s: 'a' { 1 } | 'b' { 1 };" 'share a production: 1'
grammar "s: 'a' | error;" 'cannot hold the symbol: error'
grammar "s: 'a' 'b'[kB] { 1 } | 'b'[kB] { 2 };" 'a name stands at two places: kB'
grammar "s: 'a' { 1 } 'b' { 2 };" 'a symbol follows an action'
