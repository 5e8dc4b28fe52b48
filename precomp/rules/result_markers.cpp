// A marker that wraps its tokens cannot know the wrapping before it has seen them. It appends an
// empty token first and fills that in afterwards. Tokens that stay empty write nothing.

#include "precomp/rules/result_markers.h"

#include "precomp/rules/replacement.h"

#include <span>

namespace precomp {
namespace {

using Tokens = std::span<tSpcString* const>;

// An empty opening token, and whatever is appended after it.
class Wrapping {
public:
    explicit Wrapping(Replacement& output)
        : output_(output), opening_(output.appendText()), first_(output.tokens().Count())
    {
    }

    tSpcString& opening() const { return opening_; }
    Tokens contents() const { return Tokens(output_.tokens()).subspan(first_); }

    // Closes the wrapping as a string, or as several when `boundaries` part it.
    void quote(Tokens boundaries = {}) const
    {
        const bool holdsDoubleQuote = std::ranges::any_of(contents(), [](const tSpcString* token) {
            return token->view().find('"') != std::string_view::npos;
        });
        const std::string_view quote = holdsDoubleQuote ? "'" : "\"";

        contents().front()->spacing.Clear();
        opening_.SetText(quote);
        for (tSpcString* boundary : boundaries)
            boundary->SetText(quote);
        output_.appendText(quote);
    }

private:
    Replacement& output_;
    tSpcString& opening_;
    int first_;
};

// "&name." becomes "name".
void dropMacroSigns(Tokens tokens)
{
    constexpr size_t kDot = 2;
    if (*tokens.front() != "&")
        return;
    tokens.front()->Clear();
    if (tokens.size() > kDot && tokens[kDot]->type == TokenType::Dot)
        tokens[kDot]->Clear();
}

bool beginsCodeBlock(Tokens tokens)
{
    std::string beginning(tokens[0]->view());
    if (beginning.size() == 1 && tokens.size() > 1)
        beginning += tokens[1]->view();
    return beginning.find("{|") != std::string::npos;
}

// A clause nested in a repeated one would come out again with each repetition of the outer clause.
// Its count of emissions runs on through them, and keeps it to one for each match.
void emitClause(tMatchMarker& clause, Replacement& output)
{
    if (clause.token == "\"")
        return;
    if (clause.blankBefore)
        output.keepApart();
    const int repetitions = clause.MatchCount();
    for (int index = 0; index < repetitions; ++index)
        if (clause.CountEmission() < repetitions && !EmitResult(&clause, output, index))
            return;
}

bool emitMarker(tMatchMarker& marker, Replacement& output, int index)
{
    if (marker.blankBefore)
        output.keepApart();
    return marker.Emit(output, index);
}

} // namespace

// The head of a clause comes after the clauses that hang on it; any other marker before them.
bool EmitResult(tMatchMarker* chain, Replacement& output, int index)
{
    for (tMatchMarker* marker = chain; marker; marker = marker->next.get()) {
        if (!marker->optionalHead && !emitMarker(*marker, output, index))
            return false;
        for (tMatchMarker* clause : marker->children)
            emitClause(*clause, output);
        if (marker->optionalHead && !(marker->HasMatch() && emitMarker(*marker, output, index)))
            return false;
    }
    return true;
}

void tResultMarker::Link(tMatchMarker& matchMarker)
{
    if (!matchMarker.IsLiteral() && equalsIgnoringCase(matchMarker.token, token))
        sources_.Add(&matchMarker);
}

bool tResultMarker::HasMatch() const
{
    return linkedMarker_ ? linkedMarker_->HasMatch() : sourceMatched();
}

int tResultMarker::MatchCount() const
{
    if (linkedMarker_)
        return linkedMarker_->MatchCount();
    int count = 1;
    for (const tMatchMarker* source : sources_)
        count = std::max(count, source->MatchCount());
    return count;
}

bool tResultMarker::Emit(Replacement& output, int index)
{
    if (!sources_.IsEmpty())
        sources_.First()->token.spacing = token.spacing;
    for (tMatchMarker* source : sources_) {
        source->optionalHead = optionalHead;
        if (!source->Emit(output, index))
            return false;
    }
    return true;
}

bool tResultIdentifier::Emit(Replacement& output, int)
{
    output.appendLiteral(token);
    return true;
}

bool tResultMarkerBlock::Emit(Replacement& output, int index)
{
    if (!sourceMatched())
        return true;
    const Wrapping block(output);
    tResultMarker::Emit(output, index);

    const Tokens tokens = block.contents();
    if (tokens.empty() || beginsCodeBlock(tokens))
        return true;
    const bool lostAmpersand =
        sourceIsMacro() && tokens.front()->view().find('&') == std::string_view::npos;
    block.opening().SetText(lostAmpersand ? "{|| &" : "{|| ");
    output.appendText("}");
    return true;
}

bool tResultMarkerBool::Emit(Replacement& output, int)
{
    output.appendText(sourceMatched() ? ".T." : ".F.");
    return true;
}

bool tResultMarkerDumbStr::Emit(Replacement& output, int index)
{
    const Wrapping string(output);
    tResultMarker::Emit(output, index);
    if (!string.contents().empty())
        string.quote();
    return true;
}

bool tResultMarkerRegStr::Emit(Replacement& output, int index)
{
    if (!sourceMatched())
        return true;
    const Wrapping string(output);
    output.beginStringify();
    tResultMarker::Emit(output, index);
    const Tokens boundaries = output.endStringify();

    if (string.contents().empty())
        return true;
    if (!sourceIsMacro() && needsQuotes(*string.contents().front())) {
        string.quote(boundaries);
        return true;
    }
    if (sourceIsMacro())
        dropMacroSigns(string.contents());
    output.appendText(); // the closing token, left empty
    return true;
}

bool tResultMarkerSmartStr::needsQuotes(std::string_view firstToken) const
{
    return !firstToken.starts_with('(') && !firstToken.starts_with('"');
}

} // namespace precomp
