// Absurd input gets an answer or an error, on a stack no larger than a host's thread may have.

#include "tests/precomp/project.h"

#include <gtest/gtest.h>
#include <pthread.h>

namespace {

const std::string kCircular = "main.prg(3) Error C2078  Circular #translate/#command/#define\n";

// Runs the action on a thread with a stack of 1 MiB and waits for it. Recursion as deep as the
// input is long would overflow there and crash the test. Joining before the return keeps the
// action alive while the thread uses it.
void onSmallStack(std::function<void()> action)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 1 << 20);
    // Without captures, the lambda converts to the plain function pointer that pthread_create
    // wants, so the action travels through the void pointer.
    const auto run = [](void* action) -> void* {
        (*static_cast<std::function<void()>*>(action))();
        return nullptr;
    };
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &action), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

} // namespace

TEST(Limits, AStatementIsRewrittenAtMost99Times)
{
    const Project project;
    EXPECT_EQ(project.expand("#define A 1", repeated("A ", 99)), "1" + repeated(" 1", 98));
    EXPECT_EQ(project.expand("#define A 1", repeated("A ", 100)), kCircular);
}

TEST(Limits, RulesThatNeverEndAreCircular)
{
    onSmallStack([] {
        const Project project;
        EXPECT_EQ(project.expand("#xcommand FOO => bar() ; FOO", "FOO"), kCircular);
        EXPECT_EQ(project.expand("#xcommand FOO <x> => bar() ; FOO <x>+1", "FOO 1"), kCircular);
        // The argument doubles each time, from 1 to 1+1 to 1+1+1+1, so the error has to come long
        // before 99 rewrites are done.
        EXPECT_EQ(project.expand("#xtranslate G(<x>) => G(<x>+<x>)", "G(1)"), kCircular);
        EXPECT_EQ(project.expand("#xtranslate A [<d>] => A [<d> <d>]", "A x"), kCircular);
    });
}

TEST(Limits, ARuleMayRecurseThroughManyStatements)
{
    const Project project;
    // Each rewrite splits off one value and leaves the rest to a new statement, so 300 of them
    // pass where one statement would stop at 99. The last "EACH 1" has no comma and no longer
    // matches.
    EXPECT_EQ(project.expand("#xcommand EACH <a>, <rest,...> => f(<a>); EACH <rest>",
                             "EACH 1" + repeated(",1", 300)),
              repeated("f(1); ", 300) + "EACH 1");
}

TEST(Limits, ARuleMayWriteManyStatements)
{
    onSmallStack([] {
        const Project project;
        const std::string calls = repeated("; f()", 50'000);
        // Compared inside EXPECT_TRUE, so a failure doesn't print texts of 250,000 characters.
        EXPECT_TRUE(project.expand("#command A => g()" + calls, "A") == "g()" + calls);
        // Fails at the first statement, with 50,000 still waiting to be discarded.
        EXPECT_EQ(project.expand("#command A => else" + calls, "A"),
                  "main.prg(3) Error C2025  ELSE does not match IF\n");
    });
}

TEST(Limits, LongRulesAreBuiltSavedRestoredAndDestroyed)
{
    onSmallStack([] {
        const std::string words = repeated(" w", 200'000);
        const Project project;
        project.addHeader("std.ch", "#command A" + words + " => x" + words +
                                        "\n#command B <r:" + words + "> => y");
        precomp::QueltPre16 preprocessor;
        // The first run parses the rules, and after Reset the second starts from the state that
        // was kept. The objects are local to the action, so they are also destroyed on the small
        // stack.
        for (int run = 0; run < 2; ++run) {
            EXPECT_TRUE(project.preprocess(preprocessor, "A" + words + "\nB" + words) ==
                        "x" + words + "\ny");
            preprocessor.Reset();
        }
    });
}

TEST(Limits, AbsurdNestingIsAnError)
{
    onSmallStack([] {
        const Project project;
        // A depth of 2 gives " [w [w]]".
        const auto nested = [](int depth) { return repeated(" [w", depth) + repeated("]", depth); };
        EXPECT_EQ(project.expand("#command A" + nested(100) + " => x", "A" + repeated(" w", 100)),
                  "x");
        EXPECT_EQ(project.preprocess("#command A => x" + nested(100'000)),
                  "invalid opt command line1 in file  at line 0\n");

        // Each header includes the next. The chain is longer than the limit, so the error comes
        // before the missing header 200 is reached.
        for (int level = 0; level < 200; ++level)
            project.addHeader(std::to_string(level),
                              "#include '" + std::to_string(level + 1) + "'");
        EXPECT_EQ(project.preprocess("#include '0'"),
                  "includes nested too deeply at 100 in file  at line 0\n");
    });
}
