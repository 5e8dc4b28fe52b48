#!/usr/bin/env bash
# The header of a grammar's rules, which the code that acts on them reads: where each name that the
# rules give a symbol stands, and the productions whose rules give it, in order.
#
#     packer_names_test.sh PACK_TABLE BISON

set -euo pipefail
packer=$1 bison=$2
cd "$(mktemp -d)"
trap 'rm -rf "$PWD"' EXIT

# Rules of several lengths, whose productions are numbered out of the rules' order, some by the
# header and one by its number.
printf 'enum class Production {\n    Pair = 4,\n    Single = 2,\n    Triple = 7,\n};\n' >productions.h
printf '%%%%\n%s\n' "s: 'a'[kFirst] 'b'[kSecond] { Pair } | 'b' { Single }
   | 'c' 'a'[kSecond] 'b' { Triple } | 'd'[kFirst] { 1 };" >source
"$bison" -Dlr.default-reduction=accepting --no-lines --xml=report --output=code source
"$packer" --bison code --report report --grammar source --rules rules.h \
    --productions productions.h --name kTable --output table.h

grep -qx 'namespace tables {' table.h
diff - rules.h <<'END'
// Written by pack_table.
#pragma once
#include <cstdint>
#include <utility>
namespace tables {
// The production of each rule.
constexpr uint32_t kTableProductions[] = {1,2,4,7,};
// Where the rules that name a symbol hold it, counted from 0.
constexpr int kFirst = 0;
constexpr int kSecond = 1;
// The productions whose rules name each symbol, in order.
constexpr uint32_t kFirstProductions[] = {1,4,};
constexpr uint32_t kSecondProductions[] = {4,7,};
} // namespace tables
END
