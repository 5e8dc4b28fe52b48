/* Preprocesses standard input to standard output, as an editor would its unsaved buffer.
 *
 *     cc in_memory.c $(pkg-config --cflags --libs kormix) -o in_memory
 *     ./in_memory orders.prg sample/include < sample/orders.prg
 *
 * With the library installed under a prefix of your own (cmake --install build/release --prefix
 * PREFIX), pkg-config finds it with PKG_CONFIG_PATH=PREFIX/lib/pkgconfig, and the program with
 * LD_LIBRARY_PATH=PREFIX/lib, since the loader looks only in the system's folders.
 */

#define _POSIX_C_SOURCE 200809L

#include <kormix.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    const char* name = argc > 1 ? argv[1] : NULL;
    const char* includeDirs = argc > 2 ? argv[2] : NULL;

    char* source = NULL;
    size_t capacity = 0;
    const char* text = getdelim(&source, &capacity, '\0', stdin) < 0 ? "" : source;

    /* The first call only asks for the size. The library prints its errors itself. */
    char* output = NULL;
    int length = 0;
    int result = executeZorviMem(name, text, includeDirs, NULL, 0, &length, NULL, 0);
    if (result == KORMIX_OUTPUT_TOO_LONG && (output = malloc(length + 1)))
        result = executeZorviMem(name, text, includeDirs, output, length + 1, NULL, NULL, 0);
    if (result == KORMIX_OK)
        puts(output);

    free(output);
    free(source);
    return result == KORMIX_OK ? EXIT_SUCCESS : EXIT_FAILURE;
}
