// gzMain as a process.

#include "archive/gz/program/main.h"

int main(int argc, char** argv)
{
    try {
        gzMain(argc, argv);
    } catch (int status) {
        return status;
    }
}
