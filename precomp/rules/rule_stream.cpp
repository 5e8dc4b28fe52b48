// Rules in the precompiled-header stream. A flag is one byte, and a string ends in a NUL.
//
//     table   int32 count, rules
//     rule    flag abbreviation, flag case-sensitive, string key, flag statement rule,
//             the pattern's tree, the result's tree
//     tree    byte kind, token, flag optional head, flag may be empty, the next marker's tree,
//             int32 count, the clauses' trees, and for a restricted marker its words;
//             or just a byte 0
//     words   int32 count, and for each entry a token, a byte 1 before each further token, a byte 0
//     token   string text, string spacing, int32 type, int32 offset
//
// No result marker "may be empty". There that flag says whether a blank stood before the marker.

#include "lib_base/streams/memory_stream.h"
#include "precomp/rules/match_markers.h"
#include "precomp/rules/rule_builder.h"
#include "precomp/rules/rule_table.h"

namespace precomp {
namespace {

// Left to itself the stream grows in small steps, and copies a large header over and over.
void keepRoomAhead(TMemoryStream& stream)
{
    const uint32_t size = stream.Size();
    if (stream.Capacity() - size < size / 4) {
        stream.SetSize(size * 2, /*exact=*/false);
        stream.SetSize(size, /*exact=*/false);
    }
}

void writeToken(TMemoryStream& stream, const tSpcString& token)
{
    keepRoomAhead(stream);
    stream.WriteQVString(token);
    stream.WriteQVString(token.spacing);
    stream.WriteQVInt(static_cast<int32_t>(token.type));
    stream.WriteQVInt(token.offset);
}

void readToken(TMemoryStream& stream, tSpcString& token)
{
    token.SetText(stream.ReadQVString());
    token.spacing = stream.ReadQVString();
    token.type = static_cast<TokenType>(stream.ReadQVInt());
    token.offset = stream.ReadQVInt();
}

std::unique_ptr<tMatchMarker> readKind(TMemoryStream& stream)
{
    return makeMarker(static_cast<MarkerKind>(stream.ReadQVByte()));
}

bool isResult(MarkerKind kind)
{
    return kind >= MarkerKind::ResultWord;
}

} // namespace

// The next marker's tree stands in the middle of a marker's own. So a chain is the first halves of
// its markers in order, then their second halves in reverse.
void tMatchMarker::Save(TMemoryStream& stream) const
{
    std::vector<const tMatchMarker*> chain;
    for (const tMatchMarker* marker = this; marker; marker = marker->next.get()) {
        chain.push_back(marker);
        stream.WriteQVByte(static_cast<uint8_t>(marker->kind_));
        writeToken(stream, marker->token);
        stream.WriteQVBoolean(marker->optionalHead);
        stream.WriteQVBoolean(isResult(marker->kind_) ? marker->blankBefore : marker->mayBeEmpty);
    }
    writeMarkerTree(stream, nullptr);

    for (; !chain.empty(); chain.pop_back()) {
        stream.WriteQVInt(chain.back()->children.Count());
        for (const tMatchMarker* clause : chain.back()->children)
            clause->Save(stream);
        chain.back()->saveWords(stream);
    }
}

void tMatchMarker::Load(TMemoryStream& stream, int nesting)
{
    std::vector<tMatchMarker*> chain;
    for (tMatchMarker* marker = this; marker; marker = marker->next.get()) {
        chain.push_back(marker);
        readToken(stream, marker->token);
        marker->optionalHead = stream.ReadQVBoolean();
        (isResult(marker->kind_) ? marker->blankBefore : marker->mayBeEmpty) =
            stream.ReadQVBoolean();
        marker->next = readKind(stream);
    }

    for (; !chain.empty(); chain.pop_back()) {
        for (int count = stream.ReadQVInt(); count > 0; --count)
            if (auto clause = ReadMarkerTree(stream, nesting + 1))
                chain.back()->children.Add(std::move(clause));
        chain.back()->loadWords(stream);
    }
    LinkClauseHead();
}

void writeMarkerTree(TMemoryStream& stream, const tMatchMarker* tree)
{
    if (tree)
        tree->Save(stream);
    else
        stream.WriteQVByte(static_cast<uint8_t>(MarkerKind::None));
}

std::unique_ptr<tMatchMarker> ReadMarkerTree(TMemoryStream& stream, int nesting)
{
    if (nesting > TreeBuilder::kMaxNesting)
        failAssertion();
    auto tree = readKind(stream);
    if (tree)
        tree->Load(stream, nesting);
    return tree;
}

void tMatchMarkerRestrict::saveWords(TMemoryStream& stream) const
{
    stream.WriteQVInt(entries.Count());
    for (const tSpcString* word : entries) {
        for (; word; word = word->nextWord.get()) {
            writeToken(stream, *word);
            stream.WriteQVBoolean(word->nextWord != nullptr);
        }
    }
}

void tMatchMarkerRestrict::loadWords(TMemoryStream& stream)
{
    for (int count = stream.ReadQVInt(); count > 0; --count) {
        for (tSpcString* word = entries.Emplace(); word; word = word->nextWord.get()) {
            readToken(stream, *word);
            if (stream.ReadQVBoolean())
                word->nextWord = std::make_unique<tSpcString>();
        }
    }
}

void tBaseXChg::Save(TMemoryStream& stream) const
{
    stream.WriteQVBoolean(comparison_.abbreviation);
    stream.WriteQVBoolean(comparison_.caseSensitive);
    stream.WriteQVString(Key());
    stream.WriteQVBoolean(IsStatementRule());
    writeMarkerTree(stream, trees().pattern.get());
    writeMarkerTree(stream, trees().result.get());
}

std::unique_ptr<tBaseXChg> tBaseXChg::Load(TMemoryStream& stream)
{
    const KeyComparison comparison{stream.ReadQVBoolean(), stream.ReadQVBoolean()};
    stream.ReadQVString(); // the key, which the pattern repeats
    const bool isStatementRule = stream.ReadQVBoolean();
    RuleTrees trees{ReadMarkerTree(stream), ReadMarkerTree(stream)};
    if (!trees.pattern)
        failAssertion();

    auto rule = std::make_unique<tBaseXChg>(comparison, std::move(trees));
    rule->isStatementRule_ = isStatementRule;
    return rule;
}

void tXChgArray::Save(TMemoryStream& stream) const
{
    stream.WriteQVInt(static_cast<int32_t>(InOrder().size()));
    for (const tBaseXChg* rule : InOrder())
        rule->Save(stream);
}

void tXChgArray::Load(TMemoryStream& stream)
{
    Clear();
    for (int count = stream.ReadQVInt(); count > 0; --count)
        Insert(tBaseXChg::Load(stream));
}

} // namespace precomp
