// The C functions for lexemes, consumers, lexer tables and lexers.

#include "parser/capi/tagged_lexer.h"

#include "parser/file_consumer.h"

using namespace capi;

static_assert(SS_WHOLE_FILE == kWholeFile);

namespace {

class SSLexCapiConsumer : public SSLexConsumer, public SSCorrelator {
public:
    static constexpr const char* kTag = "SSCO";

    SSLexCapiConsumer(std::string_view data, ConsumerType type, uint32_t increment)
        : SSLexConsumer(type, increment), SSCorrelator(kTag)
    {
        load(data);
        pendingChar_ = kStartOfInput;
    }

    SSLexCapiConsumer(const char* path, uint32_t bufferLength, uint32_t increment,
                      ConsumerType type)
        : SSLexCapiConsumer({}, type, bufferLength == kWholeFile ? 0 : increment)
    {
        file.openAsStream(*this, path, bufferLength);
    }

    uint32_t refill() override
    {
        if (!readHandler)
            return file.refill(*this);
        return refillWith([&](std::span<char> space) -> uint32_t {
            return std::min<size_t>(readHandler(this, space.data(), space.size()), space.size());
        });
    }

    Callback<SSReadHandler> readHandler;
    SSLexInputFile file;
};

struct SSLexCapiTable : SSLexTable, SSCorrelator {
    static constexpr const char* kTag = "SSLT";

    explicit SSLexCapiTable(const char* path) : SSLexTable(path), SSCorrelator(kTag) {}
};

using Lexeme = SSLexCapiLexeme;
using Consumer = SSLexCapiConsumer;

} // namespace

SSLexLexeme* SSLexCapi::invalidToken(SSLexConsumer& consumer)
{
    return invalidHandler ? offer(invalidHandler, 0, consumer.mark()) : nullptr;
}

SSLexLexeme* SSLexCapi::acceptedToken(SSLexConsumer&, uint32_t token, const SSLexMark& mark)
{
    return offer(acceptHandler, token, mark);
}

SSLexLexeme* SSLexCapi::offer(const Callback<SSTokenHandler>& handler, uint32_t token,
                              const SSLexMark& end)
{
    SSRef<Lexeme> lexeme = cutLexeme<Lexeme>(*consumer(), token, end, lexemeUserSize);
    return !handler || handler(this, lexeme.get()) ? lexeme.disown() : nullptr;
}

// ---- Lexemes

SSHandle ssLexemeCreate(const char* text, uint32_t length, uint32_t userSize, SSHandle* error)
{
    return create<Lexeme>(error, std::string_view(text, length), userSize);
}

void ssLexemeRetain(SSHandle lexeme)
{
    with<Lexeme>(lexeme, &Lexeme::retain);
}

int ssLexemeRelease(SSHandle lexeme)
{
    return release<Lexeme>(lexeme);
}

void ssLexemeDelete(SSHandle lexeme)
{
    destroy<Lexeme>(lexeme);
}

// clang-format off
int      ssLexemeGetNarrow(SSHandle h)   { return with<Lexeme>(h, &Lexeme::narrow); }
uint32_t ssLexemeGetLine(SSHandle h)     { return with<Lexeme>(h, &Lexeme::line); }
uint32_t ssLexemeGetToken(SSHandle h)    { return with<Lexeme>(h, &Lexeme::tokenForParser); }
uint32_t ssLexemeGetColumn(SSHandle h)   { return with<Lexeme>(h, &Lexeme::column); }
uint32_t ssLexemeGetLength(SSHandle h)   { return with<Lexeme>(h, &Lexeme::length); }
char*    ssLexemeGetText(SSHandle h)     { return with<Lexeme>(h, &Lexeme::data); }
uint32_t ssLexemeGetUserSize(SSHandle h) { return with<Lexeme>(h, &Lexeme::userSize); }
void*    ssLexemeGetUserData(SSHandle h) { return with<Lexeme>(h, &Lexeme::userData); }

void ssLexemeSetNarrow(SSHandle h, int value)      { with<Lexeme>(h, &Lexeme::setNarrow, value); }
void ssLexemeSetLine(SSHandle h, uint32_t value)   { with<Lexeme>(h, &Lexeme::setLine, value); }
void ssLexemeSetToken(SSHandle h, uint32_t value)  { with<Lexeme>(h, &Lexeme::setToken, value); }
void ssLexemeSetColumn(SSHandle h, uint32_t value) { with<Lexeme>(h, &Lexeme::setColumn, value); }
void ssLexemeSetLength(SSHandle h, uint32_t value) { with<Lexeme>(h, &Lexeme::setLength, value); }
void ssLexemeSetText(SSHandle h, char* value)      { with<Lexeme>(h, &Lexeme::setText, value); }
// clang-format on

// ---- Consumers

SSHandle ssConsumerCreateFromData(const char* data, uint32_t length, uint32_t type,
                                  uint32_t increment, SSHandle* error)
{
    return create<Consumer>(error, std::string_view(data, length), ConsumerType{type}, increment);
}

SSHandle ssConsumerCreateFromFile(const char* path, uint32_t bufferLength, uint32_t increment,
                                  uint32_t type, SSHandle* error)
{
    return create<Consumer>(error, path, bufferLength, increment, ConsumerType{type});
}

void ssConsumerDelete(SSHandle consumer)
{
    destroy<Consumer>(consumer);
}

void ssConsumerSetReadHandler(SSHandle consumer, SSReadHandler handler, void* userData)
{
    setCallback(consumer, &Consumer::readHandler, handler, userData);
}

FILE* ssConsumerGetFile(SSHandle consumer)
{
    return with<Consumer>(consumer, [](Consumer& self) { return self.file.stream(); });
}

void ssConsumerCloseFile(SSHandle consumer)
{
    with<Consumer>(consumer, [](Consumer& self) { self.file.close(); });
}

// ---- Tables and lexers

SSHandle ssLexTableCreate(const char* path, SSHandle* error)
{
    return create<SSLexCapiTable>(error, path);
}

void ssLexTableDelete(SSHandle table)
{
    destroy<SSLexCapiTable>(table);
}

SSHandle ssLexCreate(SSHandle table, SSHandle consumer, SSHandle* error)
{
    const auto* lists = objectOf<SSLexCapiTable>(table);
    auto* input = lists ? objectOf<Consumer>(consumer) : nullptr;
    return input ? create<SSLexCapi>(error, *input, *lists) : refuse(error);
}

void ssLexDelete(SSHandle lexer)
{
    destroy<SSLexCapi>(lexer);
}

SSHandle ssLexNextLexeme(SSHandle lexer)
{
    return attempt<SSLexCapi>(lexer, SSHandle(),
                              [](SSLex& self) { return handleOf(self.nextLexeme()); });
}

int ssLexReset(SSHandle lexer)
{
    return attempt<SSLexCapi>(lexer, kFailed, [](SSLex& self) {
        self.reset();
        return status(!self.pendingException());
    });
}

int ssLexPushList(SSHandle lexer, uint32_t list)
{
    return attempt<SSLexCapi>(lexer, kFailed, [&](SSLex& self) {
        return status(self.pushExpressionList(self.expressionList(list)));
    });
}

int ssLexSwitchList(SSHandle lexer, uint32_t list)
{
    return attempt<SSLexCapi>(lexer, kFailed, [&](SSLex& self) {
        return status(self.switchExpressionList(self.expressionList(list)));
    });
}

int ssLexPopList(SSHandle lexer)
{
    return attempt<SSLexCapi>(lexer, kFailed,
                              [](SSLex& self) { return status(self.popExpressionList()); });
}

int ssLexIsList(SSHandle lexer, uint32_t list)
{
    return attempt<SSLexCapi>(lexer, false,
                              [&](SSLex& self) { return self.isExpressionList(list); });
}

void ssLexSetUserSize(SSHandle lexer, uint32_t size)
{
    with<SSLexCapi>(lexer, [&](SSLexCapi& self) { self.lexemeUserSize = size; });
}

void ssLexSetInvalidHandler(SSHandle lexer, SSTokenHandler handler, void* userData)
{
    setCallback(lexer, &SSLexCapi::invalidHandler, handler, userData);
}

void ssLexSetAcceptHandler(SSHandle lexer, SSTokenHandler handler, void* userData)
{
    setCallback(lexer, &SSLexCapi::acceptHandler, handler, userData);
}

void ssLexClearError(SSHandle lexer)
{
    with<SSLexCapi>(lexer, [](SSLexCapi& self) { self.error.reset(); });
}

SSHandle ssLexTakeError(SSHandle lexer)
{
    return takeError<SSLexCapi>(lexer);
}
