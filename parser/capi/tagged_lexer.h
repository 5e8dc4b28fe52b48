// The tagged lexemes and lexers of the C interface, which its parsers work with too.

#pragma once

#include "parser/capi/handles.h"
#include "parser/lexer.h"

// A counted object with a tag and an area for the caller.
template <typename Base>
struct SSCapiCounted : Base, SSCorrelator {
    SSCapiCounted(const char* tag, uint32_t userSize, auto&&... arguments)
        : Base(arguments...), SSCorrelator(tag), userArea(userSize)
    {
    }

    void* userData() { return userArea.data(); }
    uint32_t userSize() const { return static_cast<uint32_t>(userArea.size()); }

    // Not from the thread's pool: the caller may hand it to another thread.
    static void* operator new(size_t size) { return ssAllocate(size); }
    static void operator delete(void* object) { ssFree(object); }

    SSVector<std::byte> userArea;
};

struct SSLexCapiLexeme : SSCapiCounted<SSLexLexeme> {
    static constexpr const char* kTag = "SSLM";

    SSLexCapiLexeme(std::string_view text, uint32_t userSize)
        : SSCapiCounted(kTag, userSize, text, 0U)
    {
    }

    SSLexCapiLexeme(const SSLexConsumer& consumer, uint32_t token, const SSLexMark& end,
                    uint32_t userSize)
        : SSCapiCounted(kTag, userSize, consumer, token, end)
    {
    }
};

class SSLexCapi : public SSLex, public SSCorrelator {
public:
    static constexpr const char* kTag = "SSLX";

    SSLexCapi(SSLexConsumer& consumer, const SSLexTable& table)
        : SSLex(consumer, table), SSCorrelator(kTag)
    {
    }

    capi::Callback<SSTokenHandler> invalidHandler;
    capi::Callback<SSTokenHandler> acceptHandler;
    uint32_t lexemeUserSize = 0;
    capi::Error error;

private:
    SSLexLexeme* invalidToken(SSLexConsumer& consumer) override;
    SSLexLexeme* acceptedToken(SSLexConsumer& consumer, uint32_t token,
                               const SSLexMark& mark) override;
    SSLexLexeme* offer(const capi::Callback<SSTokenHandler>& handler, uint32_t token,
                       const SSLexMark& end);
};
