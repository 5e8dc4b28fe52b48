/*
 * Loads a lexer table and answers the lexer's lookups in it. Both constructors pass the image to
 * load(), which takes the sections off its front in their stored order, each one moving the span
 * on to the next. A damaged section throws SSDamagedImage, which load() turns into an error of the
 * table.
 */
#include "parser/lex_table.h"

#include <cerrno>

namespace {

template <typename Section>
void takeSections(SSVector<Section>& sections, uint32_t count, SSByteSpan& rest)
{
    while (sections.size() < count)
        sections.emplace_back(rest);
}

} // namespace

SSLexTable::SSLexTable(std::span<const uint8_t> image, const char* name)
{
    load(image, name, SSError::InvalidLexTable);
}

SSLexTable::SSLexTable(const char* path)
{
    const SSFile file = openForReading(path);
    if (!file)
        fail(SSError::OpenFile, path, errno);
    else if (const auto image = SSImage::read(file.get()))
        load(image->bytes(), path, SSError::ReadFile);
    else
        fail(SSError::ReadFile, path, errno);
}

void SSLexTable::load(SSByteSpan image, const char* name, SSError whenDamaged)
{
    SSError error = whenDamaged;
    try {
        const auto header = takeRecord<SSLexTableHeader>(image);
        takeSections(dfas_, header.dfaCount, image);
        // Set for the keyword tables alone, so that the catch below can tell damage there from
        // damage elsewhere.
        error = SSError::ReadKeywordTable;
        takeSections(keywordTables_, header.keywordTableCount, image);
        error = whenDamaged;
        takeSections(classTables_, header.classTableCount, image);
    } catch (const SSDamagedImage&) {
        constexpr uint32_t kNoSystemError = 0;
        fail(error, name, kNoSystemError);
    }
}

const SSLexDfa* SSLexTable::expressionList(uint32_t index, SSExceptionPresent& caller) const
{
    if (index < dfas_.size())
        return &dfas_[index];
    caller.fail(SSError::InvalidExpressionList, index);
    return nullptr;
}

uint32_t SSLexTable::mapChar(uint32_t character) const
{
    // SSLex::enterList() keeps a table with classes off the byte matrix, so its characters come
    // through here one by one.
    for (const SSLexClassTable& characterClass : classTables_) {
        if (characterClass.contains(character))
            return characterClass.min();
    }
    return character;
}

bool SSLexTable::lookupKeyword(uint32_t index, SSLexLexeme& lexeme, ConsumerType type,
                               SSExceptionPresent& caller) const
{
    if (index >= keywordTables_.size())
        return caller.fail(SSError::InvalidKeywordIndex, index);
    keywordTables_[index].lookup(lexeme, type);
    // True says that the table exists, not that the text was a keyword.
    return true;
}
