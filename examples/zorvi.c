/* The command-line tool as a program. kormix.h lists the options.
 *
 *     zorvi @Eany @Dany -Isample/include @Fsample/orders.prg @O/tmp
 */

#define _POSIX_C_SOURCE 200809L

#include <kormix.h>

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    char* commandLine = NULL;
    size_t length = 0;
    FILE* stream = open_memstream(&commandLine, &length);
    if (!stream)
        return EXIT_FAILURE;

    for (int i = 1; i < argc; ++i) {
        /* The two options that take quotes get back the ones that the shell removed. */
        const char* word = argv[i];
        if ((strncmp(word, "@F", 2) == 0 || strncmp(word, "-I", 2) == 0) && word[2] != '"')
            fprintf(stream, "%.2s\"%s\" ", word, word + 2);
        else
            fprintf(stream, "%s ", word);
    }

    const int result = fclose(stream) == 0 ? executeZorviDll(INT_MAX, commandLine) : EXIT_FAILURE;
    free(commandLine);
    return result;
}
