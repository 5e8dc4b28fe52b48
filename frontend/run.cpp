/*
 * Fetches the output of a finished parse and turns a diagnostic or an assertion thrown on the way
 * into printed error text.
 */
#include "frontend/run.h"

#include "lib_base/log.h"
#include "parser/exception.h"
#include "precomp/diagnostics.h"

void writeOutputOrError(precomp::QueltPre16& preprocessor, std::string_view recordName,
                        tString& output, tString& errors)
{
    try {
        preprocessor.WriteOutput(output);
    } catch (const SSException& diagnostic) {
        errors = precomp::errorRecord(recordName, preprocessor.ErrorLine(), diagnostic.message());
        ConsolePrint("%s", errors.c_str());
    } catch (tAssertException* thrown) {
        // The assertion arrives as a pointer, so this handler owns the object and must free it.
        const std::unique_ptr<tAssertException> failure(thrown);
        errors = precomp::assertionText(*failure);
        ConsolePrint("%s\n", errors.c_str());
    }
}
