/*
 * These markers take tokens from a statement and later write them into a rule's result. Match
 * notes what it took in match_ and leaves the cursor on the last token taken, because CountMatch
 * itself steps past it. Emit later recalls one repetition into match_ and copies from it. The
 * restricted marker uses match_ in two ways, as a token range or as the index of an entry, and its
 * Emit tells them apart by the sign of the start.
 */
#include "precomp/rules/match_markers.h"

#include "precomp/rules/replacement.h"

namespace precomp {
namespace {

// Leaves the cursor on the entry's last word, or where the entry failed.
bool matchesWords(const tSpcString& entry, MatchContext& context)
{
    for (const tSpcString* word = &entry;; context.line.Advance()) {
        const tSpcString& token = context.line.CurrentToken();
        if (!equalsIgnoringCase(*word, token) && !context.words.matches(*word, token))
            return false;
        word = word->nextWord.get();
        if (!word)
            return true;
    }
}

bool isAssignment(TokenType type)
{
    // The test relies on TokenType declaring the assignment operators side by side, from
    // PlusAssign to Assign.
    return type >= TokenType::PlusAssign && type <= TokenType::Assign;
}

} // namespace

bool tMatchIdentifier::CanStart(MatchContext& context)
{
    return context.words.matches(token, context.line.CurrentToken());
}

bool tMatchMarkerExt::Match(MatchContext& context, tMatchMarker* parent)
{
    tTknString& line = context.line;
    const int name = line.CurrentIndex();
    const int extension = name + 2;
    if (line.CurrentToken().type != TokenType::Identifier ||
        line.NextToken().type != TokenType::Dot ||
        line.TokenAt(extension).type != TokenType::Identifier)
        return matchExpression(context, parent);

    // With "data.dbf" at tokens 4 to 6, the range becomes 4..6 and the cursor ends on 6.
    match_.start = name;
    match_.end = extension;
    line.SetCursor(extension);
    return true;
}

void tMatchMarkerList::emitRange(Replacement& output) const
{
    // When stringifying, "a, b" comes out as a, empty, comma, empty, b, and the blank before b
    // moves to the second empty token.
    tSpcString* openingQuote = nullptr;
    for (int index = match_.start; index <= match_.end; ++index) {
        const tSpcString& matched = output.statement().TokenAt(index);
        const bool partsStrings = output.isStringifying() && matched == ",";
        if (partsStrings)
            output.appendQuoteBoundary();
        tSpcString& copy = output.append(matched);
        // The blank after a comma belongs before the quote, not inside it.
        if (openingQuote)
            openingQuote->spacing = std::exchange(copy.spacing, tString());
        openingQuote = partsStrings ? &output.appendQuoteBoundary() : nullptr;
    }
}

bool tMatchMarkerRestrict::CanStart(MatchContext& context)
{
    // Only the cursor is put back. The probe overwrites match_, which Match clears and sets
    // afresh.
    const int start = context.line.CurrentIndex();
    const bool matched = matchEntry(context);
    context.line.SetCursor(start);
    return matched;
}

bool tMatchMarkerRestrict::Match(MatchContext& context, tMatchMarker* parent)
{
    if (!matchEntry(context))
        return false;
    if (context.line.CurrentToken() == "&")
        takeMacro(context, parent);
    return true;
}

// A matched entry is remembered as a range without a start, whose end is the entry's index.
bool tMatchMarkerRestrict::matchEntry(MatchContext& context)
{
    const int start = context.line.CurrentIndex();
    match_ = {};
    for (int index = 0; index < entries.Count(); ++index) {
        if (matchesWords(*entries[index], context)) {
            match_.end = index;
            return true;
        }
        // An entry of several words can fail part way: ALL FIELDS tried on "ALL RECORDS" stops on
        // the second token, and the next entry must start from the first.
        context.line.SetCursor(start);
    }
    return false;
}

// The range leaves out the "&", and also the "." that ends a macro unless it is assigned to.
void tMatchMarkerRestrict::takeMacro(MatchContext& context, tMatchMarker* parent)
{
    tTknString& line = context.line;
    const int ampersand = line.CurrentIndex();
    line.Advance();
    if (line.CurrentToken().type == TokenType::Identifier) {
        // With "&" at token 3 and the name at 4, the range is 4..4. A "." at 5 is still consumed,
        // and the range becomes 4..5 only if an assignment follows.
        match_.start = match_.end = line.CurrentIndex();
        if (line.NextToken().type == TokenType::Dot) {
            const int dot = line.Advance();
            if (isAssignment(line.NextToken().type))
                match_.end = dot;
        }
    } else if (!matchExpression(context, parent)) {
        // This also drops the entry index, so Emit won't write the entry, yet the "&" alone still
        // counts as a match.
        match_ = {};
        line.SetCursor(ampersand);
    }
    match_.macro = true;
}

bool tMatchMarkerRestrict::Emit(Replacement& output, int index)
{
    recall(index);
    if (match_.start >= 0 || match_.end < 0)
        return tMatchMarker::Emit(output, index);
    output.append(*entries[match_.end]);
    return true;
}

void tMatchMarkerRestrict::Print(tString& text) const
{
    tMatchMarker::Print(text);
    // Every word is followed by a blank and every entry by a comma, so ON, OFF ends as "ON ,OFF
    // ,>".
    for (const tSpcString* word : entries) {
        for (; word; word = word->nextWord.get()) {
            text += *word;
            text += ' ';
        }
        text += ',';
    }
    text += '>';
}

bool tMatchMarkerWild::Match(MatchContext& context, tMatchMarker*)
{
    tTknString& line = context.line;
    if (line.AtEnd())
        return false;
    match_.start = line.CurrentIndex();
    match_.end = line.LastIndex();
    line.SetCursor(match_.end);
    return true;
}

} // namespace precomp
