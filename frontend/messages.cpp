#include "frontend/messages.h"

#include "include/kormix.h"
#include "lib_base/log.h"
#include "lib_base/text/format.h"

namespace {

std::string productName()
{
    return translated("QUELT") + ' ' + translated("Preprocessor");
}

} // namespace

std::string printed(std::string message)
{
    ConsolePrint("%s", message.c_str());
    return message;
}

std::string versionBanner()
{
    constexpr size_t kRuleWidth = 70;
    return formatText("\n%s\n%s %d %s %s %s %s\nCopyright (c) the kormix authors.\n\n",
                      std::string(kRuleWidth, '-').c_str(), productName().c_str(),
                      KORMIX_VERSION_MAJOR, translated("Build").c_str(), KORMIX_VERSION, __DATE__,
                      __TIME__);
}

std::string badCommandLineMessage()
{
    return translated("QUELT") + ' ' + translated("preprocessor only runs when called by Tavrel") +
           '.';
}

std::string sourceOkMessage(const std::string& source)
{
    return formatText("%s: %s %s %s.\n", productName().c_str(),
                      translated("Precompilation of file").c_str(), source.c_str(),
                      translated("ok").c_str());
}

std::string sourceFailedMessage(const std::string& source)
{
    return formatText("%s. %s %s %s. %s %d\n", productName().c_str(),
                      translated("Precompilation of file").c_str(), source.c_str(),
                      translated("with error").c_str(), translated("Exitecode equal to").c_str(),
                      KORMIX_ERRORS);
}

std::string sameFileMessage(const std::string& source, const std::string& target)
{
    return formatText("QUELT %s %s %s %s are the same file....\n",
                      translated("Preprocessor: ").c_str(), source.c_str(),
                      translated("and").c_str(), target.c_str());
}

std::string cannotCopyMessage(const std::string& source, const std::string& target)
{
    return formatText("QUELT %s %s %s %s...\n", translated("Preprocessor: Cannot copy").c_str(),
                      source.c_str(), translated("to").c_str(), target.c_str());
}

std::string longLineMessage(const std::string& source, int linesBefore)
{
    return formatText("QUELT %s %s %s %i\n",
                      translated("Preprocessor: source line TOO BIG - file").c_str(),
                      source.c_str(), translated("line").c_str(), linesBefore);
}

std::string badDialogCodeMessage(const std::string& source)
{
    return formatText("QUELT %s %s\n",
                      translated("Preprocessor: dialog code is not valid hex - file").c_str(),
                      source.c_str());
}

std::string noConverterPathMessage()
{
    return translated("Error to get abl2quelt.exe diretory") + '.';
}

std::string converterNotRunMessage(const std::string& converter)
{
    return formatText("QUELT %s %s\n", translated("Preprocessor: Cannot run").c_str(),
                      converter.c_str());
}

std::string noConverterOutputMessage(const std::string& expected)
{
    return formatText("QUELT %s %s\n",
                      translated("Preprocessor: the converter did not write").c_str(),
                      expected.c_str());
}

std::string fileNotFoundMessage(const std::string& name)
{
    return formatText("%s %s\n", translated("File not found").c_str(), name.c_str());
}

std::string fileNotWrittenMessage(const std::string& path)
{
    return formatText("\r\n%s: %s\r\n", translated("Error creating out file").c_str(),
                      path.c_str());
}

std::string noOutputFileMessage(const std::string& path)
{
    return formatText("%s. %s %s.", productName().c_str(), translated("Error creating").c_str(),
                      path.c_str());
}

std::string couldNotExecuteMessage(const std::string& compileOptions)
{
    return formatText("%s: %s %s.", productName().c_str(), translated("Could not execute").c_str(),
                      compileOptions.c_str());
}
