/* two_copies FIRST SECOND NAME INCLUDES < SOURCE: opens two copies of the library, as a host does
 * whose plugins each bring their own, and prints what each makes of the source. */

#define _POSIX_C_SOURCE 200809L

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

typedef int Entry(const char*, const char*, const char*, char*, int, int*, char*, int);

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    char* source = NULL;
    size_t capacity = 0;
    if (getdelim(&source, &capacity, '\0', stdin) < 0)
        return 2;

    Entry* entries[2];
    for (int copy = 0; copy < 2; ++copy) {
        void* library = dlopen(argv[1 + copy], RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            fprintf(stderr, "%s\n", dlerror());
            return 2;
        }
        *(void**)&entries[copy] = dlsym(library, "executeZorviMem");
    }
    if (!entries[0] || entries[0] == entries[1])
        return 2;

    static char output[1 << 20];
    for (int round = 0; round < 2; ++round)
        for (int copy = 0; copy < 2; ++copy) {
            int length = 0;
            if (entries[copy](argv[3], source, argv[4], output, sizeof output, &length, NULL, 0))
                return 1;
            if (round == 1)
                puts(output);
        }
    free(source);
    return 0;
}
