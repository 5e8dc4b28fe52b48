#!/usr/bin/env bash
# library_test.sh CHECK BUILD-DIRECTORY: one check of libkormix.so from outside, in a scratch copy
# of the sample project. CMakeLists.txt sets CC, CMAKE, JAVA and LDFLAGS.
set -euxo pipefail
here=$(cd "$(dirname "$0")" && pwd)
examples=$here/../../examples
build=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -R "$examples/sample/." "$scratch"
cd "$scratch"
unset INCLUDE

is_sample_output() {
    diff "$here/orders.expected" -
}

check_exports() {
    nm --dynamic --defined-only --just-symbols "$build/libkormix.so" | LC_ALL=C sort |
        diff <(printf '%s\n' Java_Zorvi_prebuild executeZorviDll executeZorviMem) -

    # Code that no entry point reaches is in the library all the same.
    nm --demangle "$build/libkormix.so" >symbols
    grep -q ScanErrorText symbols
    grep -q zlibCompress symbols
}

check_installed() {
    "$CMAKE" --install "$build" --prefix "$scratch/prefix"
    PKG_CONFIG_PATH=$(dirname "$(find "$scratch/prefix" -name kormix.pc)")
    export PKG_CONFIG_PATH
    # shellcheck disable=SC2046,SC2086
    "$CC" -std=c99 -pedantic -Wall -Werror $LDFLAGS "$examples/in_memory.c" -o in_memory \
        $(pkg-config --cflags --libs kormix)
    LD_LIBRARY_PATH=$(pkg-config --variable=libdir kormix) \
        ./in_memory orders.prg include <orders.prg | is_sample_output
}

check_tool_program() {
    # No ABL converter lies beside this host: that source fails, and the next is still processed.
    touch 'a b.p'
    local status=0
    "$build/examples/zorvi" @Ee @Dd -Iinclude '@Fa b.p' @Forders.prg || status=$?
    ((status == 1))
    grep 'Cannot run .*/examples/abl2quelt.so$' 'a b.erx_p'
    { cat orders.ppx_prg && echo; } | is_sample_output
}

check_two_copies() {
    # Each copy has thread-local pools of its own, and the threads' static storage has room for
    # few such. The others are found through the dynamic linker, which must not spoil the
    # registers of the code that asks, as TLS descriptors can in C libraries before 2.40: the
    # second copy crashed in its first run over a header of a few thousand #defines.
    if readelf --relocs --wide "$build/libkormix.so" | grep TLSDESC; then
        exit 1
    fi
    cp "$build/libkormix.so" first.so
    cp "$build/libkormix.so" second.so
    # shellcheck disable=SC2086
    "$CC" -std=c99 -pedantic -Wall -Werror $LDFLAGS "$here/two_copies.c" -o two_copies -ldl

    for number in $(seq 2000); do
        echo "#define CODE_$number $number"
    done >include/codes.ch
    printf '#include "codes.ch"\nFunction Main()\n    Return CODE_1 + CODE_2000\n' >codes.prg
    ./two_copies "$PWD/first.so" "$PWD/second.so" codes.prg include <codes.prg >printed
    local expected='#line 1 "include/codes.ch"
#line 2 "codes.prg"
Function Main()
    Return 1 + 2000'
    diff <(printf '%s\n' "$expected" "$expected") printed
}

run_java() {
    # The sanitizer's runtime must be loaded first, and must leave the JVM its signals and its heap.
    local preload=
    [[ $LDFLAGS != *-fsanitize=* ]] ||
        preload="$("$CC" -print-file-name=libasan.so) $("$CC" -print-file-name=libstdc++.so)"
    LD_PRELOAD=$preload ASAN_OPTIONS=handle_segv=0:detect_leaks=0 \
        "$JAVA" -Xcheck:jni -Djava.library.path="$build" "$@"
}

check_java() {
    run_java "$examples/Zorvi.java" @Ee @Dd -Iinclude @Forders.prg >printed
    diff <(echo 'QUELT Preprocessor: Precompilation of file orders.prg ok.') printed
    { cat orders.ppx_prg && echo; } | is_sample_output

    # The JVM's complaints about the use of JNI would stand among these lines.
    run_java "$here/Zorvi.java" >printed
    diff - printed <<END
QUELT preprocessor only runs when called by Tavrel. 14
QUELT preprocessor only runs when called by Tavrel. 14
QUELT Preprocessor: Precompilation of file orders.prg ok.
 0
END
    grep -q 'QOut(ProcName(),' orders.ppx_prg
}

"check_$1"
