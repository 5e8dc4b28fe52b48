/*
 * Writes the headers that the test sources include, calls the library in memory or as a tool with
 * an optional heap fault, and runs work in forked children. Both kinds of call swap stdout and
 * heapFault through scoped objects, so that the preparation of a call and the handling of its
 * result stay outside the fault's count.
 */
#include "tests/robustness/host.h"

#include "archive/zlib_wrappers.h"
#include "include/kormix.h"
#include "tests/robustness/failing_heap.h"

#include <climits>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kBufferSize = 1024;

constexpr const char* kStandardHeader = R"(#define CRLF Chr(13) + Chr(10)
#command ? [<list,...>] => QOut(<list>)
)";

constexpr const char* kShopHeader = R"(#ifndef SHOP
#define SHOP
#command USE <(table)> [ALIAS <alias>] [<shared: SHARED>] [FOR <test>] => ;
    Open(<(table)>, <"alias">, <.shared.>, <{test}>)
#xcommand PUT <value> IN <field> [, <valueN> IN <fieldN>] => <field> := <value> [; <fieldN> := <valueN>]
#endif
)";

constexpr const char* kPageHeader = "#xcommand HTML Function <*rest*> => Function <rest>\n";
constexpr std::string_view kPackedHeader = "#xtranslate TWICE(<n>) => (2 * <n>)\n";

// Builds the layout of a compressed header: the mark, two 32-bit lengths in the machine's byte
// order (plain, then compressed), then the data. For kPackedHeader the first length is 36.
std::string packed(std::string_view text)
{
    char data[kBufferSize];
    uint32_t lengths[] = {static_cast<uint32_t>(text.size()), sizeof data};
    // The second length goes in as the room in data and comes back as the bytes used, so it may be
    // appended only after this call.
    EXPECT_EQ(zlibCompress(data, &lengths[1], text.data(), lengths[0]), kZlibOk);
    return std::string("#zip")
        .append(reinterpret_cast<const char*>(lengths), sizeof lengths)
        .append(data, lengths[1]);
}

} // namespace

// The PUT line needs three headers at once: PUT comes from shop.ch, TWICE from packed.ch and CRLF
// from the standard header. The output "a := (2*n); b := Chr(13)+Chr(10)" therefore shows that all
// of them were read.
const char* const Host::kGoodSource = R"(#include "shop.ch"
#include "packed.ch"
Function Restock(n)
USE stock SHARED ALIAS st FOR n > 0
If n > 1
PUT TWICE(n) IN a, CRLF IN b
EndIf
BeginSql Alias "q"
  COLUMN DUE AS DATE
  SELECT DUE FROM %table:ORD% WHERE N = %exp:n%
EndSql
? "done", n
)";
const char* const Host::kSourceWithSyntaxError = "#include \"broken.ch\"\n";
const char* const Host::kCircularSource =
    "#xtranslate PING => PONG\n#xtranslate PONG => PING\nPING\n";
const char* const Host::kSourceWithAssertion = "#include \"damaged.ch\"\n";
const char* const Host::kPage = "<b><%= cName %></b>\n";

std::ostream& operator<<(std::ostream& stream, const Answer& answer)
{
    return stream << answer.result << ": " << answer.text;
}

// The standard header has to be searched for under another case. WUBO does without one that it
// does not find, so a search that fails in silence gives a wrong output.
Host::Host()
{
    dir.write("inc/STD.CH", kStandardHeader);
    dir.write("inc/shop.ch", kShopHeader);
    dir.write("inc/packed.ch", packed(kPackedHeader));
    dir.write("inc/broken.ch", "#define FINE 1\n#command => nothing\n");
    // Only two bytes follow the mark, where packed() writes eight bytes of lengths.
    dir.write("inc/damaged.ch", "#zip12");
    dir.write("inc/BROMWIN.CH", kPageHeader);
}

Host::~Host()
{
    std::fclose(nowhere_);
}

Answer Host::callInMemory(const char* name, const char* source, Fault* fault) const
{
    char out[kBufferSize];
    char err[kBufferSize];
    // The scopes end with the lambda, so the string of the Answer is allocated after the fault is
    // lifted.
    const int result = [&] {
        const ScopedValue quiet(stdout, nowhere_);
        const ScopedValue failing(heapFault, fault);
        return executeZorviMem(name, source, "inc", out, sizeof out, nullptr, err, sizeof err);
    }();
    return {result, result == KORMIX_OK ? out : err};
}

int Host::callTool(const std::string& words, Fault* fault) const
{
    // Built before the fault is installed, or its own allocations would shift the request numbers.
    const std::string commandLine = "@Ee @Dd -Iinc " + words;
    const ScopedValue quiet(stdout, nowhere_);
    const ScopedValue failing(heapFault, fault);
    return executeZorviDll(INT_MAX, commandLine.c_str());
}

long openDescriptors()
{
    // The iterator's own descriptor is in the count too, so only differences between two calls
    // mean something.
    return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/fd"));
}

pid_t startChild(const std::function<void()>& work)
{
    // Text still in the buffer would be copied by fork and printed by both processes.
    std::fflush(stdout);
    const pid_t child = fork();
    // A failed fork leaves here as well, with -1, which childPassed() reports as a failure.
    if (child != 0)
        return child;
    work();
    std::fflush(stdout);
    // The child must not return into the parent's test loop. _exit does not flush stdio, hence the
    // flush before it.
    _exit(testing::Test::HasFailure());
}

bool childPassed(pid_t child)
{
    int status;
    // The sign is tested first because waitpid(-1) would wait for any child. A status of 0 means a
    // normal exit with code 0; death by a signal gives another value.
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}
