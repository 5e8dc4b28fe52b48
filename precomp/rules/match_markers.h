// The kinds of marker that a pattern has besides the regular one.

#pragma once

#include "precomp/rules/marker.h"

namespace precomp {

// A literal word.
class tMatchIdentifier final : public tMatchMarker {
public:
    explicit tMatchIdentifier(tSpcString&& written = {})
        : tMatchMarker(MarkerKind::Word, std::move(written))
    {
    }

    bool CanStart(MatchContext& context) override;
    bool Match(MatchContext& context, tMatchMarker*) override { return CanStart(context); }
    bool Emit(Replacement&, int) override { return true; }
};

// <(x)>: a file name such as data.dbf, or else an expression.
class tMatchMarkerExt final : public tMatchMarker {
public:
    explicit tMatchMarkerExt(tSpcString&& written = {})
        : tMatchMarker(MarkerKind::Extended, std::move(written))
    {
    }

    bool Match(MatchContext& context, tMatchMarker* parent) override;
};

// <x,...>: expressions with commas between them. It is the one kind that keeps their layout.
class tMatchMarkerList final : public tMatchMarker {
public:
    explicit tMatchMarkerList(tSpcString&& written = {})
        : tMatchMarker(MarkerKind::List, std::move(written))
    {
    }

private:
    void emitRange(Replacement& output) const override;
};

// <x: ON, OFF, ALL FIELDS, &>: one entry of a word list. The entry "&" accepts any macro. What it
// emits is the entry's first word as the rule spells it.
class tMatchMarkerRestrict final : public tMatchMarker {
public:
    explicit tMatchMarkerRestrict(tSpcString&& written = {})
        : tMatchMarker(MarkerKind::Restricted, std::move(written))
    {
    }

    bool CanStart(MatchContext& context) override;
    bool Match(MatchContext& context, tMatchMarker* parent) override;
    bool Emit(Replacement& output, int index) override;
    void Print(tString& text) const override;

    TokenList entries;

private:
    bool matchEntry(MatchContext& context);
    void takeMacro(MatchContext& context, tMatchMarker* parent);
    void saveWords(TMemoryStream& stream) const override;
    void loadWords(TMemoryStream& stream) override;
};

// <*x*>: the rest of the statement.
class tMatchMarkerWild final : public tMatchMarker {
public:
    explicit tMatchMarkerWild(tSpcString&& written = {})
        : tMatchMarker(MarkerKind::Wild, std::move(written))
    {
    }

    bool CanStart(MatchContext& context) override { return Match(context, nullptr); }
    bool Match(MatchContext& context, tMatchMarker*) override;
};

// Matches anything. Only a precompiled-header stream can ask for one.
class tMatchMarkerOpt final : public tMatchMarker {
public:
    explicit tMatchMarkerOpt(tSpcString&& written = {})
        : tMatchMarker(MarkerKind::Placeholder, std::move(written))
    {
    }

    bool CanStart(MatchContext&) override { return true; }
    bool Match(MatchContext&, tMatchMarker*) override { return true; }
    void Print(tString&) const override {}
};

} // namespace precomp
