// Plays the ABL converter: writes a WUBO statement that lists its arguments, unless the source is
// empty. Its exit status is always one of failure, which the tool is not to look at.

#include <filesystem>
#include <fstream>

int main(int count, char** arguments)
{
    std::filesystem::path source = arguments[1] + std::string_view("@F").size();
    if (!std::filesystem::is_empty(source)) {
        std::ofstream result(source.replace_extension(".wubo"));
        result << "args := \"";
        for (int i = 1; i < count; ++i)
            result << arguments[i] << '|';
        result << "\"\n";
    }
    return 1;
}
