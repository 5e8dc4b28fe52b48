/*
 * Splices the words of an environment variable into the argument vector, ahead of the user's own
 * arguments, so that a later option can override one from the variable.
 */
#include "archive/gz/program/environment.h"

#include "archive/gz/report.h"
#include "lib_base/stringz.h"

#include <cstring>

char* gzAddEnvOptions(int& argc, char**& argv, const char* variable)
{
    constexpr const char* kBlanks = " \t";
    const char* value = std::getenv(variable);
    if (!value || value[std::strspn(value, kBlanks)] == '\0')
        return nullptr;
    if (argc <= 0)
        gzError("argc<=0");

    char* text = static_cast<char*>(gzAlloc(std::strlen(value) + 1));
    gzState.environmentText.reset(std::strcpy(text, value));

    std::vector<char*> arguments = {argv[0]};
    char* rest = nullptr;
    for (char* word = strTok(text, kBlanks, &rest); word; word = strTok(nullptr, kBlanks, &rest))
        arguments.push_back(word);
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    argc = static_cast<int>(arguments.size());
    // Added after argc is counted: the vector ends with a null pointer, as argv does, but argc
    // leaves it out.
    arguments.push_back(nullptr);

    gzState.arguments = std::move(arguments);
    argv = gzState.arguments.data();
    return text;
}
