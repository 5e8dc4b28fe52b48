// Stands in for libFuzzer under any compiler: runs a target once on each file of a directory.

#include "fuzz/target.h"
#include "tests/support/files.h"

#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " DIRECTORY\n";
        return EXIT_FAILURE;
    }
    for (const auto& file : std::filesystem::directory_iterator(argv[1])) {
        std::cerr << file.path().string() << '\n';
        // A block of exactly the input's size lets a sanitizer see a read beyond it.
        const std::string text = readFile(file.path());
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
}
