// The preprocessor object. The front end makes one for a source, the root, and each included file
// gets another, a child, which shares the root's rules, include directories and open blocks.
//
// A source goes through two phases. The object is the parser of the preprocessor grammar, and as it
// parses it carries out directives and files each statement's tokens under their line. Then the
// writer walks the lines, expands the statements and checks them.
//
//     QueltPre16 preprocessor;
//     tString output, errors;
//     if (preprocessor.PreprocessText("main.prg", source, errors))
//         preprocessor.WriteOutput(output);
//
// Each stage has its own source file, named beside its functions below.

#pragma once

#include "lib_base/diskman.h"
#include "lib_base/streams/pch_stream.h"
#include "precomp/checker.h"
#include "precomp/conditionals.h"
#include "precomp/embedded_sql.h"
#include "precomp/include.h"
#include "precomp/rewriter.h"
#include "precomp/rules/rule_builder.h"
#include "precomp/stack_element.h"
#include "precomp/structure_check.h"
#include "precomp/text_cache.h"

#include <functional>
#include <optional>
#include <string>

namespace precomp {

// A host that embeds the engine may stand in for the file system. Each hook is optional.
struct HostHooks {
    std::function<tString()> currentDirectory;
    std::function<void(const char* directory)> changeDirectory;
    // Fills `bytes` with the file's, or returns false when there is no such file.
    std::function<bool(const char* path, tString& bytes)> read;
};

class QueltPreYaccClass : public SSYacc {
public:
    // Each level takes some stack, and a host's thread may have little.
    static constexpr int kMaxIncludeDepth = 100;

    QueltPreYaccClass();
    ~QueltPreYaccClass() override;

    // ---- Preparing a run (preprocessor.cpp)

    // Forgets the source, the rules and the include directories. The settings below stay, and so
    // do the open blocks and the state saved after the standard header.
    void Reset();
    void ClearBlockStacks() { root().structure_ = {}; }
    void SetStandardHeader(std::string_view name) { standardHeader_ = name; }
    void SetWuboMode(bool wubo) { root().wuboMode_ = wubo; }
    void SetHostHooks(HostHooks hooks) { root().hooks_ = std::move(hooks); }
    // Whether the state after the standard header is kept, for a source that the object reads
    // after Reset to take in place of the header. It is unless turned off, which drops a state
    // kept before. Saving it builds and writes each rule of the header in full, a large part of a
    // short run, and so an object that reads one source and is done does without it.
    void SetKeepsStandardHeaderState(bool keeps)
    {
        keepsStandardHeaderState_ = keeps;
        if (!keeps)
            precompiledHeader_.Clear();
    }
    // A #define from outside the source. Its value is one token, whatever it holds.
    void Predefine(std::string_view name, std::optional<std::string_view> value);

    tAutoArray<tString>& IncludeDirs() { return shared().includeDirs; }
    tXChgArray& DefineTable() { return shared().rules.defines; }
    tXChgArray& TranslateTable() { return shared().rules.translates; }
    tXChgArray& CommandTable() { return shared().rules.commands; }
    // The #defines of the main source that the writer has not reached. Their lines own them.
    RuleIndex& PendingDefines() { return shared().pendingDefines; }
    // Made on first use. Inline, as every statement written asks for it.
    AYaccClass& Checker()
    {
        const std::unique_ptr<AYaccClass>& checker = shared().checker;
        return checker ? *checker : makeChecker();
    }

    // ---- Reading and parsing (input.cpp)

    // Both return false, with the reason in `errorText` and printed, when the source has an error.
    bool PreprocessText(const char* name, std::string_view source, tString& errorText);
    // With a `directory`, which becomes the first include directory, `path` is opened as it is.
    // Without one the file is searched for like a header. The path's ending decides on WUBO mode.
    bool PreprocessFile(const char* path, const char* directory, tString& errorText);

    // The file's name without directory and extension.
    const std::string& BaseName() const { return file_.parts.name; }

    // ---- Writing (writer.cpp)

    // Appends the preprocessed text. Throws the SSException of a diagnostic, or an assertion.
    void WriteOutput(tString& output);

    // Where the last diagnostic was.
    int& ErrorLine() { return shared().errorLine; }
    int& ErrorColumn() { return shared().errorColumn; }

    // ---- The state after the standard header (precompiled_header.cpp)

    // The includes and the rule tables, to and from a stream or the object's own.
    void SavePCH(TMemoryStream& stream);
    void LoadPCH(TMemoryStream& stream);
    // Empties the object's stream, and saves into it unless the state is not to be kept.
    void StorePCH();
    // False when nothing has been stored.
    bool RestorePCH();

private:
    friend class tInclude;

    // What a whole run shares. The root holds it, from its first use until Reset.
    struct Shared {
        tAutoArray<tString> includeDirs;
        RuleTables rules;
        RuleIndex pendingDefines;
        std::unique_ptr<AYaccClass> checker;
        TextCache texts;
        int errorLine = 0;
        int errorColumn = 0;
    };

    struct File {
        std::string name;        // as the caller or the #include gave it
        PathParts parts;         // of that name
        std::string displayName; // as it was found
        std::string foundDirectory;
        bool wasRefused = false; // the search met a file of that name that would not open
        tString savedDirectory;  // the current one before this file was entered
        tString text;            // with a CR LF added, so that the last line has an end
        tSourceCode lines;
    };

    // Where the parse is.
    struct Reading {
        // The run's shared words, found once a parse rather than once a token.
        TextCache* words = nullptr;
        // The thread's pool of tokens, likewise: each lookup of it is a call into the dynamic
        // linker.
        CellPoolOf<tSpcString>* tokens = nullptr;
        int line = 0; // that receives tokens
        bool inDirective = false;
        bool standardHeaderDue = false;
        tString pendingSpacing; // for the next token
        tString previousSpacing;
    };

    // preprocessor.cpp
    explicit QueltPreYaccClass(QueltPreYaccClass* includer);
    bool isIncluded() const { return parent_ != nullptr; }
    QueltPreYaccClass& root() { return parent_ ? *parent_ : *this; }
    // Inline, as each token asks for the shared words.
    Shared& shared()
    {
        Shared* shared = root().shared_.get();
        return shared ? *shared : makeShared();
    }
    Shared& makeShared();
    AYaccClass& makeChecker();
    [[noreturn]] void ReportError(Diagnostic code, int line, std::string_view name = {});
    tString CurrentDirectory();
    void ChangeDirectory(const char* directory);
    bool HasReadHook() { return root().hooks_.read != nullptr; }
    bool ReadWithHook(const std::string& path);

    // input.cpp
    void setFileName(std::string_view name);
    std::string lookupName() const { return file_.parts.name + file_.parts.extension; }
    bool readAndParse(const char* path, const char* directory);
    bool OpenInclude(const char* directory);
    bool searchFile();
    bool readFile(const std::string& path);
    void parseText();
    void leaveDirectory();
    int syntaxError(uint32_t state, SSLexLexeme& lexeme) override;

    // reductions.cpp: `reduce` routes each production through one table to its action below. An
    // action gets the payload of the production's first symbol, which goes on to stand for it.
    // The parse loop runs with this class's own steps, which are final so that it calls them
    // directly; parseSource() is the loop, in the same file as `reduce` and `shiftElement`,
    // which it takes in.
    friend struct Reductions;
    friend class SSYacc;
    int parseSource();
    // A reduction with symbols gives the element of the first, and neither an action nor a read
    // touches the parser's stack or its current lexeme.
    static constexpr bool kStepsInPlace = true;
    SSYaccStackElement* reduce(uint32_t production, uint32_t popCount) final;
    SSYaccStackElement* shiftElement(SSLexLexeme& lexeme) final;
    void passUp(Production, Payload&) {}

    // actions.cpp
    SSYaccStackElement* newStackElement() final { return freshElement(); }
    // As the default reads, but final, so that the loop reads without a virtual call.
    SSLexLexeme* nextLexeme() final { return SSYacc::nextLexeme(); }
    // Inline, as every shift takes one: nearly all are elements that the parser kept for reuse.
    tQueltPreStackElement* freshElement()
    {
        auto* element = static_cast<tQueltPreStackElement*>(reusedElement());
        if (!element) [[unlikely]]
            return newElement();
        element->clear();
        return element;
    }
    [[gnu::noinline]] static tQueltPreStackElement* newElement();
    void collectFirstToken(Production production, Payload& result);
    void collectNextToken(Production production, Payload& result);
    void collectFirstParameter(Production production, Payload& result);
    void collectNextParameter(Production production, Payload& result);
    void takeBlanks(Production production, Payload& result);
    void continueLine(Production production, Payload& result);
    void continueLineWithBlank(Production production, Payload& result);
    void endLine(Production production, Payload& result);
    // Inline, as every reduction and most actions read their symbols through it.
    tQueltPreStackElement& symbol(int index)
    {
        return static_cast<tQueltPreStackElement&>(*elementFromProduction(index));
    }
    Payload& payloadOf(int index) { return symbol(index).payload; }
    static void DropStackPayload(tQueltPreStackElement& element) { element.clear(); }
    const SSLexLexeme& lexemeOf(int index) { return *symbol(index).lexeme(); }
    std::string_view textOf(int index) { return lexemeOf(index).text(); }
    // The runtime gives the very first lexeme the line 0.
    static int lineOf(const SSLexLexeme& lexeme)
    {
        return std::max(1, static_cast<int>(lexeme.line()));
    }
    int lineOf(int index) { return lineOf(lexemeOf(index)); }
    tTknString& enterLineOf(int index);
    // Inline, as every token read is made here: in a call of its own, saving registers and handing
    // the token back cost about as much as the rest of storeToken.
    std::unique_ptr<tSpcString> makeToken(std::string_view text, TokenType type,
                                          const SSLexLexeme& lexeme, tString&& spacing = {})
    {
        std::unique_ptr<tSpcString> token(new (*reading_.tokens) tSpcString(
            reading_.words->share(text), type, std::move(spacing)));
        token->offset = static_cast<int>(lexeme.column());
        reading_.line = lineOf(lexeme);
        return token;
    }
    std::unique_ptr<tSpcString> makeToken(std::string_view text, TokenType type, int index)
    {
        return makeToken(text, type, lexemeOf(index));
    }
    // Frees a token that the parse is done with into the pool that the parse looked up, where its
    // own delete would look the pool up again. The token's element then holds nothing to clear.
    void dropToken(std::unique_ptr<tSpcString>& token)
    {
        tSpcString::destroy(token.release(), *reading_.tokens);
    }
    void storeToken(TokenType type, Payload& result);
    [[gnu::noinline]] void storeRespelledToken(TokenType type, const SSLexLexeme& lexeme,
                                               Payload& result);
    void storeToken(std::string_view text, TokenType type, const SSLexLexeme& lexeme,
                    Payload& result);
    void AppendToken(std::unique_ptr<tSpcString>&& token);

    // sql_actions.cpp
    void setSqlNoParser(Production production, Payload& result);
    void rewriteSqlBlock(Production production, Payload& result);
    void quoteSqlAlias(Production production, Payload& result);
    void takeSqlWord(Production production, Payload& result);
    void addSqlColumns(Production production, Payload& result);
    void appendSqlColumn(Production production, Payload& result);
    void numericSqlColumn(Production production, Payload& result);
    void dateSqlColumn(Production production, Payload& result);
    void logicalSqlColumn(Production production, Payload& result);

    // directives.cpp
    void includeStandardHeader();
    void include(Production production, Payload& result);
    bool IsIncludeActive(std::string_view name) const;
    bool hasIncluded(std::string_view name) const;
    void define(Production production, Payload& result);
    void defineFunction(Production production, Payload& result);
    void addDefine(std::unique_ptr<tBaseXChg> rule, tTknString& line);
    void finishRule(Production production, Payload& result);
    void ifdefDirective(Production production, Payload& result);
    void ifndefDirective(Production production, Payload& result);
    void elseDirective(Production production, Payload& result);
    void endifDirective(Production production, Payload& result);
    void markConditionalLine(bool wasSkipping);
    bool isDefined(const tSpcString* name);
    void Ifdef(const tSpcString* name, int line) { conditionals_.open(line, isDefined(name)); }
    void Ifndef(const tSpcString* name, int line) { conditionals_.open(line, !isDefined(name)); }
    void Else(int line);
    void Endif(int line);

    // rule_actions.cpp
    void takeName(Production production, Payload& result);
    void takeKeywordName(Production production, Payload& result);
    void takeQuotedName(Production production, Payload& result);
    void takeString(Production production, Payload& result);
    const tString& spacingBeforeName(Production production);
    // The productions that reductions.cpp routes to actOnMarker. The build checks that each has
    // its form in rule_actions.cpp.
    static constexpr Production kMarkerProductions[] = {
        Production::ListMatch, Production::RestrictedMatch, Production::RestrictedMatchWithBlank,
        Production::WildMatch, Production::RegularMatch,    Production::ExtendedMatch,
        Production::Blockify,  Production::DumbStringify,   Production::NormalStringify,
        Production::Logify,    Production::RegularResult,   Production::SmartStringify,
    };
    void actOnMarker(Production production, Payload& result);
    void startWordList(Production production, Payload& result);
    void chainWord(Production production, Payload& result);
    void addWordEntry(Production production, Payload& result);
    void addWord(Payload& result, int place);
    void takeWordMacro(Production production, Payload& result);
    void takePatternToken(Production production, Payload& result);
    void takePatternMarker(Production production, Payload& result);
    void takeResultToken(Production production, Payload& result);
    void takeResultMarker(Production production, Payload& result);

    // writer.cpp
    void writeIncluded(std::string& output);
    void writeIncludesOnly(std::string& output);
    void writeLines(std::string& output);
    void activateRules(tTknString& line);

    // expansion.cpp
    void WriteStatement(int number, Rewriter& rewriter, std::string& output);
    void ExpandStatement(tTknString& statement, int number, Rewriter& rewriter,
                         std::string& output);
    void followDebugLine(const tTknString& statement, int number);

    QueltPreYaccClass* parent_ = nullptr;   // the root, or null in the root
    QueltPreYaccClass* includer_ = nullptr; // the object whose #include made this one
    int includeDepth_ = 0;
    // Off in every child, so bracket strings work in the headers of a WUBO source.
    bool wuboMode_ = false;

    File file_;
    tDiskManLocal disk_;
    tAutoArray<tInclude> includes_;

    Reading reading_;
    Conditionals conditionals_;
    RuleBuilder ruleBuilder_;
    EmbeddedSql sql_;

    // In use in the root only.
    std::unique_ptr<Shared> shared_;
    StructureCheck structure_;
    tPCHStream precompiledHeader_;
    bool keepsStandardHeaderState_ = true;
    std::string standardHeader_ = "std.ch";
    HostHooks hooks_;
};

// The root that the front end makes.
class QueltPre16 : public QueltPreYaccClass {
public:
    // The sources named by "-F" options.
    tAutoArray<tString>& SourceFiles() { return sourceFiles_; }

private:
    tAutoArray<tString> sourceFiles_;
};

} // namespace precomp
