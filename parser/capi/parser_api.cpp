// The C functions for stack elements, parser tables and parsers.

#include "parser/capi/tagged_lexer.h"
#include "parser/parser.h"

using namespace capi;

namespace {

struct SSYaccCapiStackElement : SSCapiCounted<SSYaccStackElement> {
    static constexpr const char* kTag = "SSSE";

    explicit SSYaccCapiStackElement(uint32_t userSize) : SSCapiCounted(kTag, userSize) {}
};

// SSCorrelator is the second base, so a handle, which points to that part, need not equal the
// address of the table itself.
struct SSYaccCapiTable : SSYaccTable, SSCorrelator {
    static constexpr const char* kTag = "SSYT";

    explicit SSYaccCapiTable(const char* path) : SSYaccTable(path), SSCorrelator(kTag) {}
};

using Element = SSYaccCapiStackElement;

// Routes the steps of the base parser to C handlers where they are set, and to a default
// otherwise. Handlers get `this` as the parser handle, so the functions below may be called on a
// parser in the middle of a parse.
class SSYaccCapi : public SSYacc, public SSCorrelator {
public:
    static constexpr const char* kTag = "SSYC";

    // Virtual calls made while SSYacc is being constructed cannot reach the overrides here, so the
    // stack is set up again in the body, when elementUserSize_ is ready for newStackElement().
    SSYaccCapi(SSLex& lexer, const SSYaccTable& table, Callback<SSReduceHandler> reduceHandler,
               uint32_t elementUserSize)
        : SSYacc(lexer, table), SSCorrelator(kTag), reduceHandler_(reduceHandler),
          elementUserSize_(elementUserSize)
    {
        reset(); // for a tagged element at the bottom of the stack
    }

    Callback<SSLexemeHandler> lexemeHandler;
    Callback<SSShiftHandler> shiftHandler;
    Callback<SSErrorHandler> errorHandler;
    Error error;

private:
    // What a handler returned. A bad handle aborts, or it could pass for the end of the input.
    template <typename Object>
    Object* received(SSHandle handle)
    {
        // Null is a proper answer from a handler, so it skips objectOf(), which would report it as
        // an invalid handle.
        Object* object = handle ? objectOf<Object>(handle) : nullptr;
        // This is SSYacc::abort(), the one behind ssYaccAbort(), and not the C function that ends
        // the process.
        if (handle && !object)
            abort();
        return object;
    }

    SSLexLexeme* nextLexeme() override
    {
        return lexemeHandler ? received<SSLexCapiLexeme>(lexemeHandler(this))
                             : SSYacc::nextLexeme();
    }

    // Also serves shifts and reductions that have no handler, so these elements carry a tag and
    // can be given out as handles.
    SSYaccStackElement* newStackElement() override { return new Element(elementUserSize_); }

    SSYaccStackElement* shiftElement(SSLexLexeme& lexeme) override
    {
        return shiftHandler ? received<Element>(shiftHandler(this, handleOf(&lexeme)))
                            : newStackElement();
    }

    SSYaccStackElement* reduce(uint32_t production, uint32_t popCount) override
    {
        return reduceHandler_ ? received<Element>(reduceHandler_(this, production, popCount))
                              : newStackElement();
    }

    int syntaxError(uint32_t state, SSLexLexeme& lexeme) override
    {
        return errorHandler ? errorHandler(this, handleOf(&lexeme), state) : errorTokenRecovery();
    }

    Callback<SSReduceHandler> reduceHandler_;
    // Applies only to elements from newStackElement(); those that handlers return have the size
    // they were created with.
    uint32_t elementUserSize_;
};

} // namespace

// ---- Elements

SSHandle ssElementCreate(uint32_t userSize, SSHandle* error)
{
    return create<Element>(error, userSize);
}

void ssElementRetain(SSHandle element)
{
    with<Element>(element, &Element::retain);
}

int ssElementRelease(SSHandle element)
{
    return release<Element>(element);
}

void ssElementDelete(SSHandle element)
{
    destroy<Element>(element);
}

void* ssElementUserData(SSHandle element)
{
    return with<Element>(element, &Element::userData);
}

uint32_t ssElementGetState(SSHandle element)
{
    return with<Element>(element, &Element::state);
}

void ssElementSetState(SSHandle element, uint32_t state)
{
    with<Element>(element, &Element::setState, state);
}

SSHandle ssElementGetLexeme(SSHandle element)
{
    return handleOf(with<Element>(element, &Element::lexeme));
}

int ssElementSetLexeme(SSHandle element, SSHandle lexeme)
{
    auto* holder = objectOf<Element>(element);
    // Looked up only if the element is good, so one call reports at most one bad handle.
    auto* held = holder ? objectOf<SSLexCapiLexeme>(lexeme) : nullptr;
    // The lexeme held until now must have a count to give up: at count 0 a release would fail, so
    // the element stays unchanged.
    if (!held || (holder->lexeme() && holder->lexeme()->refCount() == 0))
        return kFailed;
    holder->setLexeme(held);
    return 0;
}

// ---- Tables and parsers

SSHandle ssYaccTableCreate(const char* path, SSHandle* error)
{
    return create<SSYaccCapiTable>(error, path);
}

void ssYaccTableDelete(SSHandle table)
{
    destroy<SSYaccCapiTable>(table);
}

SSHandle ssYaccCreate(SSHandle lexer, SSHandle table, SSReduceHandler reduce, void* userData,
                      uint32_t elementUserSize, SSHandle* error)
{
    auto* source = objectOf<SSLexCapi>(lexer);
    const auto* grammar = source ? objectOf<SSYaccCapiTable>(table) : nullptr;
    const Callback<SSReduceHandler> callback{reduce, userData};
    return grammar ? create<SSYaccCapi>(error, *source, *grammar, callback, elementUserSize)
                   : refuse(error);
}

void ssYaccDelete(SSHandle parser)
{
    destroy<SSYaccCapi>(parser);
}

void ssYaccSetLexemeHandler(SSHandle parser, SSLexemeHandler handler, void* userData)
{
    setCallback(parser, &SSYaccCapi::lexemeHandler, handler, userData);
}

void ssYaccSetShiftHandler(SSHandle parser, SSShiftHandler handler, void* userData)
{
    setCallback(parser, &SSYaccCapi::shiftHandler, handler, userData);
}

void ssYaccSetErrorHandler(SSHandle parser, SSErrorHandler handler, void* userData)
{
    setCallback(parser, &SSYaccCapi::errorHandler, handler, userData);
}

int ssYaccParse(SSHandle parser)
{
    return attempt<SSYaccCapi>(parser, kFailed, &SSYacc::parse);
}

int ssYaccReset(SSHandle parser)
{
    return attempt<SSYaccCapi>(parser, kFailed, [](SSYacc& self) {
        self.reset();
        return 0;
    });
}

void ssYaccAbort(SSHandle parser)
{
    with<SSYaccCapi>(parser, &SSYacc::abort);
}

int ssYaccGetAbort(SSHandle parser)
{
    return attempt<SSYaccCapi>(parser, kFailed, &SSYacc::abortFlag);
}

int ssYaccGetErrorFlag(SSHandle parser)
{
    return attempt<SSYaccCapi>(parser, kFailed, &SSYacc::errorFlag);
}

uint32_t ssYaccGetShiftCount(SSHandle parser)
{
    return attempt<SSYaccCapi>(parser, uint32_t{kFailed}, &SSYacc::shiftCount);
}

void ssYaccClearError(SSHandle parser)
{
    // Only the stored exception goes; the stack and the state of the parse stay as they are.
    with<SSYaccCapi>(parser, [](SSYaccCapi& self) { self.error.reset(); });
}

SSHandle ssYaccTakeError(SSHandle parser)
{
    return takeError<SSYaccCapi>(parser);
}

SSHandle ssYaccStackElement(SSHandle parser, uint32_t depth)
{
    return attempt<SSYaccCapi>(parser, SSHandle(),
                               [&](SSYacc& self) { return handleOf(self.stackElement(depth)); });
}

SSHandle ssYaccElementFromProduction(SSHandle parser, uint32_t index)
{
    return attempt<SSYaccCapi>(parser, SSHandle(), [&](SSYacc& self) {
        return handleOf(self.elementFromProduction(index));
    });
}

// `count` must not be null: it is set to 0 before the handle is checked, and to the real number
// last, so a null result comes with 0. A state without valid tokens also gives 0, but with an
// array that is not null and still has to be freed.
uint32_t* ssYaccValidTokens(SSHandle parser, uint32_t state, uint32_t* count)
{
    *count = 0;
    // The result type is spelt out because nullptr alone would not give uint32_t*.
    return attempt<SSYaccCapi, uint32_t*>(parser, nullptr, [&](SSYacc& self) -> uint32_t* {
        const auto tokens = self.validTokens(state);
        // validTokens() can leave an exception pending and not throw it. Its result would then
        // pass for a state without valid tokens.
        if (self.pendingException())
            return nullptr;
        auto* array = new uint32_t[tokens.size()];
        std::ranges::copy(tokens, array);
        *count = static_cast<uint32_t>(tokens.size());
        return array;
    });
}

void ssFreeArray(uint32_t* array)
{
    // Matches the new[] in ssYaccValidTokens(), which the caller's free() would not. Null is fine.
    delete[] array;
}

int ssYaccRecover(SSHandle parser)
{
    // The same step that syntaxError() takes without a handler, so an error handler can return
    // this result as its own.
    return attempt<SSYaccCapi>(parser, kFailed, &SSYacc::errorTokenRecovery);
}

int ssYaccPush(SSHandle parser, SSHandle element)
{
    return attempt<SSYaccCapi>(parser, kFailed, [&](SSYacc& self) {
        // Looked up inside the call, so only after the parser's handle has proved good.
        return status(self.pushElement(objectOf<Element>(element)));
    });
}

int ssYaccPop(SSHandle parser, uint32_t count)
{
    return attempt<SSYaccCapi>(
        parser, kFailed, [&](SSYacc& self) { return status(self.popElementsForHandler(count)); });
}
