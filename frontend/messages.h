// Everything that the command-line tool says, translated. Hosts read these texts, so their
// spelling stays as it is, and so do the line ends that some of them lack.

#pragma once

#include <string>

// Prints `message` as it stands and hands it back.
std::string printed(std::string message);

std::string versionBanner();
std::string badCommandLineMessage();

// How a source ended.
std::string sourceOkMessage(const std::string& source);
std::string sourceFailedMessage(const std::string& source);

// Why a source failed.
std::string sameFileMessage(const std::string& source, const std::string& target);
std::string cannotCopyMessage(const std::string& source, const std::string& target);
std::string longLineMessage(const std::string& source, int linesBefore);
std::string badDialogCodeMessage(const std::string& source);
std::string noConverterPathMessage();
std::string converterNotRunMessage(const std::string& converter);
std::string noConverterOutputMessage(const std::string& expected);
std::string fileNotFoundMessage(const std::string& name);
std::string fileNotWrittenMessage(const std::string& path);

// Why the run stopped.
std::string noOutputFileMessage(const std::string& path);
std::string couldNotExecuteMessage(const std::string& compileOptions);
