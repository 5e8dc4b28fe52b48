// The two ways into the command-line tool: one string from C, an array of strings from Java.

#include "include/kormix.h"

#include "frontend/command_line.h"
#include "frontend/last_resort.h"
#include "frontend/tool.h"

#include <algorithm>
#include <jni.h>
#include <new>

namespace {

void printReason(const char* reason)
{
    ConsolePrint("%s\n", reason);
}

int runCommandLine(int wordCount, const char* commandLine)
{
    std::vector<std::string> words = SplitCommandLine(commandLine ? commandLine : "", " ");
    words.resize(std::clamp<ptrdiff_t>(wordCount, 0, std::ssize(words)));

    std::vector<const char*> arguments{nullptr}; // the program's name
    for (const std::string& word : words)
        arguments.push_back(word.c_str());
    return ToolMain(static_cast<int>(arguments.size()), arguments.data());
}

// A native method is granted few local references, so each is given back when it has served.
struct LocalRefDeleter {
    JNIEnv* env;
    void operator()(jobject reference) const { env->DeleteLocalRef(reference); }
};

template <typename Object>
std::unique_ptr<Object, LocalRefDeleter> localRef(JNIEnv* env, Object* reference)
{
    return {reference, LocalRefDeleter{env}};
}

void throwOutOfMemory(JNIEnv* env)
{
    if (const auto error = localRef(env, env->FindClass("java/lang/OutOfMemoryError")))
        env->ThrowNew(error.get(), nullptr);
}

// The string in the platform's encoding. Null for a null string, or with a Java exception pending.
std::unique_ptr<char[]> JStringToBytes(JNIEnv* env, jobject string)
{
    constexpr jint kReferencesNeeded = 2;
    if (!string || env->EnsureLocalCapacity(kReferencesNeeded) < 0)
        return nullptr;
    const auto type = localRef(env, env->FindClass("java/lang/String"));
    const jmethodID getBytes = type ? env->GetMethodID(type.get(), "getBytes", "()[B") : nullptr;
    if (!getBytes)
        return nullptr;
    const auto array =
        localRef(env, static_cast<jbyteArray>(env->CallObjectMethod(string, getBytes)));
    if (localRef(env, env->ExceptionOccurred()))
        return nullptr;

    const jsize length = env->GetArrayLength(array.get());
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[static_cast<size_t>(length) + 1]());
    if (bytes)
        env->GetByteArrayRegion(array.get(), 0, length, reinterpret_cast<jbyte*>(bytes.get()));
    else
        throwOutOfMemory(env);
    return bytes;
}

int runJavaWords(JNIEnv* env, jobjectArray strings)
{
    const jsize count = strings ? env->GetArrayLength(strings) : 0;
    std::vector<std::unique_ptr<char[]>> words(count);
    std::vector<const char*> arguments(count);

    // Java must not be called while an exception is pending: the remaining words stay null.
    for (jsize i = 0; i < count && !env->ExceptionCheck(); ++i) {
        words[i] = JStringToBytes(env, localRef(env, env->GetObjectArrayElement(strings, i)).get());
        arguments[i] = words[i].get();
    }
    return ToolMain(count, arguments.data());
}

} // namespace

int executeZorviDll(int wordCount, const char* commandLine)
{
    return guarded([&] { return runCommandLine(wordCount, commandLine); }, printReason);
}

extern "C" JNIEXPORT jint JNICALL Java_Zorvi_prebuild(JNIEnv* env, jclass, jobjectArray words)
{
    return guarded([&] { return runJavaWords(env, words); }, printReason);
}
