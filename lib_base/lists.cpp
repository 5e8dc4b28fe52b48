#include "lib_base/lists.h"

#include <string>

tTokList::tTokList(const char* text, const char* delimiters)
{
    std::string copy(text ? text : "");
    char* rest = nullptr;
    for (const char* token = strTok(copy.data(), delimiters, &rest); token;
         token = strTok(nullptr, delimiters, &rest))
        Add(std::make_unique<tString>(token));
}
