// The markers of a rule's result. Each writes, in its own form, what the match markers of the same
// name took.

#pragma once

#include "precomp/rules/marker.h"

namespace precomp {

// <x>: the tokens as they are.
class tResultMarker : public tMatchMarker {
public:
    explicit tResultMarker(tSpcString&& written = {})
        : tMatchMarker(MarkerKind::Result, std::move(written))
    {
    }

    void Link(tMatchMarker& matchMarker) override;
    bool HasMatch() const override;
    // At least 1.
    int MatchCount() const override;
    bool Emit(Replacement& output, int index) override;

protected:
    tResultMarker(MarkerKind kind, tSpcString&& written) : tMatchMarker(kind, std::move(written)) {}

    // These two ask the first match marker of this name.
    bool sourceMatched() const { return !sources_.IsEmpty() && sources_.First()->HasMatch(); }
    bool sourceIsMacro() const { return sources_.First()->IsMacro(); }

private:
    MarkerList sources_;
};

// A literal word.
class tResultIdentifier final : public tResultMarker {
public:
    explicit tResultIdentifier(tSpcString&& written = {})
        : tResultMarker(MarkerKind::ResultWord, std::move(written))
    {
    }

    bool Emit(Replacement& output, int index) override;
};

// <{x}>: a code block, unless the tokens already are one.
class tResultMarkerBlock final : public tResultMarker {
public:
    explicit tResultMarkerBlock(tSpcString&& written = {})
        : tResultMarker(MarkerKind::Blockify, std::move(written))
    {
    }

    bool Emit(Replacement& output, int index) override;
};

// <.x.>: .T. when the marker matched, else .F.
class tResultMarkerBool final : public tResultMarker {
public:
    explicit tResultMarkerBool(tSpcString&& written = {})
        : tResultMarker(MarkerKind::Logify, std::move(written))
    {
    }

    bool Emit(Replacement& output, int index) override;
};

// #<x>: one string, whatever the tokens are.
class tResultMarkerDumbStr final : public tResultMarker {
public:
    explicit tResultMarkerDumbStr(tSpcString&& written = {})
        : tResultMarker(MarkerKind::DumbStringify, std::move(written))
    {
    }

    bool Emit(Replacement& output, int index) override;
};

// <"x">: a string for each element of a list. A macro gives its bare name.
class tResultMarkerRegStr : public tResultMarker {
public:
    explicit tResultMarkerRegStr(tSpcString&& written = {})
        : tResultMarker(MarkerKind::NormalStringify, std::move(written))
    {
    }

    bool Emit(Replacement& output, int index) override;

protected:
    tResultMarkerRegStr(MarkerKind kind, tSpcString&& written)
        : tResultMarker(kind, std::move(written))
    {
    }

private:
    virtual bool needsQuotes(std::string_view /*firstToken*/) const { return true; }
};

// <(x)>: the same, but a string or an expression in parentheses stays as it is.
class tResultMarkerSmartStr final : public tResultMarkerRegStr {
public:
    explicit tResultMarkerSmartStr(tSpcString&& written = {})
        : tResultMarkerRegStr(MarkerKind::SmartStringify, std::move(written))
    {
    }

private:
    bool needsQuotes(std::string_view firstToken) const override;
};

// Emits a chain, which may be null, with its clauses. False when the chain is a clause that has
// nothing to show for repetition `index`.
bool EmitResult(tMatchMarker* chain, Replacement& output, int index);

} // namespace precomp
